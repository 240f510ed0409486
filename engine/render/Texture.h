#pragma once
#include <memory>
#include <string>

#include "engine/render/SamplerSettings.h"
#include "engine/scene/KindComponent.h"

namespace eng {

// Carries the sampler settings the linked Sampler applies whenever it binds its image. Holds no
// OpenGL object; the image and its texture belong to the sampler's resource. Never updated.
class Texture : public KindComponent<ComponentType::Texture, ResourceType::TextureResource> {
public:
    using KindComponent::KindComponent;

    // Base behaviour, then the settings record of a texture resource is copied in.
    void setResource(std::shared_ptr<Resource> newResource) override;
    // Wrong way round: logs the inefficiency Warning, then has the first listed component, when
    // it is a Sampler, link with this texture. Other elements are ignored.
    void link(const ComponentList& components) override;

    const SamplerSettings& getSettings() const { return m_settings; }
    void setSettings(const SamplerSettings& settings) { m_settings = settings; }

private:
    SamplerSettings m_settings;
};

} // namespace eng
