#pragma once
#include <memory>
#include <string>

#include "engine/scene/KindComponent.h"

namespace eng {

// Names the shader sampler of a group's sampler; never updated.
class SamplerName : public KindComponent<ComponentType::SamplerName, ResourceType::SamplerNameResource> {
public:
    using KindComponent::KindComponent;
};

} // namespace eng
