#pragma once
// The program's one window: an SDL window with an OpenGL context, the frame update that drives
// the engine, and the dispatcher input controllers connect to.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/platform/EventDispatcher.h"

namespace eng {

class Component;
class Core;
class ResourceManager;
class RocketInterface;
class Scene;
class Timer;
class WindowGraphicsImpl;
class WindowSdlImpl;

class Window : public EventDispatcher {
public:
    // Starts SDL, opens pads 0-3, makes the window at `size` with a current OpenGL context.
    // A failure here ends the process (see terminateProcess).
    Window(const std::shared_ptr<Core>& core, const std::shared_ptr<ResourceManager>& resources,
           const Vector2i& size);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool isOpen() const;
    void setFlag(bool flag) {}
    void setTitle(const std::string& title);
    void setSize(const Vector2i& size);
    Vector2i getSize() const;
    double aspectRatio() const;
    double averageFrameRate() const;
    void setFullscreen(bool on);
    bool isFullscreen() const;
    // Pipeline state, graphics information lines, user-interface adapter.
    void initGraphics();
    // One frame: count it; while open, update the camera's scene, pump events (which also
    // swaps), then render. Without a live camera in a scene the frame still pumps and swaps.
    void update(std::weak_ptr<Component> camera);
    void close();

    const Vector2i& requestedSize() const { return m_requestedSize; }
    uint32_t totalFrames() const { return m_totalFrames; }
    int32_t framesThisMinute() const { return m_framesThisMinute; }
    WindowSdlImpl& sdl() { return *m_sdl; }
    WindowGraphicsImpl& graphics() { return *m_graphics; }
    const std::shared_ptr<RocketInterface>& userInterface() const { return m_ui; }

    // The steps of a frame, reported to the observer as each one finishes.
    enum class FrameStep { Count, SceneUpdate, Pump, Swap, Render };
    using FrameObserver = std::function<void(FrameStep)>;
    void setFrameObserver(FrameObserver observer) { m_observer = std::move(observer); }
    void notify(FrameStep step) const
    {
        if (m_observer)
            m_observer(step);
    }

private:
    std::weak_ptr<Core> m_core;
    std::shared_ptr<Timer> m_minuteTimer;
    std::shared_ptr<Timer> m_runTimer;
    int32_t m_framesThisMinute = 0;
    uint32_t m_totalFrames = 0;
    Vector2i m_requestedSize;
    std::unique_ptr<WindowSdlImpl> m_sdl;
    std::unique_ptr<WindowGraphicsImpl> m_graphics;
    std::shared_ptr<RocketInterface> m_ui;
    FrameObserver m_observer;
};

} // namespace eng
