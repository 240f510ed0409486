#pragma once
// The window's graphics part: per-window render state and the frame's rendering.
#include <memory>

namespace eng {

class Component;
class PipelineState;
class Window;

class WindowGraphicsImpl {
public:
    explicit WindowGraphicsImpl(Window* window);
    ~WindowGraphicsImpl();
    WindowGraphicsImpl(const WindowGraphicsImpl&) = delete;
    WindowGraphicsImpl& operator=(const WindowGraphicsImpl&) = delete;

    // Brings the world transforms of the camera's scene up to date and runs the scene's
    // render pipeline; an expired camera, or a window whose graphics have not started, draws
    // nothing.
    void update(std::weak_ptr<Component> camera);
    void resetPipelineState();
    void releasePipelineState();
    PipelineState* pipelineState() const { return m_pipelineState.get(); }

private:
    Window* m_window;
    std::unique_ptr<PipelineState> m_pipelineState;
};

} // namespace eng
