/*
 * Holds the window's pipeline state and draws a frame. update locks the camera, propagates world
 * transforms from its scene's root group, and then runs the render pipeline at the window's size.
 * Destruction forgets every cached shader program.
 */
#include "mod/gfx-gles/eng/WindowGraphicsImpl.h"

#include <GL/glew.h>

#include "engine/Log.h"
#include "engine/Window.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "mod/gfx-gles/eng/RenderPipelineRun.h"
#include "mod/gfx-gles/eng/ShaderPass.h"

namespace eng {

WindowGraphicsImpl::WindowGraphicsImpl(Window* window) : m_window(window) {}

// The window's GL context ends with the window, and with it every program linked in it.
WindowGraphicsImpl::~WindowGraphicsImpl() { ShaderPass::forgetPrograms(); }

// Replacing the pointer destroys any previous state.
void WindowGraphicsImpl::resetPipelineState() { m_pipelineState = std::make_unique<PipelineState>(); }

void WindowGraphicsImpl::releasePipelineState() { m_pipelineState.reset(); }

void WindowGraphicsImpl::update(std::weak_ptr<Component> camera)
{
    const std::shared_ptr<Component> component = camera.lock();
    if (!component) {
        logMessage(LogLevel::Warning, "Camera expired in WindowGraphicsImpl::update");
        return;
    }
    const auto scene = component->getScene();
    if (!scene)
        return;
    if (const auto root = scene->getRootGroup())
        root->propagateTransform(Matrix4f::Identity());
    // Transforms are already updated even when no pipeline state exists yet.
    if (!m_pipelineState)
        return;
    const Vector2i size = m_window->getSize();
    runRenderPipeline(*m_pipelineState, size.x(), size.y(), *scene);
}

} // namespace eng
