#include "mod/gfx-gles/eng/ParticleEmitterGraphicsImpl.h"

#include <utility>

#include "engine/Log.h"
#include "mod/gfx-gles/eng/GlHelpers.h"

namespace eng {

ParticleEmitterGraphicsImpl::~ParticleEmitterGraphicsImpl()
{
    release();
}

void ParticleEmitterGraphicsImpl::setParticleCount(int32_t n)
{
    width = 1024;
    height = static_cast<int32_t>((static_cast<int64_t>(n) - n % 1024 + 1024) / 1024);
    createTargets();
}

void ParticleEmitterGraphicsImpl::createTargets()
{
    release();
    step = 0.0f;
    time = 0.0f;
    if (!hasGlContext())
        return;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (width <= 0 || height <= 0 || width > largest || height > largest) {
        defaultLog << LogLevel::Error << "Particle data of " << width << " x " << height
                   << " texels does not fit a texture; the emitter has no particles" << LogEnd;
        return;
    }
    while (glGetError() != GL_NO_ERROR) {
    }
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
    framebuffer = sourceTexture = targetTexture = 0;
}

void ParticleEmitterGraphicsImpl::swapTargets()
{
    std::swap(sourceTexture, targetTexture);
}

} // namespace eng
