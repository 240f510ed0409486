#pragma once
#include <memory>
#include <string>

#include "engine/scene/KindComponent.h"

namespace eng {

// A camera: keeps the world matrix its group passes down.
class Camera : public PlacedKindComponent<ComponentType::Camera, ResourceType::CameraResource> {
public:
    using PlacedKindComponent::PlacedKindComponent;
};

} // namespace eng
