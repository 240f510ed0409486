/*
 * Decides whether a real window can be shown, and starts SDL video with retries. Both startVideo
 * and available judge SDL's choice through invisibleDriver; available starts video only to look,
 * then stops it before returning.
 */
#include "engine/platform/DisplaySdlImpl.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace eng {

namespace {

bool named(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

} // namespace

bool DisplaySdlImpl::invisibleDriver()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    // A null driver name counts as invisible, so a start that chose no driver is retried too.
    return name.empty() || name == "offscreen" || name == "dummy";
}

int DisplaySdlImpl::startVideo(uint32_t flags)
{
    const bool expectDisplay = !named("SDL_VIDEODRIVER") && (named("DISPLAY") || named("WAYLAND_DISPLAY"));
    int result = SDL_InitSubSystem(flags);
    // Each wait is 100 ms longer than the last: 100 + 200 + ... + 900 ms, about 4.5 seconds over
    // the 9 retries.
    for (int attempt = 1; expectDisplay && attempt < 10 && (result < 0 || invisibleDriver()); ++attempt) {
        // Only a start that succeeded with an invisible driver is undone; a failed start holds
        // nothing to release.
        if (result == 0)
            SDL_QuitSubSystem(flags);
        std::this_thread::sleep_for(std::chrono::milliseconds(100 * attempt));
        result = SDL_InitSubSystem(flags);
    }
    return result;
}

bool DisplaySdlImpl::available(std::string& reason)
{
    if (named("SDL_VIDEODRIVER"))
        return true;
    if (startVideo(SDL_INIT_VIDEO) < 0) {
        reason = std::string("no display could be opened (") + SDL_GetError() + ")";
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    const bool invisible = invisibleDriver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (invisible) {
        reason = "no display is available (SDL chose the invisible \"" + name + "\" video driver)";
        return false;
    }
    return true;
}

} // namespace eng
