#include "engine/platform/DisplaySdlImpl.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace eng {

bool DisplaySdlImpl::available(std::string& reason)
{
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) {
        reason = std::string("no display could be opened (") + SDL_GetError() + ")";
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (name.empty() || name == "offscreen" || name == "dummy") {
        reason = "no display is available (SDL chose the invisible \"" + name + "\" video driver)";
        return false;
    }
    return true;
}

} // namespace eng
