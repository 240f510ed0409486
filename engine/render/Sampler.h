#pragma once
#include <memory>
#include <string>

#include "engine/scene/KindComponent.h"

namespace eng {

// Binds an image to a shader sampler; never updated.
class Sampler : public KindComponent<ComponentType::Sampler, ResourceType::SamplerResource> {
public:
    using KindComponent::KindComponent;
};

} // namespace eng
