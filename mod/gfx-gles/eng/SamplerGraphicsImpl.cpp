/*
 * Answers shader-binding questions about a sampler's texture by reading the texture record of its
 * current resource. Both queries go through recordOf, so they agree on when there is no record.
 */
#include "mod/gfx-gles/eng/SamplerGraphicsImpl.h"

#include "engine/render/Sampler.h"
#include "engine/render/SamplerResource.h"
#include "mod/gfx-gles/eng/SamplerResourceData.h"
#include "mod/gfx-gles/eng/SamplerState.h"

namespace eng {

namespace {
const SamplerResourceData* recordOf(const Sampler* sampler)
{
    // The sampler pointer is dereferenced unchecked; a missing resource, or one of another kind,
    // casts to null, which the callers turn into 0 or Invalid.
    auto resource = std::dynamic_pointer_cast<SamplerResource>(sampler->getResource());
    return resource ? &resource->textureRecord() : nullptr;
}
} // namespace

GLuint SamplerGraphicsImpl::getTextureName() const
{
    const SamplerResourceData* record = recordOf(m_sampler);
    return record ? record->texture : 0;
}

TextureTarget SamplerGraphicsImpl::getTargetKind() const
{
    const SamplerResourceData* record = recordOf(m_sampler);
    return record ? fromGlTextureTarget(record->target) : TextureTarget::Invalid;
}

} // namespace eng
