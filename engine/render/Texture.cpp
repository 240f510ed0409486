/*
 * A Texture component copies its sampler settings from a texture resource when one is set, and
 * hands linking over to a Sampler.
 */
#include "engine/render/Texture.h"

#include "engine/Log.h"
#include "engine/render/Sampler.h"
#include "engine/render/TextureResource.h"

namespace eng {

void Texture::setResource(std::shared_ptr<Resource> newResource)
{
    Component::setResource(newResource);
    // A resource of another type leaves the previous settings in place.
    if (auto* textureResource = dynamic_cast<TextureResource*>(newResource.get()))
        m_settings = textureResource->getSettings();
}

void Texture::link(const ComponentList& components)
{
    // Logged on every call, even when the list is empty.
    defaultLog << LogLevel::Warning << "Inefficiency: Linking Texture and Sampler wrong way round!" << LogEnd;
    if (components.empty())
        return;
    if (auto sampler = std::dynamic_pointer_cast<Sampler>(components.front()))
        sampler->link(ComponentList{shared_from_this()});
}

} // namespace eng
