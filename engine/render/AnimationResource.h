#pragma once
#include "engine/resources/ContentResource.h"

namespace eng {

// An animation file (geometry-format animation tracks).
// Keeps the file's bytes as loaded for the kind's reader.
class AnimationResource : public ContentResource<ResourceType::AnimationResource> {
public:
    using ContentResource::ContentResource;
};

} // namespace eng
