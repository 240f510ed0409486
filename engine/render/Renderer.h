#pragma once
#include <memory>
#include <string>

#include "engine/scene/KindComponent.h"

namespace eng {

// Takes part in the named passes of the render pipeline.
class Renderer : public KindComponent<ComponentType::Renderer, ResourceType::RendererResource> {
public:
    using KindComponent::KindComponent;
};

} // namespace eng
