#pragma once
#include <memory>
#include <string>

#include "engine/Path.h"

namespace eng {

class Resource;
class ResourceManager;

// Makes new, empty resources of one kind for the resource manager. The new resource has its
// path and its kind's initial values, and no manager link; it is not loaded.
class ResourceAllocator {
public:
    virtual std::shared_ptr<Resource> allocate(const Path& path, std::shared_ptr<ResourceManager> manager) = 0;
    virtual ~ResourceAllocator() = default;
};

// The allocator of a kind T constructed from its path.
template <class T>
class TypedResourceAllocator : public ResourceAllocator {
public:
    std::shared_ptr<Resource> allocate(const Path& path, std::shared_ptr<ResourceManager>) override
    {
        return std::shared_ptr<Resource>(std::make_shared<T>(path));
    }
};

// Files the engine's allocators with the manager under their type ids.
void registerResourceAllocators(ResourceManager& manager);

// "AnimationResource", "TextureResource", ... for the engine's ids 0-25; "Invalid" otherwise.
std::string resourceTypeName(int type);

} // namespace eng
