#pragma once
#include <array>
#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Path.h"
#include "engine/resources/FileCache.h"

namespace eng {

class Core;
class Resource;
class ResourceAllocator;
class Scene;

// The single entry point to get an asset: one shared resource per path, made by the
// allocator of the requested type, opened and loaded on first request and held until
// releaseAll. Must be owned by a shared pointer from construction on.
class ResourceManager : public std::enable_shared_from_this<ResourceManager> {
public:
    // Engine resource type ids run from 0 to this count - 1; programs add their own above.
    static constexpr int kEngineTypeCount = 26;
    // Name under which the file loader used for every read is filed.
    static constexpr const char* kDefaultLoaderName = "";

    ResourceManager(const std::shared_ptr<Core>& core, const Path& dataRoot);
    virtual ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // The held resource for the path (whatever its type), else a new one of the type made,
    // filed, opened and loaded. Empty when the type has no allocator, or the path is empty
    // and no placeholder stands in for it. Type ids are taken as unsigned 8-bit values.
    std::shared_ptr<Resource> getResource(const Path& path, int type);
    std::shared_ptr<Resource> getResourceByHash(uint32_t hash, int type);
    bool exists(const Path& path) const;
    bool isKnown(uint32_t hash) const;
    Path unhash(uint32_t hash) const;

    void addFileLoader(const std::shared_ptr<FileLoader>& loader, const std::string& name);
    // The loader filed under the name, or empty.
    std::shared_ptr<FileLoader> getFileLoader(const std::string& name = kDefaultLoaderName) const;
    void addAllocator(const std::shared_ptr<ResourceAllocator>& allocator, int type);
    std::shared_ptr<ResourceAllocator> getAllocator(int type) const;
    size_t allocatorCount() const { return m_allocators.size(); }
    Path getRootPath() const;

    // Lets go of every held resource; reports each one something else still holds.
    void releaseAll();
    void report() const;
    std::vector<std::shared_ptr<Resource>> getResourcesOfType(int type) const;
    float getLoadedFraction() const;
    size_t resourceCount() const { return m_resources.size(); }

    void addResource(const Path& path, const std::shared_ptr<Resource>& resource);
    std::shared_ptr<Resource> createResource(const Path& path, int type, const std::vector<uint8_t>& bytes);
    void readFile(Resource& resource);
    void reloadAll();

    void loadPlaceholders();
    void readPlaceholders(std::istream& in);
    bool placeholdersDefined() const { return m_placeholdersDefined; }
    Path getPlaceholder(int type) const;
    void loadResourceList();
    void readResourceList(std::istream& in);
    void addPath(const std::string& text);
    // Paths known from resource lists (addPath).
    size_t knownPathCount() const { return m_knownPaths.size(); }
    void writeResourceList(std::ostream& out) const;
    void loadFromList(std::istream& in);

    FileCache& fileCache() { return m_fileCache; }

private:
    std::shared_ptr<Resource> allocate(const Path& path, uint8_t type);

    std::map<uint32_t, std::shared_ptr<FileLoader>> m_loaders;
    std::map<uint32_t, std::shared_ptr<Resource>> m_resources;
    std::string m_rootText;
    std::weak_ptr<Core> m_core;
    bool m_placeholdersDefined = false;
    std::array<Path, kEngineTypeCount> m_placeholders;
    std::map<uint32_t, std::string> m_knownPaths;
    std::map<uint8_t, std::shared_ptr<ResourceAllocator>> m_allocators;
    FileCache m_fileCache;
};

// Every key of the scene's group-name map, one per line.
void writeGroupNames(const Scene& scene, std::ostream& out);

// In-place removal of leading, trailing, or trailing then leading white space.
void trimLeft(std::string& text);
void trimRight(std::string& text);
void trim(std::string& text);

} // namespace eng
