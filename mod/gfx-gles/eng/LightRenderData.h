#pragma once
#include <GL/glew.h>

#include <memory>

#include "engine/Math.h"

namespace eng {

class Light;
class Model;
class Renderer;
class Shader;

// A light's drawing side: the internal model, renderer and shader that draw its volume in
// the pass "light", and its shadow target (a depth and a value texture on one framebuffer).
class LightRenderData {
public:
    explicit LightRenderData(Light* light);
    ~LightRenderData();
    LightRenderData(const LightRenderData&) = delete;
    LightRenderData& operator=(const LightRenderData&) = delete;

    // Builds the internal components when the field of view changed, and the shadow target
    // when there is none. Nothing without a resource; the shadow target also needs a current
    // OpenGL context.
    void setUp();
    void onResourceChanged();
    // Deletes the shadow target's objects.
    void release();
    void setWorldMatrix(const Matrix4f& matrix) { worldMatrix = matrix; }
    const Matrix4f& getWorldMatrix() const { return worldMatrix; }
    void getProjection(Matrix4f& out) const;
    void bindShadowTarget();
    void unbindShadowTarget();
    void drawVolume();

    GLuint getFramebuffer() const { return framebuffer; }
    GLuint getDepthTexture() const { return depthTexture; }
    GLuint getValueTexture() const { return valueTexture; }
    std::shared_ptr<Model> getVolume() const { return volume.lock(); }
    std::shared_ptr<Renderer> getRenderer() const { return renderer.lock(); }
    std::shared_ptr<Shader> getShader() const { return shader.lock(); }
    float getBuiltFieldOfView() const { return builtFieldOfView; }

private:
    void buildComponents();
    void makeShadowTarget();

    Light* light;
    GLuint framebuffer = 0;
    GLuint depthTexture = 0;
    GLuint valueTexture = 0;
    std::weak_ptr<Model> volume;
    std::weak_ptr<Renderer> renderer;
    std::weak_ptr<Shader> shader;
    float builtFieldOfView;
    Matrix4f worldMatrix = Matrix4f::Zero();
    // Set when the resource's shadow size could not make a framebuffer, so that it is
    // reported once and not tried again every update.
    bool shadowRefused = false;
};

} // namespace eng
