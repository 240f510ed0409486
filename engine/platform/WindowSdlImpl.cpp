#include "engine/platform/WindowSdlImpl.h"

#include <GL/glew.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/Convert.h"
#include "engine/Log.h"
#include "engine/Timer.h"
#include "engine/Window.h"
#include "engine/platform/DisplayErrorsX11Impl.h"
#include "engine/platform/DisplaySdlImpl.h"
#include "engine/platform/InputEvent.h"

namespace eng {

namespace {

TerminateHook& terminateHook()
{
    static TerminateHook hook;
    return hook;
}

void logDebug(const std::string& text)
{
    if (defaultLog)
        *defaultLog << text << LogEnd;
}

// Without a graphics card, Mesa's software rasteriser draws the frames. By default it shades on
// a thread per core, and for frames as small as ours waking and joining those threads costs more
// than the shading they share: on the title, a third of a core with eight threads against under
// a fifth drawing on the calling thread, which keeps up with thirty frames a second up to a full
// screen of 1920 x 1200. So, unless the user chose a count, the rasteriser draws inline on
// screens up to that size; a larger screen keeps the driver's threads. A hardware driver never
// reads the setting. It must be in place before the first window with GL opens the driver.
void keepSoftwareRasteriserInline()
{
    constexpr long kLargestInlinePixels = 1920L * 1200L;
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0)
        return;
    if (static_cast<long>(desktop.w) * static_cast<long>(desktop.h) > kLargestInlinePixels)
        return;
    setenv("LP_NUM_THREADS", "0", 0);
}

} // namespace

TerminateHook setTerminateHook(TerminateHook hook)
{
    TerminateHook old = std::move(terminateHook());
    terminateHook() = std::move(hook);
    return old;
}

void terminateProcess()
{
    if (terminateHook())
        terminateHook()();
    std::_Exit(EXIT_FAILURE);
}

WindowSdlImpl::WindowSdlImpl(Window* window) : m_window(window)
{
    // A test's terminate hook throws out of start-up; SDL is shut down on the way out.
    try {
        start();
    } catch (...) {
        SDL_Quit();
        throw;
    }
}

void WindowSdlImpl::start()
{
    logDebug("Calling SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK)");
    if (DisplaySdlImpl::startVideo(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) {
        logMessage(LogLevel::Error, std::string("SDL_INIT returned error: ") + SDL_GetError());
        terminateProcess();
    }
    SDL_JoystickEventState(SDL_ENABLE);
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::string(driver) == "x11")
        DisplayErrorsX11Impl::install();

    for (int i = 0; i < 4; ++i) {
        m_joysticks[static_cast<size_t>(i)] = SDL_JoystickOpen(i);
        const int axes = SDL_JoystickNumAxes(m_joysticks[static_cast<size_t>(i)]);
        if (axes > 0) {
            const char* name = SDL_JoystickNameForIndex(i);
            logDebug("Joystick id " + toString(i) + " name " + (name ? name : "") + " has " +
                     toString(axes) + " axes.");
        }
    }

    // The context's attributes must be in place before the window exists. No SDL renderer is
    // made: it would claim a context of its own.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_BUFFER_SIZE, 32);

    keepSoftwareRasteriserInline();

    const Vector2i& size = m_window->requestedSize();
    m_sdlWindow = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, size.x(),
                                   size.y(), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!m_sdlWindow) {
        logMessage(LogLevel::Error, std::string("Window creation failed: ") + SDL_GetError());
        terminateProcess();
    }
    SDL_ShowCursor(0);

    m_context = SDL_GL_CreateContext(m_sdlWindow);
    if (!m_context) {
        logMessage(LogLevel::Critical, std::string("Context creation failed: ") + SDL_GetError());
        terminateProcess();
    }
    SDL_GL_MakeCurrent(m_sdlWindow, m_context);
    glewInit();
}

// The context and the window are released before SDL shuts down: closing the display with a
// context still alive can leave the software renderer waiting on its own threads.
WindowSdlImpl::~WindowSdlImpl()
{
    // A window destroyed under the program makes these last requests fail too: their errors
    // are taken in before SDL's shutdown, while the display's handlers are still this program's.
    void* display = DisplayErrorsX11Impl::displayOf(m_sdlWindow);
    if (m_context) {
        SDL_GL_MakeCurrent(m_sdlWindow, nullptr);
        SDL_GL_DeleteContext(m_context);
    }
    if (m_sdlWindow)
        SDL_DestroyWindow(m_sdlWindow);
    DisplayErrorsX11Impl::settle(display);
    SDL_Quit();
    title.clear();
}

int WindowSdlImpl::joystickSlot(SDL_JoystickID instance) const
{
    for (size_t i = 0; i < m_joysticks.size(); ++i) {
        if (m_joysticks[i] && SDL_JoystickInstanceID(m_joysticks[i]) == instance)
            return static_cast<int>(i);
    }
    return -1;
}

void WindowSdlImpl::setFullscreen(bool on)
{
    SDL_DisplayMode mode{};
    SDL_GetDesktopDisplayMode(0, &mode);
    fullscreen = on;
    if (on) {
        SDL_SetWindowDisplayMode(m_sdlWindow, &mode);
        SDL_SetWindowFullscreen(m_sdlWindow, SDL_WINDOW_FULLSCREEN);
    } else {
        mode.w = width;
        mode.h = height;
        SDL_SetWindowFullscreen(m_sdlWindow, 0);
        SDL_SetWindowDisplayMode(m_sdlWindow, &mode);
        // Under X the window keeps the desktop size after leaving full screen.
        SDL_SetWindowSize(m_sdlWindow, width, height);
    }
}

void WindowSdlImpl::pumpEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handleEvent(event);
    // A display that refused a request (the window destroyed under the program) is not drawn
    // to again: the window stops, and the game ends through its loop.
    if (DisplayErrorsX11Impl::broken()) {
        quit = true;
        return;
    }
    m_window->notify(Window::FrameStep::Pump);
    swap();
}

void WindowSdlImpl::handleEvent(const SDL_Event& event)
{
    InputPayload p;
    switch (event.type) {
    case SDL_QUIT:
        quit = true;
        return;
    case SDL_SYSWMEVENT:
        logMessage(LogLevel::Info, "SDL_SYSWMEVENT");
        return;
    case SDL_KEYDOWN:
        if (event.key.repeat)
            return;
        p.kind = KeyDown;
        p.key = sdlKeyToKey(event.key.keysym.sym);
        break;
    case SDL_KEYUP:
        p.kind = KeyUp;
        p.key = sdlKeyToKey(event.key.keysym.sym);
        break;
    case SDL_MOUSEMOTION:
        p.kind = MouseMove;
        p.mouseX = event.motion.x;
        p.mouseY = event.motion.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        p.kind = event.type == SDL_MOUSEBUTTONDOWN ? MouseButtonDown : MouseButtonUp;
        p.mouseButton = sdlMouseButtonToButton(event.button.button);
        break;
    case SDL_JOYAXISMOTION: {
        // Pads are known by SDL's instance id; events from a pad not opened here are dropped.
        const int slot = joystickSlot(event.jaxis.which);
        if (slot < 0)
            return;
        p.kind = JoystickAxis;
        p.joystickIndex = slot;
        const char* name = SDL_JoystickName(m_joysticks[static_cast<size_t>(slot)]);
        if (name)
            p.joystickName = name;
        p.axisIndex = event.jaxis.axis;
        p.axisValue = static_cast<float>(event.jaxis.value) * (1.0f / 32768.0f);
        if (std::abs(p.axisValue) < 0.2f)
            p.axisValue = 0.0f;
        break;
    }
    case SDL_JOYBALLMOTION:
        logMessage(LogLevel::Info, "Ball motion occured!");
        return;
    case SDL_JOYHATMOTION:
        logMessage(LogLevel::Info, "Hat motion occured!");
        return;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
        const int slot = joystickSlot(event.jbutton.which);
        if (slot < 0)
            return;
        p.kind = event.type == SDL_JOYBUTTONDOWN ? JoystickButtonDown : JoystickButtonUp;
        p.joystickIndex = slot;
        const char* name = SDL_JoystickName(m_joysticks[static_cast<size_t>(slot)]);
        if (name)
            p.joystickName = name;
        p.joystickButton = sdlJoystickButtonToButton(event.jbutton.button);
        p.rawJoystickButton = event.jbutton.button;
        break;
    }
    case SDL_USEREVENT:
        logMessage(LogLevel::Info, "SDL_USEREVENT");
        return;
    default:
        return;
    }
    m_window->dispatch(std::make_shared<InputEvent>(p));
}

void WindowSdlImpl::swap()
{
    Timer timer;
    SDL_GL_SwapWindow(m_sdlWindow);
    const double seconds = timer.elapsed();
    if (seconds > 0.1)
        logDebug("SwapBuffers took " + toString(static_cast<float>(seconds)) + " seconds!");
    m_window->notify(Window::FrameStep::Swap);
}

} // namespace eng
