// Start-up failures of the window end the process; here the end is turned into an exception
// so the test can look at what was logged first.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/Core.h"
#include "engine/Log.h"
#include "engine/Window.h"
#include "engine/platform/WindowSdlImpl.h"
#include "support/TestEnv.h"

namespace {

struct Terminated {};

class WindowStartTest : public testenv::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        core = std::make_shared<eng::Core>(eng::Path(dataRoot));
        eng::Log::setConsoleThreshold(5);
        eng::Log::addStream(&log);
        eng::setTerminateHook([this] {
            ++terminations;
            throw Terminated();
        });
    }

    void TearDown() override
    {
        eng::setTerminateHook(nullptr);
        unsetenv("SDL_VIDEODRIVER");
        eng::Log::clearStreams();
        core.reset();
        TempDirTest::TearDown();
    }

    void open()
    {
        EXPECT_THROW(std::make_shared<eng::Window>(core, nullptr, eng::Vector2i(600, 400)), Terminated);
    }

    std::shared_ptr<eng::Core> core;
    std::ostringstream log;
    int terminations = 0;
};

TEST_F(WindowStartTest, FailedSdlStartLogsSdlsErrorThenEnds)
{
    setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
    open();
    EXPECT_EQ(terminations, 1);
    EXPECT_NE(log.str().find("Error: SDL_INIT returned error: "), std::string::npos) << log.str();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

// A video driver without OpenGL cannot make the window.
TEST_F(WindowStartTest, FailedWindowCreationLogsSdlsErrorThenEnds)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    open();
    EXPECT_EQ(terminations, 1);
    const std::string text = log.str();
    const size_t line = text.find("Error: Window creation failed: ");
    ASSERT_NE(line, std::string::npos) << text;
    EXPECT_GT(text.find('\n', line), line + std::string("Error: Window creation failed: ").size())
        << "the line carries SDL's error text";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "SDL is shut down on the way out";
    EXPECT_TRUE(testenv::criticalBoxes().empty());
}

// The display makes the window, but no OpenGL context of an impossible version. Video is
// started first so the window's own start keeps the version asked for here. This is the only
// window this program opens.
TEST_F(WindowStartTest, FailedContextCreationIsCriticalWithSdlsErrorThenEnds)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 99);
    open();
    EXPECT_EQ(terminations, 1);
    const std::string text = log.str();
    const std::string head = "Critical: Context creation failed: ";
    const size_t line = text.find(head);
    ASSERT_NE(line, std::string::npos) << text;
    EXPECT_GT(text.find('\n', line), line + head.size()) << "the line carries SDL's error text";
    ASSERT_EQ(testenv::criticalBoxes().size(), 1u);
    EXPECT_NE(testenv::criticalBoxes()[0].find("Context creation failed: "), std::string::npos);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "SDL is shut down on the way out";
}

// Without a hook, or when the hook returns, the process ends.
TEST(WindowStartDeathTest, TerminationEndsTheProcessWhenTheHookReturns)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            eng::setTerminateHook([] {});
            eng::terminateProcess();
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "");
}

} // namespace
