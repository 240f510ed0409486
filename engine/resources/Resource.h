#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/Path.h"

namespace eng {

class CachedFile;
class Component;
class ResourceManager;

// Base of every loadable asset: a file under the data root, named by its path relative to
// that root and keyed everywhere by the hash of that path text as written. Each kind supplies
// its type id and its file reader (loadFile); the base reads the file through the manager's
// file cache, runs the reader and then applies itself to every component bound to it.
// Resources are made by allocators and owned by the resource manager and the components that
// share them.
class Resource : public std::enable_shared_from_this<Resource> {
public:
    explicit Resource(const Path& path);

    // The manager's data root joined with the resource's path; an empty path when the
    // manager is gone.
    virtual Path getFullPath() const;
    virtual ~Resource();
    // Takes the content from memory instead of from the file: keeps the manager link and
    // clears the file time so reload never touches this resource.
    virtual void setData(std::vector<uint8_t> bytes, std::shared_ptr<ResourceManager> manager);
    // The kind's resource type id.
    virtual int getType() const = 0;
    // The kind's reader, given the cached file that holds the file's whole (unpacked) bytes.
    virtual void loadFile(CachedFile& file) = 0;

    // Called once by the manager right after the allocator made the resource: stores the
    // manager, the file's modification time, and loads.
    void open(const std::shared_ptr<ResourceManager>& manager);
    // Reads and applies the file.
    void load();
    // Reads the file again when its modification time moved forward.
    void reload();
    // Load completion, called by the file cache: runs the reader, marks the resource loaded
    // and hands it to every bound component through its setResource.
    void onLoaded(CachedFile& file);

    std::shared_ptr<ResourceManager> getManager() const;

    // The set of bound components (plain, non-owning pointers, ordered by address).
    void addSlave(Component* component);
    void removeSlave(Component* component);
    const std::set<Component*>& getSlaves() const { return m_slaves; }

    bool isLoaded() const { return m_loaded; }
    void setLoaded(bool loaded) { m_loaded = loaded; }
    uint32_t getHash() const { return m_path.getHash(); }
    const Path& getPath() const { return m_path; }
    // The file's last write as the file layer gives it; -1 for none.
    int64_t getFileTime() const { return m_fileTime; }

private:
    Path m_path;
    std::weak_ptr<ResourceManager> m_manager;
    std::set<Component*> m_slaves;
    int64_t m_fileTime = -1;
    bool m_loaded = false;
};

} // namespace eng
