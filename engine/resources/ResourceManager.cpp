/*
 * Owns the resources in a map keyed by the hash of each relative path, makes missing ones through
 * per-type allocators and opens them, which reads their files through the file cache. Requests for
 * an empty path or an unknown hash fall back to per-type placeholders read from placeholders.txt,
 * and a resource list maps hashes back to path text. getResource, allocate and createResource call
 * shared_from_this, so the manager must already be owned by a shared_ptr.
 */
#include "engine/resources/ResourceManager.h"

#include <cctype>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/Core.h"
#include "engine/File.h"
#include "engine/Hash.h"
#include "engine/Log.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceAllocator.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {

// A path read from a list file must stay under the data root.
bool staysUnderRoot(const std::string& text)
{
    // Rejects a path that normalizes to an absolute one ('/' first, or a drive letter such as C:
    // at the start) or that has any '..' part; an empty path passes.
    const std::string normal = Path::normalize(text);
    if (normal.empty())
        return true;
    if (normal[0] == '/' || (normal.size() > 1 && normal[1] == ':'))
        return false;
    std::string part;
    std::istringstream parts(normal);
    while (std::getline(parts, part, '/')) {
        if (part == "..")
            return false;
    }
    return true;
}

} // namespace

// The root is kept as directory text, and every engine allocator is registered before any request
// can arrive.
ResourceManager::ResourceManager(const std::shared_ptr<Core>& core, const Path& dataRoot)
    : m_rootText(dataRoot.asDirectory().toString()), m_core(core)
{
    registerResourceAllocators(*this);
}

ResourceManager::~ResourceManager()
{
    releaseAll();
}

std::shared_ptr<Resource> ResourceManager::getResource(const Path& path, int typeId)
{
    // The id is cut to a byte, so 257 becomes 1 and -1 becomes 255.
    const uint8_t type = static_cast<uint8_t>(typeId);
    if (path.text().empty()) {
        defaultLog << LogLevel::Warning << "Path invalid: " << path.toString() << LogEnd;
        // The placeholder path is never empty past this check, so the recursive call takes the
        // lookup or allocation branch and returns after one level.
        if (!m_placeholdersDefined || type >= kEngineTypeCount || m_placeholders[type].text().empty()) {
            defaultLog << LogLevel::Error
                       << "There are no resource placeholders defined, while an undefined resource is requested!"
                       << LogEnd;
            return nullptr;
        }
        const Path placeholder = m_placeholders[type];
        defaultLog << LogLevel::Warning << "Returning placeholders for " << resourceTypeName(type) << " which is "
                   << placeholder.toString() << " for path " << path.toString() << LogEnd;
        return getResource(placeholder, type);
    }

    // A held resource is returned whatever type is asked for; the type is not compared.
    const auto held = m_resources.find(path.getHash());
    if (held != m_resources.end())
        return held->second;

    std::shared_ptr<Resource> resource = allocate(path, type);
    if (!resource)
        return nullptr;
    // Filed before open, so a request for the same path made while the file loads finds this
    // object instead of making a second one.
    m_resources[path.getHash()] = resource;
    resource->open(shared_from_this());
    return resource;
}

std::shared_ptr<Resource> ResourceManager::allocate(const Path& path, uint8_t type)
{
    const auto found = m_allocators.find(type);
    if (found == m_allocators.end() || !found->second) {
        defaultLog << LogLevel::Error << "Allocator count is 0 for type " << static_cast<int>(type) << LogEnd;
        return nullptr;
    }
    return found->second->allocate(path, shared_from_this());
}

std::shared_ptr<Resource> ResourceManager::getResourceByHash(uint32_t hash, int typeId)
{
    const uint8_t type = static_cast<uint8_t>(typeId);
    // Lookup order: a held resource, then a path from the resource list (made and opened under
    // that path), then the type's placeholder, else null.
    const auto held = m_resources.find(hash);
    if (held != m_resources.end())
        return held->second;
    const auto known = m_knownPaths.find(hash);
    if (known != m_knownPaths.end())
        return getResource(Path(known->second), type);
    if (m_placeholdersDefined && type < kEngineTypeCount && !m_placeholders[type].text().empty())
        return getResource(m_placeholders[type], type);
    defaultLog << LogLevel::Error
               << "There are no resource placeholders defined, while an undefined resource is requested!" << LogEnd;
    return nullptr;
}

bool ResourceManager::exists(const Path& path) const
{
    // True for a held resource even when its file is gone from disk.
    if (m_resources.count(path.getHash()))
        return true;
    return File(joinPaths(getRootPath(), path)).exists();
}

bool ResourceManager::isKnown(uint32_t hash) const
{
    return m_resources.count(hash) > 0 || m_knownPaths.count(hash) > 0;
}

Path ResourceManager::unhash(uint32_t hash) const
{
    const auto held = m_resources.find(hash);
    if (held != m_resources.end())
        return held->second->getPath();
    const auto known = m_knownPaths.find(hash);
    if (known != m_knownPaths.end())
        return Path(known->second);
    defaultLog << LogLevel::Warning << "Unhashing failed! " << static_cast<unsigned>(hash) << LogEnd;
    return Path();
}

void ResourceManager::addFileLoader(const std::shared_ptr<FileLoader>& loader, const std::string& name)
{
    // Keyed by the hash of the name, so a later loader under the same name replaces the earlier
    // one.
    m_loaders[hashText(name)] = loader;
}

std::shared_ptr<FileLoader> ResourceManager::getFileLoader(const std::string& name) const
{
    const auto found = m_loaders.find(hashText(name));
    return found == m_loaders.end() ? nullptr : found->second;
}

void ResourceManager::addAllocator(const std::shared_ptr<ResourceAllocator>& allocator, int type)
{
    // A later allocator for the same byte-sized id replaces the earlier one.
    m_allocators[static_cast<uint8_t>(type)] = allocator;
}

std::shared_ptr<ResourceAllocator> ResourceManager::getAllocator(int type) const
{
    const auto found = m_allocators.find(static_cast<uint8_t>(type));
    return found == m_allocators.end() ? nullptr : found->second;
}

Path ResourceManager::getRootPath() const
{
    return Path(m_rootText);
}

void ResourceManager::releaseAll()
{
    // The map is cleared before the check, so the logged count leaves out the map but includes the
    // local lock: a resource still held by one component logs 2.
    std::vector<std::weak_ptr<Resource>> held;
    held.reserve(m_resources.size());
    for (const auto& entry : m_resources)
        held.push_back(entry.second);
    m_resources.clear();
    for (const std::weak_ptr<Resource>& weak : held) {
        const std::shared_ptr<Resource> resource = weak.lock();
        if (!resource)
            continue;
        defaultLog << LogLevel::Error << "Resource still has " << static_cast<int>(resource.use_count())
                   << " references: " << joinPaths(getRootPath(), resource->getPath()).toString() << LogEnd;
    }
}

void ResourceManager::report() const
{
    std::ostringstream text;
    text << "Resource manager report:\n";
    for (const auto& entry : m_resources) {
        const Path full = joinPaths(getRootPath(), entry.second->getPath());
        const std::string fullText = full.toString();
        // Prints the map key (the hash of the relative path) beside a second hash taken of the
        // full path text.
        text << entry.first << ' ' << fullText << " manhash " << hashText(fullText)
             << ", loaded: " << (entry.second->isLoaded() ? 1 : 0) << '\n';
    }
    defaultLog << LogLevel::Info << text.str() << LogEnd;
}

std::vector<std::shared_ptr<Resource>> ResourceManager::getResourcesOfType(int type) const
{
    std::vector<std::shared_ptr<Resource>> result;
    for (const auto& entry : m_resources) {
        if (entry.second->getType() == type)
            result.push_back(entry.second);
    }
    return result;
}

float ResourceManager::getLoadedFraction() const
{
    int loaded = 0;
    for (const auto& entry : m_resources)
        loaded += entry.second->isLoaded() ? 1 : 0;
    // NaN when nothing is held; otherwise loaded over held, so 3 of 4 gives 0.75.
    if (m_resources.empty())
        return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(loaded) / static_cast<float>(m_resources.size());
}

void ResourceManager::addResource(const Path& path, const std::shared_ptr<Resource>& resource)
{
    // Every walk over the held resources dereferences them: an empty one is never filed.
    if (!resource)
        return;
    m_resources[path.getHash()] = resource;
}

std::shared_ptr<Resource> ResourceManager::createResource(const Path& path, int type,
                                                          const std::vector<uint8_t>& bytes)
{
    std::shared_ptr<Resource> resource = allocate(path, static_cast<uint8_t>(type));
    if (!resource)
        return resource;
    // The resource is marked loaded and given its bytes without being opened. No file is read,
    // setData clears the file time so reloads skip it, and any held resource under the same hash
    // is replaced.
    resource->setLoaded(true);
    resource->setData(bytes, shared_from_this());
    m_resources[path.getHash()] = resource;
    return resource;
}

void ResourceManager::readFile(Resource& resource)
{
    m_fileCache.get(resource);
}

void ResourceManager::reloadAll()
{
    // Over a copy: a kind's reader may request further resources while it reloads.
    std::vector<std::shared_ptr<Resource>> held;
    for (const auto& entry : m_resources)
        held.push_back(entry.second);
    // Each reload reads the file again only when its modification time moved forward.
    for (const std::shared_ptr<Resource>& resource : held)
        resource->reload();
}

void ResourceManager::loadPlaceholders()
{
    const Path file = getRootPath().joinText("placeholders.txt");
    // Without the file, placeholders stay undefined and empty-path requests give null.
    if (!File(file).exists())
        return;
    std::ifstream in(file.toString(), std::ios::binary);
    readPlaceholders(in);
}

void ResourceManager::readPlaceholders(std::istream& in)
{
    while (in) {
        // Skips lines that start with '#'. Each other line is 'type path': '15
        // textures/missing.tex' sets the placeholder for type 15.
        while (in.peek() == '#')
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        int type = 0;
        in >> type;
        // End of input right after the number ends the read.
        if (in.eof())
            break;
        if (in.fail()) {
            // Not a number: skip the line rather than read it again.
            in.clear();
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            if (in.eof())
                break;
            continue;
        }
        std::string rest;
        std::getline(in, rest);
        // Only lines ended by a newline are applied: getline on a last line without one sets eof
        // and the loop stops.
        if (in.eof())
            break;
        trim(rest);
        if (type < 0 || type >= kEngineTypeCount) {
            defaultLog << LogLevel::Warning << "Placeholder type out of range: " << type << LogEnd;
            continue;
        }
        if (!staysUnderRoot(rest)) {
            defaultLog << LogLevel::Warning << "Placeholder path leaves the data root: " << rest << LogEnd;
            continue;
        }
        m_placeholders[type] = Path(rest);
        defaultLog << LogLevel::Warning << "Setting placeholder " << rest << " " << resourceTypeName(type) << LogEnd;
    }
    // Set even when no line applied; each lookup still needs a non-empty path for its type.
    m_placeholdersDefined = true;
}

Path ResourceManager::getPlaceholder(int type) const
{
    if (type < 0 || type >= kEngineTypeCount)
        return Path();
    return m_placeholders[type];
}

void ResourceManager::loadResourceList()
{
    const Path file = getRootPath().joinText("/dat/resources/list.txt");
    if (!File(file).exists())
        return;
    std::ifstream in(file.toString(), std::ios::binary);
    readResourceList(in);
}

void ResourceManager::readResourceList(std::istream& in)
{
    std::string line;
    while (true) {
        // Every line is trimmed and added, including the one read when input ends. An unterminated
        // last line is therefore kept, and a trailing empty line is passed on as empty text.
        std::getline(in, line);
        trim(line);
        addPath(line);
        if (in.eof() || !in)
            break;
    }
}

void ResourceManager::addPath(const std::string& text)
{
    // The first text filed for a hash wins; a repeat or a colliding path is warned about and
    // dropped.
    if (!staysUnderRoot(text)) {
        defaultLog << LogLevel::Warning << "Listed path leaves the data root: " << text << LogEnd;
        return;
    }
    const uint32_t hash = hashText(text);
    if (m_knownPaths.count(hash)) {
        defaultLog << LogLevel::Warning << "Hash " << static_cast<unsigned>(hash) << " already exists: " << text
                   << LogEnd;
        return;
    }
    m_knownPaths[hash] = text;
}

void ResourceManager::writeResourceList(std::ostream& out) const
{
    // One 'type path' line per held resource, the form loadFromList reads back.
    for (const auto& entry : m_resources)
        out << entry.second->getType() << ' ' << entry.second->getPath().toString() << '\n';
}

void ResourceManager::loadFromList(std::istream& in)
{
    while (true) {
        int type = 0;
        std::string path;
        in >> type;
        // An unreadable type skips the rest of its line; at end of input the path read below fails
        // and ends the loop.
        if (in.fail() && !in.eof()) {
            in.clear();
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            continue;
        }
        in >> path;
        if (in.fail())
            break;
        if (!staysUnderRoot(path)) {
            defaultLog << LogLevel::Warning << "Listed path leaves the data root: " << path << LogEnd;
            continue;
        }
        // Each listed path is requested, so it is made, opened and read now.
        getResource(Path(path), type);
    }
}

void writeGroupNames(const Scene& scene, std::ostream& out)
{
    // One group name per line, in the map's key order.
    for (const auto& entry : scene.getGroupNameMap())
        out << entry.first << '\n';
}

void trimLeft(std::string& text)
{
    size_t i = 0;
    // The cast to unsigned char keeps isspace defined for bytes above 127.
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    text.erase(0, i);
}

void trimRight(std::string& text)
{
    size_t n = text.size();
    while (n > 0 && std::isspace(static_cast<unsigned char>(text[n - 1])))
        --n;
    text.erase(n);
}

void trim(std::string& text)
{
    trimRight(text);
    trimLeft(text);
}

} // namespace eng
