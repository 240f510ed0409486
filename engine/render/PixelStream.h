#pragma once
#include <memory>
#include <string>

#include "engine/scene/KindComponent.h"

namespace eng {

// Streams pixels back from a render target.
class PixelStream : public KindComponent<ComponentType::PixelStream, ResourceType::PixelStreamResource> {
public:
    using KindComponent::KindComponent;
};

} // namespace eng
