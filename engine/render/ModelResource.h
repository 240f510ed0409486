#pragma once
#include "engine/resources/ContentResource.h"

namespace eng {

// A geometry file drawn by Model components.
// Keeps the file's bytes as loaded for the kind's reader.
class ModelResource : public ContentResource<ResourceType::ModelResource> {
public:
    using ContentResource::ContentResource;
};

} // namespace eng
