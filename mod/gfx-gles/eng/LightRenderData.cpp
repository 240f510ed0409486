/*
 * Keeps a light's drawing side in step with its Light. setUp builds the internal volume model,
 * renderer and shader in the light's group whenever the field of view differs from the one last
 * built, and makes the shadow framebuffer when there is none. The components are held as weak
 * pointers, so the scene owns them and drawVolume draws nothing once they are gone. A shadow size
 * the context cannot hold marks the light refused until onResourceChanged resets everything and
 * runs setUp again.
 */
#include "mod/gfx-gles/eng/LightRenderData.h"

#include <cfloat>

#include "engine/Hash.h"
#include "engine/Log.h"
#include "engine/render/Light.h"
#include "engine/render/LightResource.h"
#include "engine/render/Model.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "mod/gfx-gles/eng/GlHelpers.h"
#include "mod/gfx-gles/eng/ModelGraphicsImpl.h"

namespace eng {

// -FLT_MAX as the built field of view makes the first setUp build the components, unless the
// light's field of view is itself -FLT_MAX.
LightRenderData::LightRenderData(Light* light) : light(light), builtFieldOfView(-FLT_MAX) {}

LightRenderData::~LightRenderData()
{
    release();
}

void LightRenderData::setUp()
{
    // A light whose resource is not a LightResource gets neither components nor a shadow target;
    // makeShadowTarget relies on this check having passed.
    const auto resource = std::dynamic_pointer_cast<LightResource>(light->getResource());
    if (!resource)
        return;
    if (builtFieldOfView != light->getFieldOfView())
        buildComponents();
    if (framebuffer == 0)
        makeShadowTarget();
}

void LightRenderData::buildComponents()
{
    // The previous renderer and shader are detached only while the previous volume still exists.
    if (const auto oldVolume = volume.lock()) {
        oldVolume->detachFromParent();
        if (const auto r = renderer.lock())
            r->detachFromParent();
        if (const auto s = shader.lock())
            s->detachFromParent();
    }
    const float f = light->getFieldOfView();
    const auto scene = light->getScene();
    const auto group = light->getParent();
    if (scene && group) {
        const auto model = scene->addComponent<Model>(group, "Internal light volume");
        const auto lightRenderer = scene->addComponent<Renderer>(group, "Internal light renderer");
        const auto lightShader = scene->addComponent<Shader>(group, "Internal light shader");
        for (const std::shared_ptr<Component>& c :
             {std::shared_ptr<Component>(model), std::shared_ptr<Component>(lightRenderer),
              std::shared_ptr<Component>(lightShader)})
            if (c)
                c->setInternal(true);
        volume = model;
        renderer = lightRenderer;
        shader = lightShader;
        // The field of view picks the set: below 0.001 a directional light, below 180 a spot
        // light, otherwise a point light; e.g. 45 gives the cube geometry with the spot shader,
        // and 180 gives the sphere with the point shader.
        const char* geometry = f < 180.0f ? "gfx/geo/suncube.geo" : "gfx/geo/icosphere";
        const char* shaderFile = f < 0.001f   ? "gfx/shaders/light_directional.shader"
                                 : f < 180.0f ? "gfx/shaders/light_spot.shader"
                                              : "gfx/shaders/light_point.shader";
        const auto resource = light->getResource();
        const std::shared_ptr<ResourceManager> manager = resource ? resource->getManager() : nullptr;
        if (manager) {
            if (model)
                model->loadResource(manager, Path(geometry));
            if (lightShader)
                lightShader->loadResource(manager, Path(shaderFile));
        }
        if (lightRenderer) {
            // The pass "light" makes these components drawn by commands that filter on that pass
            // name.
            lightRenderer->addPass(Hash(std::string("light")));
            lightRenderer->setBlendMode(2);
        }
    }
    // Recorded even when the light has no scene or group, so building is not tried again until the
    // field of view changes.
    builtFieldOfView = f;
}

void LightRenderData::makeShadowTarget()
{
    const auto resource = std::dynamic_pointer_cast<LightResource>(light->getResource());
    const uint32_t w = resource->shadowWidth;
    const uint32_t h = resource->shadowHeight;
    // A zero side deletes any old target without marking the light refused, so every setUp checks
    // the size again.
    if (w == 0 || h == 0) {
        release();
        return;
    }
    // Without a context nothing is marked, so the target is tried again on a later call.
    if (shadowRefused || !hasGlContext())
        return;
    // A size OpenGL cannot hold would leave an incomplete framebuffer: refuse it up front.
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // Earlier errors are drained so the check after attaching sees only the errors of these calls.
    while (glGetError() != GL_NO_ERROR) {
    }
    bool complete = largest > 0 && w <= static_cast<uint32_t>(largest) && h <= static_cast<uint32_t>(largest);
    if (complete) {
        const GlNames textures = genTextures(2);
        depthTexture = textures[0];
        valueTexture = textures[1];
        glBindTexture(GL_TEXTURE_2D, depthTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, GLsizei(w), GLsizei(h), 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindTexture(GL_TEXTURE_2D, valueTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R32F, GLsizei(w), GLsizei(h), 0, GL_RED, GL_FLOAT, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        framebuffer = genFramebuffers()[0];
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, valueTexture, 0);
        complete = glGetError() == GL_NO_ERROR && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // After unbinding, the window's framebuffer gets its back buffer for drawing and reading
        // again.
        glDrawBuffer(GL_BACK);
        glReadBuffer(GL_BACK);
    }
    if (!complete) {
        defaultLog << LogLevel::Error << "Shadow map framebuffer is incomplete; the light has no shadow: "
                   << resource->getPath().toString() << " (" << w << " x " << h << ")" << LogEnd;
        release();
        shadowRefused = true;
    }
}

void LightRenderData::onResourceChanged()
{
    // Clearing the refusal and the built field of view makes setUp rebuild the components and try
    // the shadow target again.
    release();
    shadowRefused = false;
    builtFieldOfView = -FLT_MAX;
    setUp();
}

void LightRenderData::release()
{
    // Without a context the names are only forgotten, since no OpenGL call can be made.
    if (!hasGlContext()) {
        framebuffer = depthTexture = valueTexture = 0;
        return;
    }
    if (framebuffer != 0)
        glDeleteFramebuffers(1, &framebuffer);
    if (depthTexture != 0)
        glDeleteTextures(1, &depthTexture);
    if (valueTexture != 0)
        glDeleteTextures(1, &valueTexture);
    framebuffer = depthTexture = valueTexture = 0;
}

void LightRenderData::getProjection(Matrix4f& out) const
{
    lightProjection(light->getFieldOfView(), out);
}

void LightRenderData::bindShadowTarget()
{
    // When the target cannot be made, nothing is bound and the previous framebuffer binding stays
    // in effect.
    if (framebuffer == 0)
        setUp();
    if (framebuffer != 0)
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void LightRenderData::unbindShadowTarget()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void LightRenderData::drawVolume()
{
    if (const auto model = volume.lock())
        model->graphics().draw(1);
}

} // namespace eng
