/*
 * Sampler component that owns its GLES graphics part and keeps weak links to one SamplerName and
 * one Texture. Its image comes from a bound SamplerResource. Each getter falls back to an empty
 * name, default settings or an empty image once its source is gone.
 */
#include "engine/render/Sampler.h"

#include "engine/Log.h"
#include "engine/render/SamplerName.h"
#include "engine/render/SamplerResource.h"
#include "engine/render/Texture.h"
#include "mod/gfx-gles/eng/SamplerGraphicsImpl.h"

namespace eng {

Sampler::Sampler(std::weak_ptr<Group> parent, const std::string& debugName)
    : KindComponent(std::move(parent), debugName), m_graphics(std::make_unique<SamplerGraphicsImpl>(this))
{
}

Sampler::~Sampler() = default;

void Sampler::link(const ComponentList& components)
{
    // An empty list or a null first element is ignored without a warning.
    if (components.empty() || !components.front())
        return;
    const std::shared_ptr<Component>& first = components.front();
    // A call replaces only the link of the kind it receives, so a name and a texture are linked by
    // two separate calls.
    if (auto name = std::dynamic_pointer_cast<SamplerName>(first))
        m_samplerName = name;
    else if (auto texture = std::dynamic_pointer_cast<Texture>(first))
        m_texture = texture;
    else
        defaultLog << LogLevel::Warning << "Sampler links only with a SamplerName or a Texture, not with "
                   << componentTypeName(first->getType()) << LogEnd;
}

std::string Sampler::getSamplerName() const
{
    const std::shared_ptr<SamplerName> name = m_samplerName.lock();
    return name ? name->getName() : std::string();
}

SamplerSettings Sampler::getSettings() const
{
    const std::shared_ptr<Texture> texture = m_texture.lock();
    return texture ? texture->getSettings() : SamplerSettings();
}

ImageFormat Sampler::getImage() const
{
    auto samplerResource = std::dynamic_pointer_cast<SamplerResource>(getResource());
    return samplerResource ? samplerResource->getImage() : ImageFormat();
}

} // namespace eng
