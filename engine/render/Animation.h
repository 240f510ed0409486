#pragma once
#include <memory>
#include <string>

#include "engine/scene/KindComponent.h"

namespace eng {

// Plays an animation on a skinner.
class Animation : public KindComponent<ComponentType::Animation, ResourceType::AnimationResource> {
public:
    using KindComponent::KindComponent;
};

} // namespace eng
