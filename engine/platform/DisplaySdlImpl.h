#pragma once
#include <cstdint>
#include <string>

namespace eng {

// Whether the program can show a window. A video driver chosen explicitly (SDL_VIDEODRIVER)
// is taken as given; otherwise SDL's own choice must be a real display, not one of its
// invisible drivers ("offscreen", "dummy"). On false, `reason` says what is missing.
class DisplaySdlImpl {
public:
    static bool available(std::string& reason);

    // Starts SDL's subsystems in `flags` (video among them), as SDL_InitSubSystem does. When the
    // environment names a display (DISPLAY or WAYLAND_DISPLAY) and no video driver is chosen,
    // a start that found only an invisible driver (a busy server that did not take the
    // connection in time) is undone and tried again, up to 10 times over about 5 seconds;
    // the last try's result stands.
    static int startVideo(uint32_t flags);
    // Whether the running video driver shows nothing on screen.
    static bool invisibleDriver();
};

} // namespace eng
