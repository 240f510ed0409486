#pragma once
#include <memory>
#include <string>

#include "engine/scene/KindComponent.h"

namespace eng {

// The render pipeline a scene is drawn through.
class RenderPipeline : public KindComponent<ComponentType::RenderPipeline, ResourceType::RenderPipelineResource> {
public:
    using KindComponent::KindComponent;
};

} // namespace eng
