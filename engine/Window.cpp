/*
 * Runs the window's per-frame loop: each update counts the frame, updates the camera's scene,
 * pumps events through the SDL helper and renders through the graphics helper. Each finished step
 * is reported to an optional observer. Two timers track the frame count for the current minute and
 * the whole run for the average frame rate. The core is held weakly, so logging through it happens
 * only while it lives.
 */
#include "engine/Window.h"

#include "engine/Convert.h"
#include "engine/Core.h"
#include "engine/Log.h"
#include "engine/Timer.h"
#include "engine/UiInterface.h"
#include "engine/platform/WindowSdlImpl.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "mod/gfx-gles/eng/WindowGraphicsImpl.h"

namespace eng {

namespace {

// The scene a frame updates and renders: the camera's. Anything but a live camera in a scene
// gives none.
std::shared_ptr<Scene> cameraScene(const std::shared_ptr<Component>& component)
{
    // dynamic_pointer_cast gives null for an empty pointer or for a component that is not a
    // Camera.
    const auto camera = std::dynamic_pointer_cast<Camera>(component);
    return camera ? camera->getScene() : nullptr;
}

} // namespace

Window::Window(const std::shared_ptr<Core>& core, const std::shared_ptr<ResourceManager>& resources,
               const Vector2i& size)
    : m_core(core),
      m_minuteTimer(std::make_shared<Timer>()),
      m_runTimer(std::make_shared<Timer>()),
      m_requestedSize(size)
{
    m_sdl = std::make_unique<WindowSdlImpl>(this);
    m_graphics = std::make_unique<WindowGraphicsImpl>(this);
}

Window::~Window()
{
    if (defaultLog) {
        *defaultLog << LogLevel::Info << "Total average frame rate: "
                    << toString<float>(static_cast<float>(averageFrameRate())) << LogEnd;
    }
    // Parts are released in reverse of the order they were made: the user interface, then
    // graphics, then SDL.
    m_ui.reset();
    m_graphics.reset();
    m_sdl.reset();
    m_runTimer.reset();
    m_minuteTimer.reset();
    m_core.reset();
}

bool Window::isOpen() const { return !m_sdl->quit; }

void Window::setTitle(const std::string& title)
{
    m_sdl->title = title;
    if (m_sdl->sdlWindow())
        SDL_SetWindowTitle(m_sdl->sdlWindow(), title.c_str());
}

void Window::setSize(const Vector2i& size)
{
    if (const auto core = m_core.lock()) {
        if (core->log()) {
            *core->log() << LogLevel::Info << "Window set to "
                         << toString<float>(static_cast<float>(size.x())) << ", "
                         << toString<float>(static_cast<float>(size.y())) << LogEnd;
        }
    }
    m_sdl->width = size.x();
    m_sdl->height = size.y();
    SDL_SetWindowSize(m_sdl->sdlWindow(), size.x(), size.y());
}

Vector2i Window::getSize() const
{
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(m_sdl->sdlWindow(), &w, &h);
    return Vector2i(w, h);
}

double Window::aspectRatio() const
{
    const Vector2i size = getSize();
    return static_cast<double>(static_cast<unsigned>(size.x())) /
           static_cast<double>(static_cast<unsigned>(size.y()));
}

double Window::averageFrameRate() const
{
    // Frames divided by run seconds: 3600 frames in 60 s gives 60.
    return static_cast<double>(m_totalFrames) / m_runTimer->elapsed();
}

void Window::setFullscreen(bool on) { m_sdl->setFullscreen(on); }

bool Window::isFullscreen() const { return m_sdl->fullscreen; }

void Window::initGraphics()
{
    m_graphics->resetPipelineState();
    if (const auto core = m_core.lock())
        core->logGraphicsInfo();
    // shared_from_this needs the window to be already held by a shared_ptr, so this must not run
    // from the constructor.
    m_ui = std::make_shared<RocketInterface>(
        std::static_pointer_cast<Window>(shared_from_this()));
}

void Window::update(std::weak_ptr<Component> camera)
{
    // The scene is locked once, so it stays alive for the whole frame even if it is released
    // elsewhere in the meantime.
    const std::shared_ptr<Scene> scene = cameraScene(camera.lock());

    ++m_framesThisMinute;
    ++m_totalFrames;
    // After more than 60 s, the minute's count is logged as whole frames per second: 3599 frames
    // gives 59.
    if (m_minuteTimer->elapsed() > 60.0) {
        if (const auto core = m_core.lock()) {
            if (core->log())
                *core->log() << LogLevel::Debug << "FPS last minute: "
                             << toString(m_framesThisMinute / 60) << "fps" << LogEnd;
        }
        m_minuteTimer->restart();
        m_framesThisMinute = 0;
    }
    notify(FrameStep::Count);

    // Both the scene update and the event pump can close the window, so openness is checked again
    // after each.
    if (!isOpen())
        return;
    if (scene) {
        scene->update();
        notify(FrameStep::SceneUpdate);
    }
    if (!isOpen())
        return;
    m_sdl->pumpEvents();
    // Without a scene the frame still pumps events but never renders.
    if (!isOpen() || !scene)
        return;
    m_graphics->update(camera);
    notify(FrameStep::Render);
}

void Window::close()
{
    // Pipeline state is released before quit is set; the next update only counts its frame and
    // returns.
    m_graphics->releasePipelineState();
    m_sdl->quit = true;
}

} // namespace eng
