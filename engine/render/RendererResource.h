#pragma once
#include "engine/resources/ContentResource.h"

namespace eng {

// A material file for Renderer components.
// Keeps the file's bytes as loaded for the kind's reader.
class RendererResource : public ContentResource<ResourceType::RendererResource> {
public:
    using ContentResource::ContentResource;
};

} // namespace eng
