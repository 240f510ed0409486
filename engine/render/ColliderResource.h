/*
 * Declares a collider resource whose load accepts a file without reading it. It registers its
 * resource type and keeps a dynamics record that points back at the resource.
 */
#pragma once
#include "engine/resources/Resource.h"
#include "engine/scene/Types.h"

namespace eng {

class ColliderResource;

struct ColliderResourceDynamicsImpl {
    ColliderResource* resource = nullptr;
};

// A collider's shape; no file content is read.
class ColliderResource : public Resource {
public:
    explicit ColliderResource(const Path& path) : Resource(path) { m_dynamics.resource = this; }
    static int staticType() { return static_cast<int>(ResourceType::ColliderResource); }
    int getType() const override { return staticType(); }
    void loadFile(CachedFile&) override {}

private:
    ColliderResourceDynamicsImpl m_dynamics;
};

} // namespace eng
