#include "mod/gfx-gles/eng/WindowGraphicsImpl.h"

#include <GL/glew.h>

#include "engine/Log.h"
#include "engine/Window.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"

namespace eng {

WindowGraphicsImpl::~WindowGraphicsImpl() = default;

void WindowGraphicsImpl::resetPipelineState() { m_pipelineState = std::make_unique<PipelineState>(); }

void WindowGraphicsImpl::releasePipelineState() { m_pipelineState.reset(); }

// World transforms are brought up to date from the scene root; for now the frame is then
// cleared, and the scene's render pipeline will draw here.
void WindowGraphicsImpl::update(std::weak_ptr<Component> camera)
{
    const std::shared_ptr<Component> component = camera.lock();
    if (!component) {
        logMessage(LogLevel::Warning, "Camera expired in WindowGraphicsImpl::update");
        return;
    }
    if (const auto scene = component->getScene()) {
        if (const auto root = scene->getRootGroup())
            root->propagateTransform(Matrix4f::Identity());
    }
    const Vector2i size = m_window->getSize();
    glViewport(0, 0, size.x(), size.y());
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

} // namespace eng
