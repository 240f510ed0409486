// The real program under the test display: Up held through xdotool launches the plane, which
// the program reports in its log file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "support/TestEnv.h"

namespace {

namespace fs = std::filesystem;

// Runs a shell command and returns all it printed, gathered 255 bytes at a time by fgets; when
// popen fails the result is empty, which the callers treat as "nothing found yet".
std::string run(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[256];
        while (fgets(line, sizeof line, pipe))
            out += line;
        pclose(pipe);
    }
    return out;
}

class LaunchWindowTest : public testenv::TempDirTest {
protected:
    // Ends the forked program with SIGTERM and reaps it with waitpid before the base class removes
    // the temporary folder it runs in.
    void TearDown() override
    {
        if (child > 0) {
            kill(child, SIGTERM);
            int status = 0;
            waitpid(child, &status, 0);
        }
        TempDirTest::TearDown();
    }

    // Stays -1 until fork succeeds, so TearDown of a skipped test kills nothing.
    pid_t child = -1;
};

TEST_F(LaunchWindowTest, HeldUpLaunchesThePlane)
{
    const fs::path built = fs::path(testenv::builtDataDir());
    const fs::path program = built.parent_path() / "bin" / "volandros";
    if (!fs::exists(program) || !std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs " << program << " and a display";

    // The program reads "../data/" and writes its log files into its working folder.
    const fs::path game = fs::path(root) / "game";
    fs::create_directories(game / "run");
    // The link makes "../data/" from the run folder resolve to the built data folder.
    fs::create_directory_symlink(built, game / "data");
    const std::string log = (game / "run" / "eng_Log.txt").string();

    child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Inside the child, _exit leaves without running the test process's exit handlers, which
        // fork copied.
        if (chdir((game / "run").c_str()) != 0)
            _exit(127);
        // A null audio driver and a per-user data folder under the temporary root keep the run off
        // the machine's sound device and the real per-user folder.
        setenv("ALSOFT_DRIVERS", "null", 1);
        setenv("XDG_DATA_HOME", root.c_str(), 1);
        freopen("/dev/null", "w", stdout);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    // Bounded waits on the outside program: its window, then the launch line.
    std::string window;
    // Up to 200 polls 100 ms apart, about 20 seconds, for a window of this process titled exactly
    // VOLANDROS.
    for (int attempt = 0; attempt < 200 && window.empty(); ++attempt) {
        window = run("xdotool search --pid " + std::to_string(child) + " --name '^VOLANDROS$' 2>/dev/null | head -1");
        if (window.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(window.empty()) << "the program opened no window";
    // Drops the trailing newline so the id can be spliced into later xdotool commands.
    window.erase(window.find_last_not_of("\n") + 1);

    bool launched = false;
    // The key-down is sent again on each attempt, up to 300 times, about 30 seconds, and the log
    // is checked after each.
    for (int attempt = 0; attempt < 300 && !launched; ++attempt) {
        run("xdotool keydown --window " + window + " Up");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        launched = testenv::fileExists(log) && testenv::readFile(log).find("Plane launched") != std::string::npos;
    }
    // Released whatever the outcome, so the key is not left down on the display.
    run("xdotool keyup --window " + window + " Up");
    EXPECT_TRUE(launched) << "no launch in the log " << log;
}

} // namespace
