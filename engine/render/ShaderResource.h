#pragma once
#include "engine/resources/ContentResource.h"

namespace eng {

// A shader text file: sampler names, then named GLSL sections.
// Keeps the file's bytes as loaded for the kind's reader.
class ShaderResource : public ContentResource<ResourceType::ShaderResource> {
public:
    using ContentResource::ContentResource;
};

} // namespace eng
