#pragma once
// The window's graphics part: per-window render state and the frame's rendering.
#include <memory>

namespace eng {

class Component;
class Window;

// What the running render pipeline keeps between frames.
struct PipelineState {
    bool rebuild = true;
};

class WindowGraphicsImpl {
public:
    explicit WindowGraphicsImpl(Window* window) : m_window(window) {}
    ~WindowGraphicsImpl();
    WindowGraphicsImpl(const WindowGraphicsImpl&) = delete;
    WindowGraphicsImpl& operator=(const WindowGraphicsImpl&) = delete;

    // Renders one frame for the camera; an expired camera draws nothing.
    void update(std::weak_ptr<Component> camera);
    void resetPipelineState();
    void releasePipelineState();
    PipelineState* pipelineState() const { return m_pipelineState.get(); }

private:
    Window* m_window;
    std::unique_ptr<PipelineState> m_pipelineState;
};

} // namespace eng
