#pragma once
#include <memory>
#include <string>

#include "engine/scene/KindComponent.h"

namespace eng {

// Gives a skinned model its joint matrices.
class Skinner : public KindComponent<ComponentType::Skinner, ResourceType::SkinnerResource> {
public:
    using KindComponent::KindComponent;
};

} // namespace eng
