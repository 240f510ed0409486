#include "mod/gfx-gles/eng/WindowGraphicsImpl.h"

#include <GL/glew.h>

#include "engine/Log.h"
#include "engine/Window.h"

namespace eng {

WindowGraphicsImpl::~WindowGraphicsImpl() = default;

void WindowGraphicsImpl::resetPipelineState() { m_pipelineState = std::make_unique<PipelineState>(); }

void WindowGraphicsImpl::releasePipelineState() { m_pipelineState.reset(); }

// For now a frame clears the whole window; the scene's render pipeline runs here later.
void WindowGraphicsImpl::update(std::weak_ptr<Component> camera)
{
    if (camera.expired()) {
        logMessage(LogLevel::Warning, "Camera expired in WindowGraphicsImpl::update");
        return;
    }
    const Vector2i size = m_window->getSize();
    glViewport(0, 0, size.x(), size.y());
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

} // namespace eng
