#pragma once
#include <memory>
#include <string>

#include "engine/scene/KindComponent.h"

namespace eng {

// A drawn mesh: keeps the world matrix its group passes down.
class Model : public PlacedKindComponent<ComponentType::Model, ResourceType::ModelResource> {
public:
    using PlacedKindComponent::PlacedKindComponent;
};

} // namespace eng
