#pragma once
#include <memory>
#include <string>

#include "engine/scene/KindComponent.h"

namespace eng {

// A light: keeps the world matrix its group passes down.
class Light : public PlacedKindComponent<ComponentType::Light, ResourceType::LightResource> {
public:
    using PlacedKindComponent::PlacedKindComponent;
};

} // namespace eng
