#pragma once
#include <memory>
#include <string>

#include "engine/render/PipelineDescription.h"
#include "engine/scene/KindComponent.h"

namespace eng {

// Binds a scene to the render pipeline file it is drawn through.
class RenderPipeline : public KindComponent<ComponentType::RenderPipeline, ResourceType::RenderPipelineResource> {
public:
    using KindComponent::KindComponent;

    // The bound pipeline's description; without one, a process-wide empty description.
    PipelineDescription& getDescription();
    bool hasResource() const { return resource != nullptr; }
};

} // namespace eng
