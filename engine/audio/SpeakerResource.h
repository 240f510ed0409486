#pragma once
#include "engine/resources/ContentResource.h"

namespace eng {

// A sound file played by Speaker components.
// Keeps the file's bytes as loaded for the kind's reader.
class SpeakerResource : public ContentResource<ResourceType::SpeakerResource> {
public:
    using ContentResource::ContentResource;
};

} // namespace eng
