/*
 * Renders the scene's lights' shadow maps and builds the light matrices this needs. For each light
 * component with a LightResource and a value or depth texture, lightViewMatrix inverts worldMatrix
 * × projection into the camera block's view. A light whose product cannot be inverted is reported
 * once and skipped. The light's framebuffer is created on demand and bound, its depth is cleared
 * and the viewport is set to the resource's shadow size before drawCommand runs; framebuffer 0 is
 * bound again afterwards.
 */
#include "mod/gfx-gles/eng/ShadowLoop.h"

#include <GL/glew.h>

#include <array>
#include <memory>

#include "engine/Log.h"
#include "engine/render/Light.h"
#include "engine/render/LightResource.h"
#include "engine/scene/Scene.h"
#include "mod/gfx-gles/eng/GlHelpers.h"
#include "mod/gfx-gles/eng/LightRenderData.h"
#include "mod/gfx-gles/eng/RenderPipelineRun.h"

namespace eng {

bool lightViewMatrix(const LightRenderData& light, Matrix4f& out)
{
    Matrix4f projection = Matrix4f::Identity();
    light.getProjection(projection);
    const Matrix4f product = light.getWorldMatrix() * projection;
    bool invertible = false;
    product.computeInverseWithCheck(out, invertible);
    // A product that is formally invertible but gives NaN or infinite entries is rejected too.
    if (!invertible || !out.allFinite()) {
        out = Matrix4f::Zero();
        return false;
    }
    return true;
}

// Row i is 0.5 on the diagonal and 0.5 in column 3, so x = -1 maps to 0 and x = 1 maps to 1. The w
// row stays (0, 0, 0, 1).
Matrix4f shadowBiasMatrix()
{
    Matrix4f bias = Matrix4f::Zero();
    for (int i = 0; i < 3; ++i) {
        bias(i, i) = 0.5f;
        bias(i, 3) = 0.5f;
    }
    bias(3, 3) = 1.0f;
    return bias;
}

void runShadowLoop(const RenderCommand& command, PipelineState& state, RenderPassBuffer* buffer, Scene& scene)
{
    for (const auto& component : scene.getComponents(static_cast<int>(ComponentType::Light))) {
        const auto light = std::dynamic_pointer_cast<Light>(component);
        if (!light)
            continue;
        const auto resource = std::dynamic_pointer_cast<LightResource>(light->getResource());
        LightRenderData& data = light->getRenderData();
        if (!resource || (data.getValueTexture() == 0 && data.getDepthTexture() == 0))
            continue;
        CameraBlock block;
        if (!lightViewMatrix(data, block.view)) {
            state.reportOnce(static_cast<int>(LogLevel::Warning),
                             "Shadow loop \"" + command.name + "\": a light of " + resource->getPath().toString() +
                                 " has no world transform yet; its shadow map is not drawn.");
            continue;
        }
        // If setUp still leaves no framebuffer, drawing goes to whatever framebuffer is already
        // bound.
        if (data.getFramebuffer() == 0)
            data.setUp();
        if (data.getFramebuffer() != 0)
            bindFramebuffer(data.getFramebuffer());
        glClear(GL_DEPTH_BUFFER_BIT);
        const uint32_t w = resource->shadowWidth;
        const uint32_t h = resource->shadowHeight;
        glViewport(0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h));
        // The view already contains the inverted projection, so the projection is identity and
        // viewProjection equals view.
        block.projection = Matrix4f::Identity();
        block.viewProjection = block.view;
        const std::array<uint32_t, 4> viewport{0, 0, w, h};
        drawCommand(command, state, block, block, viewport, buffer, false, scene);
        bindFramebuffer(0);
    }
}

} // namespace eng
