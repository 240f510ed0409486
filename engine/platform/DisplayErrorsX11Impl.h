#pragma once
// What the X display reports behind SDL's back. Xlib's own handlers end the process at once,
// in the middle of a frame, when the window is destroyed under the program or the connection
// to the display is lost; these handlers let the game end in its own order instead.

struct SDL_Window;

namespace eng {

class DisplayErrorsX11Impl {
public:
    // Installs the handlers when SDL's video runs on X (after SDL_Init); forgets earlier errors.
    // A refused request (the window destroyed under the program, say) is logged once and
    // marks the display broken: the window then stops and the game ends through its loop. A
    // lost connection can not be lived with: it is logged, told on standard error, and the
    // process ends at once with status 1, running no destructor on the dead display.
    static void install();
    // Whether the display refused a request since the handlers were installed.
    static bool broken();
    // The X connection under the window; null for a window not on X.
    static void* displayOf(SDL_Window* window);
    // Waits until the display answered every request sent on the connection, so an error
    // still on its way reaches these handlers: SDL's shutdown puts Xlib's own handler back
    // before it closes the connection. Does nothing for null.
    static void settle(void* display);
    // The handler Xlib calls for a lost connection.
    static int onConnectionLost(void* display);
};

} // namespace eng
