// The X display failing under a running window. The window destroyed by another client stops
// the frame loop after one logged line, and the process goes on to release everything in its
// own order; a lost connection ends the process at once with its message and status 1, instead
// of Xlib's exit in the middle of a frame.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/socket.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Core.h"
#include "engine/Log.h"
#include "engine/Window.h"
#include "engine/platform/DisplayErrorsX11Impl.h"
#include "engine/platform/WindowSdlImpl.h"
#include "support/LoggedCoreTest.h"

// After the engine's headers: Xlib defines macros (Success, None...) that Eigen's names meet.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

class DisplayLostTest : public testenv::LoggedCoreTest {
protected:
    // The X window and display under the SDL window.
    static SDL_SysWMinfo systemInfo(eng::Window& window)
    {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(window.sdl().sdlWindow(), &info))
            info.subsystem = SDL_SYSWM_UNKNOWN;
        return info;
    }
};

TEST_F(DisplayLostTest, WindowDestroyedUnderTheProgramStopsTheLoop)
{
    auto window = std::make_shared<eng::Window>(core, nullptr, eng::Vector2i(64, 64));
    const SDL_SysWMinfo info = systemInfo(*window);
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11) << "runs under an X server (xvfb-run)";
    window->update(std::weak_ptr<eng::Component>());
    ASSERT_TRUE(window->isOpen());
    EXPECT_FALSE(eng::DisplayErrorsX11Impl::broken());

    // Everything the program asked for has reached the server before the other client acts.
    XSync(info.info.x11.display, False);
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XDestroyWindow(other, info.info.x11.window);
    XSync(other, False);
    XCloseDisplay(other);

    int frames = 0;
    for (; frames < 50 && window->isOpen(); ++frames)
        window->update(std::weak_ptr<eng::Component>());
    EXPECT_FALSE(window->isOpen()) << "after " << frames << " frames\n" << capturedText();
    EXPECT_TRUE(eng::DisplayErrorsX11Impl::broken());
    EXPECT_EQ(countStarting("Error: The X display refused a request: "), 1) << capturedText();
    EXPECT_NE(capturedText().find("the window can not go on and the game ends."), std::string::npos) << capturedText();

    // Releasing the window talks to the broken display once more: counted, not logged again.
    window.reset();
    EXPECT_EQ(countStarting("Error: The X display refused a request: "), 1) << capturedText();
    EXPECT_EQ(countStarting("Critical: "), 0) << capturedText();
}

TEST_F(DisplayLostTest, LostConnectionEndsTheProcessWithItsMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto window = std::make_shared<eng::Window>(core, nullptr, eng::Vector2i(64, 64));
            const SDL_SysWMinfo info = systemInfo(*window);
            if (info.subsystem != SDL_SYSWM_X11)
                std::_Exit(3);
            window->update(std::weak_ptr<eng::Component>());
            // The server hangs up: the next frame's first read finds the connection gone.
            shutdown(ConnectionNumber(info.info.x11.display), SHUT_RDWR);
            for (int i = 0; i < 5; ++i)
                window->update(std::weak_ptr<eng::Component>());
            std::_Exit(4);
        },
        ::testing::ExitedWithCode(1), "Lost the connection to the X display; the game ends\\.");
}

} // namespace
