/*
 * Loads a resource's file into memory and hands it to the resource. FileCache::get makes a
 * CachedFile, whose load marks the resource not loaded and passes it to CachedFileIoImpl::load.
 * That method reads the bytes through the manager's file loader or straight from disk, unpacks
 * packed data within the cache's limit, and stores the result in the CachedFile's ByteStream. It
 * then calls the resource's onLoaded, which reads through contents, takeContents, peek or
 * peekWord.
 */
#include "engine/resources/FileCache.h"

#include <algorithm>

#include "engine/File.h"
#include "engine/Hash.h"
#include "engine/Log.h"
#include "engine/resources/PackedFile.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceManager.h"

namespace eng {

// ---- CachedFile ----

CachedFile::CachedFile(uint32_t key, const Path& path)
    : m_impl(new CachedFileIoImpl(this)), m_key(key), m_pathText(path.toString())
{
}

CachedFile::~CachedFile()
{
    // m_impl is a raw pointer owned by this object.
    delete m_impl;
}

std::string CachedFile::contents()
{
    const std::string& all = m_data.bytes();
    // Returns the bytes from the read position on. The position then goes back to the start, so
    // the next read sees the whole file again.
    std::string rest = all.substr(std::min(m_data.position(), all.size()));
    m_data.clear();
    m_data.seekg(0);
    return rest;
}

std::string CachedFile::takeContents()
{
    // Bytes the resource already read are dropped. With 10 bytes and the position at 4, the 6
    // remaining bytes are returned, and the cached file is left empty with size 0.
    const size_t from = m_data.position();
    std::string all = m_data.takeBytes();
    m_size = 0;
    if (from > 0)
        all.erase(0, std::min(from, all.size()));
    return all;
}

bool CachedFile::peek(char* buffer, int count)
{
    // count is checked against the whole size, not against what is left after the position. A read
    // that gets fewer bytes answers false.
    if (count < 0 || count > m_size || !buffer)
        return false;
    m_data.clear();
    // Flags are cleared first because tellg answers -1 on a failed stream.
    const std::streampos at = m_data.tellg();
    m_data.read(buffer, count);
    const bool complete = m_data.gcount() == count;
    // A short read sets fail, which would make seekg fail. Clearing first lets the position be
    // restored.
    m_data.clear();
    m_data.seekg(at);
    return complete;
}

std::string CachedFile::peekWord()
{
    m_data.clear();
    const std::streampos at = m_data.tellg();
    std::string word;
    // Extraction skips leading whitespace and stops at the next whitespace. An empty word means
    // only whitespace or nothing remained.
    m_data >> word;
    m_data.clear();
    m_data.seekg(at);
    return word;
}

void CachedFile::load(Resource& resource)
{
    m_resource = &resource;
    // The resource stays not loaded until the read in CachedFileIoImpl::load sets it.
    resource.setLoaded(false);
    m_impl->load(resource);
}

void CachedFile::setResourceLoaded()
{
    if (m_resource)
        m_resource->setLoaded(true);
}

void CachedFile::setData(std::string bytes)
{
    m_size = static_cast<int>(bytes.size());
    m_data.setBytes(std::move(bytes));
}

// ---- CachedFileIoImpl ----

void CachedFileIoImpl::load(Resource& resource)
{
    const std::shared_ptr<ResourceManager> manager = resource.getManager();
    m_path = resource.getFullPath().normalized();
    const File file(m_path);
    const bool exists = file.exists();
    const bool opened = file.openRead(m_stream);
    // The CachedFile's size stays 0 until setData stores the final bytes.
    m_file->m_size = 0;

    m_size = file.size();
    m_read = true;

    const std::string pathText = m_path.toString();
    std::string bytes;
    if (exists && !opened) {
        // Present but unreadable: the reader gets no data rather than zero bytes standing
        // in for the file.
        defaultLog << LogLevel::Error << "File could not be read: " << pathText << LogEnd;
        m_file->m_failed = true;
    } else if (exists) {
        resource.setLoaded(true);
        // The buffer is first sized to the file's size, and the loader may then shrink or grow it.
        bytes.assign(static_cast<size_t>(std::max(m_size, 0)), '\0');
        const std::shared_ptr<FileLoader> loader = manager ? manager->getFileLoader() : nullptr;
        if (loader) {
            loader->load(bytes, m_path);
            // Fewer bytes than the file holds are kept with a Warning. More are cut down to the
            // file's size.
            if (bytes.size() < static_cast<size_t>(m_size)) {
                defaultLog << LogLevel::Warning << "File loader delivered " << std::to_string(bytes.size())
                           << " of " << m_size << " bytes: " << pathText << LogEnd;
            } else if (bytes.size() > static_cast<size_t>(m_size)) {
                bytes.resize(static_cast<size_t>(m_size));
            }
        } else if (!bytes.empty()) {
            m_stream.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
            const std::streamsize got = m_stream.gcount();
            if (got < static_cast<std::streamsize>(bytes.size())) {
                defaultLog << LogLevel::Error << "File could not be read: " << pathText << LogEnd;
                bytes.clear();
                m_file->m_failed = true;
                // A short direct read discards everything it read. The resource gets empty data
                // and is marked failed and not loaded.
                resource.setLoaded(false);
            }
        }
    } else {
        // Missing: the resource still ends loaded, over empty data. A registered loader is
        // still asked (it sees every file the engine wants), but the file's size is 0, so
        // nothing it answers is used.
        resource.setLoaded(true);
        const std::shared_ptr<FileLoader> loader = manager ? manager->getFileLoader() : nullptr;
        if (loader) {
            loader->load(bytes, m_path);
            bytes.clear();
        }
    }

    // The bytes are moved on, never copied: a large file is held once while it is read.
    if (isPacked(bytes)) {
        const uint32_t limit = m_file->m_limit;
        std::string unpacked = decompress(bytes, pathText, limit);
        // Swapping with an empty string frees the packed bytes' memory at once, where clear alone
        // could keep its capacity.
        std::string().swap(bytes);
        m_file->setData(std::move(unpacked));
    } else {
        m_file->setData(std::move(bytes));
    }

    // Called in every case, including after a failed read, with whatever data was stored.
    resource.onLoaded(*m_file);
}

// ---- FileCache ----

FileCache::FileCache() : m_impl(new FileCacheIoImpl(this)), m_unpackLimit(PackedFormat::kMaxUnpackedSize) {}

FileCache::~FileCache()
{
    m_entries.clear();
    delete m_impl;
}

void FileCache::get(Resource& resource)
{
    const uint32_t key = resource.getHash();
    // An earlier entry under this hash is dropped, so each load starts from a fresh CachedFile.
    m_entries.erase(key);
    std::shared_ptr<CachedFile> file = std::make_shared<CachedFile>(key, resource.getFullPath());
    file->m_limit = m_unpackLimit;
    m_entries[key] = file;
    file->load(resource);
    // The entry lives only while load runs. Afterwards the CachedFile is released once nothing
    // else holds it.
    m_entries.erase(key);
    file.reset();
}

} // namespace eng
