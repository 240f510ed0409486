#pragma once
#include <string>

namespace eng {

// Whether the program can show a window. A video driver chosen explicitly (SDL_VIDEODRIVER)
// is taken as given; otherwise SDL's own choice must be a real display, not one of its
// invisible drivers ("offscreen", "dummy"). On false, `reason` says what is missing.
class DisplaySdlImpl {
public:
    static bool available(std::string& reason);
};

} // namespace eng
