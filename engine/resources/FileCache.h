#pragma once
#include <cstdint>
#include <fstream>
#include <list>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "engine/Path.h"
#include "engine/resources/ByteStream.h"
#include "engine/resources/PackedFile.h"

namespace eng {

class CachedFile;
class FileCache;
class Resource;

// Reads a whole file into a byte string. A program registers one with the resource manager
// under the empty name to replace the plain read of every file (the game checks each data
// file's bytes this way).
class FileLoader {
public:
    virtual ~FileLoader() = default;
    // On entry `bytes` holds as many zero bytes as the file is long; the loader replaces them
    // with the file's bytes. `path` is the normal form of the file's full path.
    virtual void load(std::string& bytes, const Path& path) = 0;
};

class FileCacheIoImpl {
public:
    explicit FileCacheIoImpl(FileCache* cache) : m_cache(cache) {}
    virtual ~FileCacheIoImpl() = default;

    FileCache* cache() const { return m_cache; }
    bool ready() const { return m_ready; }

private:
    FileCache* m_cache;
    std::list<std::string> m_pending;
    std::map<uint32_t, std::string> m_names;
    bool m_ready = true;
};

class CachedFileIoImpl {
public:
    explicit CachedFileIoImpl(CachedFile* file) : m_file(file) {}
    virtual ~CachedFileIoImpl() = default;

    // Fills the cached file with the resource's file: read whole (through the registered
    // file loader when there is one), unpacked when packed, then handed to the resource.
    void load(Resource& resource);

private:
    CachedFile* m_file;
    std::ifstream m_stream;
    bool m_read = false;
    int m_size = 0;
    Path m_path;
};

// One file's bytes in memory while its resource parses them.
class CachedFile {
public:
    CachedFile(uint32_t key, const Path& path);
    virtual ~CachedFile();
    CachedFile(const CachedFile&) = delete;
    CachedFile& operator=(const CachedFile&) = delete;

    // The data, for a resource's parser.
    std::istream& stream() { return m_data; }
    // Every byte from the current read position to the end; the position goes back to the
    // start afterwards.
    std::string contents();
    // Every byte from the current read position to the end, handed over: the file is empty
    // afterwards. From the start the bytes are moved, not copied, so a reader that keeps the
    // whole file holds it once.
    std::string takeContents();
    // Copies count bytes at the read position into the buffer without moving the position;
    // false when count exceeds the size or fewer bytes remain.
    bool peek(char* buffer, int count);
    // The next whitespace-delimited word, without moving the read position.
    std::string peekWord();

    // Sets the resource, clears its loaded flag and fills this file from disk.
    void load(Resource& resource);
    void setResourceLoaded();

    // Replaces the data with the given bytes, read position at the start.
    void setData(std::string bytes);

    Resource* resource() const { return m_resource; }
    uint32_t key() const { return m_key; }
    int size() const { return m_size; }
    const std::string& pathText() const { return m_pathText; }
    // True when the file exists but could not be read; the data is then empty and the
    // resource is not counted as loaded.
    bool failed() const { return m_failed; }

private:
    friend class CachedFileIoImpl;
    friend class FileCache;

    Resource* m_resource = nullptr;
    CachedFileIoImpl* m_impl;
    uint32_t m_key;
    ByteStream m_data;
    int m_size = 0;
    std::string m_pathText;
    bool m_failed = false;
    uint32_t m_limit = PackedFormat::kMaxUnpackedSize; // set by the cache that loads it
};

// Reads resources' files whole and has the resources parse them. Keeps nothing between
// loads: an entry lives only while its file is read and parsed.
class FileCache {
public:
    FileCache();
    virtual ~FileCache();
    FileCache(const FileCache&) = delete;
    FileCache& operator=(const FileCache&) = delete;

    // Loads the resource's file and has the resource parse it.
    void get(Resource& resource);

    size_t entryCount() const { return m_entries.size(); }

    // Largest unpacked size taken from a packed file's header; the format's ceiling unless
    // lowered (a fuzz run keeps each input quick this way).
    void setUnpackLimit(uint32_t limit) { m_unpackLimit = limit; }
    uint32_t unpackLimit() const { return m_unpackLimit; }

private:
    FileCacheIoImpl* m_impl;
    std::map<uint32_t, std::shared_ptr<CachedFile>> m_entries;
    uint32_t m_unpackLimit;
};

} // namespace eng
