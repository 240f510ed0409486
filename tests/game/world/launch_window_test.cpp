// The real program under the test display: Up held through xdotool launches the plane, which
// the program reports in its log file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "support/ProgramRun.h"
#include "support/TestEnv.h"

namespace {

namespace fs = std::filesystem;

class LaunchWindowTest : public testenv::TempDirTest {};

TEST_F(LaunchWindowTest, HeldUpLaunchesThePlane)
{
    const fs::path built = fs::path(testenv::builtDataDir());
    const fs::path program = built.parent_path() / "bin" / "volandros";
    if (!fs::exists(program) || !std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs " << program << " and a display";

    // The program reads "../data/" and writes its log files into its working folder.
    const fs::path game = fs::path(root) / "game";
    fs::create_directories(game / "run");
    fs::create_directory_symlink(built, game / "data");
    const std::string log = (game / "run" / "eng_Log.txt").string();

    testenv::ProgramRun run;
    ASSERT_TRUE(run.start(program.string(), (game / "run").string(), root));
    ASSERT_FALSE(run.findWindow().empty()) << "the program opened no window";
    ASSERT_TRUE(run.answerStartUp(log)) << "start-up never ended: " << log;

    bool launched = false;
    for (int attempt = 0; attempt < 300 && !launched; ++attempt) {
        run.keyDown("Up");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        launched = testenv::fileExists(log) && testenv::readFile(log).find("Plane launched") != std::string::npos;
    }
    run.keyUp("Up");
    EXPECT_TRUE(launched) << "no launch in the log " << log;
}

} // namespace
