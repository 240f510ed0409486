#pragma once
#include <memory>
#include <string>

#include "engine/scene/KindComponent.h"

namespace eng {

// A texture bound to an image resource; never updated.
class Texture : public KindComponent<ComponentType::Texture, ResourceType::TextureResource> {
public:
    using KindComponent::KindComponent;
};

} // namespace eng
