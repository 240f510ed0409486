#pragma once
#include "engine/resources/ContentResource.h"

namespace eng {

// An image file sampled by Sampler components.
// Keeps the file's bytes as loaded for the kind's reader.
class SamplerResource : public ContentResource<ResourceType::SamplerResource> {
public:
    using ContentResource::ContentResource;
};

} // namespace eng
