#include "engine/resources/Resource.h"

#include <vector>

#include "engine/File.h"
#include "engine/Log.h"
#include "engine/resources/FileCache.h"
#include "engine/resources/ResourceManager.h"

#include "engine/scene/Component.h"

namespace eng {

Resource::Resource(const Path& path) : m_path(path) {}

Resource::~Resource()
{
    m_slaves.clear();
}

Path Resource::getFullPath() const
{
    const std::shared_ptr<ResourceManager> manager = m_manager.lock();
    if (!manager)
        return Path();
    return joinPaths(manager->getRootPath(), m_path);
}

void Resource::setData(std::vector<uint8_t> bytes, std::shared_ptr<ResourceManager> manager)
{
    m_manager = manager;
    m_fileTime = -1;
    bytes.clear();
}

std::shared_ptr<ResourceManager> Resource::getManager() const
{
    return m_manager.lock();
}

void Resource::open(const std::shared_ptr<ResourceManager>& manager)
{
    m_manager = manager;
    m_fileTime = static_cast<int64_t>(File(getFullPath()).modificationTime());
    load();
}

void Resource::load()
{
    defaultLog << LogLevel::Verbose << "Loading resource " << m_path.toString() << LogEnd;
    // Without its manager there is no data root to find the file under, and no cache to read
    // it through.
    const std::shared_ptr<ResourceManager> manager = m_manager.lock();
    if (!manager)
        return;
    const Path full = getFullPath();
    if (!File(full).exists())
        defaultLog << LogLevel::Error << "File not found: " << full.toString() << LogEnd;
    manager->readFile(*this);
}

void Resource::reload()
{
    if (m_fileTime == -1)
        return;
    const int64_t now = static_cast<int64_t>(File(getFullPath()).modificationTime());
    if (!(m_fileTime < now))
        return;
    defaultLog << LogLevel::Info << "File reloaded: " << m_path.toString() << LogEnd;
    m_fileTime = now;
    load();
}

void Resource::onLoaded(CachedFile& file)
{
    loadFile(file);
    m_loaded = !file.failed();

    // The walk runs over a copy: a component may bind or unbind (itself included) while it
    // takes the resource.
    const std::vector<Component*> slaves(m_slaves.begin(), m_slaves.end());
    const std::shared_ptr<Resource> self = weak_from_this().lock();
    if (!self)
        return;
    for (Component* component : slaves) {
        // One that left the set meanwhile (unbound, rebound or destroyed) is not applied.
        if (m_slaves.count(component))
            component->setResource(self);
    }
}

void Resource::addSlave(Component* component)
{
    if (component)
        m_slaves.insert(component);
}

void Resource::removeSlave(Component* component)
{
    m_slaves.erase(component);
}

} // namespace eng
