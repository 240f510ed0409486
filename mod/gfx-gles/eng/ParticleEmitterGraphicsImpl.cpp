/*
 * Runs a particle emitter on the graphics card by ping-pong: createTargets makes two equally sized
 * float textures and a framebuffer, and each update draws the scene's "quad" model through the
 * group's update shader, reading the source texture and writing the target, then swaps the two.
 * The ready flag, set only when the textures were made, gates update, and release clears it.
 * Update leaves "data_texture" pointing at the newest data for any later draw with the same
 * shader.
 */
#include "mod/gfx-gles/eng/ParticleEmitterGraphicsImpl.h"

#include <utility>

#include "engine/Log.h"
#include "engine/render/Model.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ProgramKey.h"
#include "engine/render/Renderer.h"
#include "engine/render/SamplerSettings.h"
#include "engine/render/Shader.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "mod/gfx-gles/eng/GlHelpers.h"
#include "mod/gfx-gles/eng/ModelGraphicsImpl.h"
#include "mod/gfx-gles/eng/RenderPassBuffer.h"
#include "mod/gfx-gles/eng/RenderPipelineRun.h"
#include "mod/gfx-gles/eng/ShaderGraphicsImpl.h"

namespace eng {

ParticleEmitterGraphicsImpl::~ParticleEmitterGraphicsImpl()
{
    release();
}

void ParticleEmitterGraphicsImpl::setParticleCount(int32_t n)
{
    width = 1024;
    // Rows hold n / 1024 + 1 for a non-negative n: 1000 particles give 1 row, and 2048 give 3.
    height = static_cast<int32_t>((static_cast<int64_t>(n) - n % 1024 + 1024) / 1024);
    createTargets();
}

void ParticleEmitterGraphicsImpl::createTargets()
{
    release();
    // Step and time restart at zero with the new data.
    step = 0.0f;
    time = 0.0f;
    if (!hasGlContext())
        return;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // A failed size query leaves largest at 0, which refuses every size.
    if (width <= 0 || height <= 0 || width > largest || height > largest) {
        defaultLog << LogLevel::Error << "Particle data of " << width << " x " << height
                   << " texels does not fit a texture; the emitter has no particles" << LogEnd;
        return;
    }
    // Older errors are drained so the out-of-memory check below sees only these calls.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Set before making the objects; the release after running out of memory clears it again.
    ready = 1;
    for (GLuint* texture : {&sourceTexture, &targetTexture}) {
        *texture = genTextures(1)[0];
        glBindTexture(GL_TEXTURE_2D, *texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
    }
    framebuffer = genFramebuffers()[0];
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetTexture, 0);
    // Only an out-of-memory error undoes the targets.
    if (glGetError() == GL_OUT_OF_MEMORY) {
        defaultLog << LogLevel::Error << "Particle data of " << width << " x " << height
                   << " texels does not fit in memory; the emitter has no particles" << LogEnd;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        release();
    }
}

void ParticleEmitterGraphicsImpl::release()
{
    ready = 0;
    if (hasGlContext()) {
        if (framebuffer != 0)
            glDeleteFramebuffers(1, &framebuffer);
        if (sourceTexture != 0)
            glDeleteTextures(1, &sourceTexture);
        if (targetTexture != 0)
            glDeleteTextures(1, &targetTexture);
    }
    // The names are zeroed even without a context.
    framebuffer = sourceTexture = targetTexture = 0;
}

void ParticleEmitterGraphicsImpl::swapTargets()
{
    std::swap(sourceTexture, targetTexture);
}

void ParticleEmitterGraphicsImpl::reportOnce(const std::string& message)
{
    if (reported)
        return;
    reported = true;
    defaultLog << LogLevel::Error << message << LogEnd;
}

void ParticleEmitterGraphicsImpl::update(Scene& scene)
{
    if (!ready)
        return;
    const std::string who = "Particle emitter \"" + emitter->getDebugName() + "\"";
    const auto group = emitter->getParent();
    const auto shader = group ? group->getComponent<Shader>() : nullptr;
    if (!shader) {
        reportOnce(who + " has no Shader in its group; its update pass is skipped.");
        return;
    }
    if (!shader->getResource()) {
        defaultLog << LogLevel::Warning << "Trying update particle emitter, but shader is not yet loaded" << LogEnd;
        return;
    }
    // The scene's own lookup would warn every frame.
    std::shared_ptr<Model> quad;
    const auto& names = scene.getGroupNameMap();
    const auto found = names.find("quad");
    if (found != names.end()) {
        if (const auto quadGroup = found->second.lock())
            quad = quadGroup->getComponent<Model>();
    }
    if (!quad) {
        reportOnce(who + ": the scene has no group \"quad\" with a Model; the update pass is skipped.");
        return;
    }

    const auto renderer = group->getComponent<Renderer>();
    // Defines of the group's Renderer pick the program variant; without a Renderer the key has
    // none.
    const ProgramKey key("vertex_update", "fragment_update", "",
                         renderer ? joinDefines(renderer->getDefines()) : std::string());
    ShaderGraphicsImpl& graphics = shader->graphics();
    if (graphics.preparePass(key) == 0)
        return; // the shader logged why
    // A successful pass re-arms reportOnce, so a later failure is logged again.
    reported = false;

    for (const auto& property : emitter->getProperties()) {
        const std::array<float, 4>& v = property.second;
        shader->setUniform(property.first, Vector4f(v[0], v[1], v[2], v[3]));
    }
    shader->setUniform("delta", Vector4f(step, time, 0.0f, 0.0f));

    glViewport(0, 0, width, height);
    bindFramebuffer(framebuffer);
    // The target is attached each time because the two textures swap after every pass.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetTexture, 0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    // With blending on, this function writes the shader's output unchanged.
    glBlendFunc(GL_ONE, GL_ZERO);
    glEnable(GL_BLEND);

    graphics.setTexture("data_texture", sourceTexture, SamplerSettings());
    graphics.applyParameters(key.hash);
    graphics.bindTextureUnits(key.hash);
    graphics.bindTextures(key.hash, std::map<Hash, std::shared_ptr<RenderPassBuffer>>());
    quad->graphics().draw(1);

    // Detaching lets the freshly written texture, which becomes the source after the swap, be
    // sampled without staying attached to the framebuffer.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    bindFramebuffer(0);
    glDisable(GL_BLEND);
    // Blending is left off with the alpha function set back.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    swapTargets();
    // Points data_texture at the data just written, for draws that read it after this pass.
    graphics.setTexture("data_texture", sourceTexture, SamplerSettings());
    glEnable(GL_DEPTH_TEST);
}

} // namespace eng
