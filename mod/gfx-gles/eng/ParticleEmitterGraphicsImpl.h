#pragma once
#include <GL/glew.h>

#include <cstdint>
#include <string>

namespace eng {

class ParticleEmitter;
class Scene;

// The emitter's data on the graphics card: two RGBA32F textures (the current data and the
// next update's target) and the framebuffer that writes the target.
class ParticleEmitterGraphicsImpl {
public:
    explicit ParticleEmitterGraphicsImpl(ParticleEmitter* emitter) : emitter(emitter) {}
    virtual ~ParticleEmitterGraphicsImpl();
    ParticleEmitterGraphicsImpl(const ParticleEmitterGraphicsImpl&) = delete;
    ParticleEmitterGraphicsImpl& operator=(const ParticleEmitterGraphicsImpl&) = delete;

    // 1024 columns, n / 1024 + 1 rows, then createTargets.
    void setParticleCount(int32_t n);
    // New data textures and framebuffer (the old ones released); the framebuffer is left
    // bound. A size the card cannot hold is logged and leaves the emitter without data.
    void createTargets();
    void release();
    // Exchanges the current data and the target, as an update pass does after drawing.
    void swapTargets();
    // The update pass: the group's shader ("vertex_update", "fragment_update") draws the scene's
    // "quad" model into the target, reading the current data as "data_texture" with the
    // emitter's properties and "delta" = (step, time, 0, 0); then the two textures swap. Ends
    // with depth testing on, blending and face culling off. Nothing while not ready; a group
    // without a Shader or a scene without a "quad" model is logged once per emitter and skipped
    // without touching any OpenGL state.
    void update(Scene& scene);

    ParticleEmitter* emitter;
    float step = 0.0f;
    float time = 0.0f;
    GLuint sourceTexture = 0;
    GLuint targetTexture = 0;
    GLuint framebuffer = 0;
    int32_t components = 4;
    int32_t componentType = GL_FLOAT;
    int32_t width = 1024;
    int32_t height = 1024;
    uint8_t ready = 0;

private:
    // Logs the message unless this emitter logged it since its last successful pass.
    void reportOnce(const std::string& message);
    bool reported = false;
};

} // namespace eng
