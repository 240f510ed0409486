// The real program under the test display with a temporary per-user folder and no save file:
// fire (X) held through xdotool from the end of loading, across the save check, answers no
// dialog; its release creates the record; the later dialogs are answered by taps and the plane
// is launched in the game room. Pictures of a logo and of the first dialog are written to
// shots/splash/ in the build folder for a person to look at.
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
using testenv::ProgramRun;

class SplashWindowTest : public testenv::TempDirTest {
protected:
    // Waits up to `seconds` for the text in the log.
    bool waitForLog(const std::string& text, int seconds)
    {
        for (int i = 0; i < seconds * 20; ++i) {
            if (ProgramRun::logHas(log, text))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return ProgramRun::logHas(log, text);
    }

    std::string log;
};

TEST_F(SplashWindowTest, HeldFireAnswersNoDialogItsReleaseCreatesTheRecord)
{
    const fs::path built = fs::path(testenv::builtDataDir());
    const fs::path program = built.parent_path() / "bin" / "volandros";
    if (!fs::exists(program) || !std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs " << program << " and a display";
    const fs::path shots = built.parent_path() / "shots" / "splash";
    fs::create_directories(shots);

    const fs::path game = fs::path(root) / "game";
    fs::create_directories(game / "run");
    fs::create_directory_symlink(built, game / "data");
    log = (game / "run" / "eng_Log.txt").string();
    const fs::path home = fs::path(root) / "home";
    fs::create_directories(home);
    const fs::path save = home / ".VOLANDROS" / "save.0.0.96e";

    ProgramRun run;
    ASSERT_TRUE(run.start(program.string(), (game / "run").string(), home.string()));
    ASSERT_FALSE(run.findWindow().empty()) << "the program opened no window";

    // The last loading phase; the publisher's logo follows and stays two seconds.
    ASSERT_TRUE(waitForLog("Allocating sprite batches.", 60)) << testenv::readFile(log);
    run.keyDown("x");
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    EXPECT_TRUE(run.shot((shots / "logo.ppm").string()));

    ASSERT_TRUE(waitForLog("Start-up dialog: CREATE SAVE FILE", 30)) << testenv::readFile(log);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_TRUE(run.shot((shots / "create_dialog.ppm").string()));
    EXPECT_FALSE(ProgramRun::logHas(log, "Start-up dialog: SAVE FILE CREATED")) << "fire held is no answer";
    EXPECT_FALSE(fs::exists(save)) << "nothing written while fire is held";

    run.keyUp("x");
    ASSERT_TRUE(waitForLog("Start-up dialog: SAVE FILE CREATED", 10)) << testenv::readFile(log);
    ASSERT_TRUE(fs::exists(save));
    EXPECT_EQ(fs::file_size(save), 9980u);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(run.shot((shots / "created_dialog.ppm").string()));

    ASSERT_TRUE(run.answerStartUp(log, 30)) << testenv::readFile(log);
    EXPECT_TRUE(ProgramRun::logHas(log, "Start-up dialog: AUTOSAVE"));
    bool launched = false;
    for (int attempt = 0; attempt < 300 && !launched; ++attempt) {
        run.keyDown("Up");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        launched = ProgramRun::logHas(log, "Plane launched");
    }
    run.keyUp("Up");
    EXPECT_TRUE(launched) << "the game room launched no plane";
    run.stop();

    const std::string text = testenv::readFile(log);
    for (const char* problem : {"\tError\t", "\tCritical\t", "undefined sprite", "outside sprite", "refused"})
        EXPECT_EQ(testenv::linesWith(text, problem), "") << problem;
}

} // namespace
