#pragma once
#include "engine/resources/ContentResource.h"

namespace eng {

// A render pipeline description (JSON).
// Keeps the file's bytes as loaded for the kind's reader.
class RenderPipelineResource : public ContentResource<ResourceType::RenderPipelineResource> {
public:
    using ContentResource::ContentResource;
};

} // namespace eng
