#include "engine/platform/DisplayErrorsX11Impl.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Log.h"

// After the engine's headers: Xlib defines macros (Success, None...) that Eigen's names meet.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace eng {

namespace {

std::atomic<int> errors{0};

int onError(Display* display, XErrorEvent* event)
{
    if (errors.fetch_add(1) == 0) {
        char text[256] = {};
        XGetErrorText(display, event->error_code, text, sizeof(text));
        logMessage(LogLevel::Error, std::string("The X display refused a request: ") + text + " (request " +
                                        std::to_string(int(event->request_code)) + "." +
                                        std::to_string(int(event->minor_code)) +
                                        "); the window can not go on and the game ends.");
    }
    return 0;
}

int onIoError(Display* display)
{
    return DisplayErrorsX11Impl::onConnectionLost(display);
}

} // namespace

void DisplayErrorsX11Impl::install()
{
    errors = 0;
    XSetErrorHandler(onError);
    XSetIOErrorHandler(onIoError);
}

bool DisplayErrorsX11Impl::broken()
{
    return errors.load() > 0;
}

void* DisplayErrorsX11Impl::displayOf(SDL_Window* window)
{
    if (!window)
        return nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    return info.info.x11.display;
}

void DisplayErrorsX11Impl::settle(void* display)
{
    if (display)
        XSync(static_cast<Display*>(display), False);
}

int DisplayErrorsX11Impl::onConnectionLost(void*)
{
    const std::string message = "Lost the connection to the X display; the game ends.";
    logMessage(LogLevel::Critical, message);
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    // Xlib would call exit() after this handler, and every destructor would then talk to the
    // dead display; nothing more can be shown or saved through it.
    std::_Exit(EXIT_FAILURE);
}

} // namespace eng
