#pragma once
#include <memory>
#include <string>

#include "engine/scene/KindComponent.h"

namespace eng {

// Names the shader sampler uniform its linked Sampler feeds: the name of its sampler-name
// resource, or a name set directly. Never updated.
class SamplerName : public KindComponent<ComponentType::SamplerName, ResourceType::SamplerNameResource> {
public:
    using KindComponent::KindComponent;

    // Base behaviour, then the parent group relinks its shaders.
    void setResource(std::shared_ptr<Resource> newResource) override;
    // Wrong way round: logs a Warning, then has the first listed component, when it is a
    // Sampler, link with this sampler name.
    void link(const ComponentList& components) override;

    // The bound sampler-name resource's name, else the name set here.
    std::string getName() const;
    void setName(const std::string& name) { m_name = name; }

private:
    std::string m_name;
};

} // namespace eng
