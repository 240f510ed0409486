#pragma once
#include <memory>
#include <string>

#include "engine/scene/KindComponent.h"

namespace eng {

// A sound source.
class Speaker : public KindComponent<ComponentType::Speaker, ResourceType::SpeakerResource> {
public:
    using KindComponent::KindComponent;
};

} // namespace eng
