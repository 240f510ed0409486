#pragma once
#include <GL/glew.h>

#include "engine/render/TextureTarget.h"

namespace eng {

class Sampler;

// Answers for the shader binding about a sampler's resource.
class SamplerGraphicsImpl {
public:
    explicit SamplerGraphicsImpl(Sampler* sampler) : m_sampler(sampler) {}

    // The sampler resource's texture name; 0 without a sampler resource.
    GLuint getTextureName() const;
    // The texture's target as a texture kind; Invalid without a sampler resource.
    TextureTarget getTargetKind() const;

private:
    Sampler* m_sampler;
};

} // namespace eng
