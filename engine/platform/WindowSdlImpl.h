#pragma once
// Everything of the window that talks to SDL: start-up, pads, the window and its OpenGL
// context, size, title, full screen, the event pump and the buffer swap.
#include <array>
#include <functional>
#include <string>

#include <SDL.h>

namespace eng {

class Window;

// Ends the process at once, without clean-up, after a start-up failure. Tests install a hook
// that throws instead; when the hook returns, the process still ends.
using TerminateHook = std::function<void()>;
TerminateHook setTerminateHook(TerminateHook hook);
[[noreturn]] void terminateProcess();

class WindowSdlImpl {
public:
    explicit WindowSdlImpl(Window* window);
    ~WindowSdlImpl();
    WindowSdlImpl(const WindowSdlImpl&) = delete;
    WindowSdlImpl& operator=(const WindowSdlImpl&) = delete;

    void setFullscreen(bool on);
    // Drains the SDL queue, dispatching input events through the window, then swaps.
    void pumpEvents();
    // One SDL event: input events are turned into engine events and dispatched.
    void handleEvent(const SDL_Event& event);

    SDL_Window* sdlWindow() const { return m_sdlWindow; }
    SDL_GLContext context() const { return m_context; }
    SDL_Joystick* joystick(int slot) const { return m_joysticks[static_cast<size_t>(slot)]; }
    // The slot of the opened pad with this SDL instance id; -1 when none.
    int joystickSlot(SDL_JoystickID instance) const;

    int width = 0;
    int height = 0;
    bool quit = false;
    bool fullscreen = false;
    std::string title;

private:
    void start();
    void swap();

    Window* m_window;
    SDL_Window* m_sdlWindow = nullptr;
    SDL_GLContext m_context = nullptr;
    std::array<SDL_Joystick*, 4> m_joysticks{};
};

} // namespace eng
