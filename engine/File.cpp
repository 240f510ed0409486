/*
 * Wraps one path with a platform file-I/O object that makes the real existence, size, time, open
 * and listing calls, always on the path's normal string. Reads go through openRead, which checks
 * that the file exists and then retries before giving up. Listing appends a marker for each
 * entry's kind to its name. Recursive listing descends into the entries whose Path reports a
 * directory.
 */
#include "engine/File.h"

#include <iterator>

#include "engine/Log.h"
#include "engine/platform/FileIoImpl.h"

namespace eng {

namespace {
// Maps an entry kind to the marker appended to its name: a double quote for unknown kinds, and
// nothing for regular files or any other kind.
const char* suffixOf(FileIoImpl::EntryKind kind)
{
    switch (kind) {
    case FileIoImpl::EntryKind::Directory: return "/";
    case FileIoImpl::EntryKind::CharacterDevice: return "#";
    case FileIoImpl::EntryKind::Pipe: return "=";
    case FileIoImpl::EntryKind::Unknown: return "\"";
    default: return "";
    }
}
} // namespace

File::File(const Path& path)
    : m_path(path), m_impl(new FileIoImpl(this)), m_listing(new FileListing(this))
{
}

File::~File()
{
    // Both helpers are owned here and hold a back pointer to this File, so neither may outlive it.
    delete m_listing;
    delete m_impl;
}

bool File::exists() const
{
    return m_impl->exists(m_path.toString());
}

int32_t File::size() const
{
    const std::string normal = m_path.toString();
    if (!exists()) {
        logMessage(LogLevel::Error, "Tried to get file size, but file was not found: " + normal);
        return 0;
    }
    const int64_t n = m_impl->size(normal);
    // Sizes above INT32_MAX are clamped to it, so a 3 GiB file reports 2147483647.
    return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
}

uint64_t File::modificationTime() const
{
    return m_impl->modificationTime(m_path.toString());
}

bool File::openRead(std::ifstream& stream) const
{
    const std::string normal = m_path.toString();
    if (!exists()) {
        logMessage(LogLevel::Error, "Tried to open file for read, but file was not found: " + normal);
        return false;
    }
    for (int attempt = 0; attempt < 50; ++attempt) {
        const FileIoImpl::Opened opened = m_impl->openRead(stream, normal, attempt);
        // Try 0 is silent, and tries 1 to 49 each log a Warning, including a try that succeeds. A
        // file that never opens therefore gives 49 Warnings and one Error.
        if (attempt >= 1)
            logMessage(LogLevel::Warning, "File open, try " + std::to_string(attempt) + "...");
        if (opened == FileIoImpl::Opened::Yes)
            return true;
        // Not a file that is busy for a moment: trying again would give the same answer.
        if (opened == FileIoImpl::Opened::NotAFile) {
            logMessage(LogLevel::Warning, "Tried to open file for read, but it is not a regular file: " + normal);
            return false;
        }
    }
    logMessage(LogLevel::Error, "File didn't open: " + normal);
    return false;
}

bool File::openWrite(std::ofstream& stream) const
{
    return m_impl->openWrite(stream, m_path.toString()) == FileIoImpl::Opened::Yes;
}

int32_t File::read(char* buffer, int32_t offset, int32_t count) const
{
    std::ifstream in;
    // The file is opened, with its logging, before the arguments are checked, so a null buffer or
    // a bad range still opens the file before returning 0.
    if (!openRead(in) || !buffer || offset < 0 || count <= 0)
        return 0;
    in.seekg(offset, std::ios::beg);
    in.read(buffer, count);
    // gcount is below count when the read runs past the end: offset 90 and count 20 on a 100-byte
    // file gives 10.
    return static_cast<int32_t>(in.gcount());
}

std::string File::readAll() const
{
    std::ifstream in;
    if (!openRead(in))
        return std::string();
    // Copies byte for byte up to the end of the stream; openRead opens in binary mode, so no
    // newline translation happens.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<Path> FileListing::list() const
{
    std::vector<Path> result;
    std::vector<FileIoImpl::Entry> entries;
    if (!FileIoImpl::listDirectory(m_file->path().toString(), entries))
        return result;
    for (const FileIoImpl::Entry& e : entries)
        result.push_back(m_file->path().joinString(e.name + suffixOf(e.kind)));
    return result;
}

std::vector<Path> File::list() const
{
    return m_listing->list();
}

std::vector<Path> File::listRecursive() const
{
    std::vector<Path> result = list();
    // Only the first-level entries are scanned. The deeper results appended below are not visited
    // again, because each recursive call has already covered its own subtree.
    const size_t top = result.size();
    for (size_t i = 0; i < top; ++i) {
        if (!result[i].isDirectory())
            continue;
        const Path sub = result[i];
        std::vector<Path> inner = File(sub).listRecursive();
        result.insert(result.end(), inner.begin(), inner.end());
    }
    return result;
}

int File::createDirectory(const Path& path)
{
    // The path is put into directory form first, so a path given without a trailing separator
    // still names the directory.
    return FileIoImpl::makeDirectory(path.asDirectory().toString()) ? 0 : 2;
}

Path File::userDirectory(const std::string& name)
{
    // Passing the platform folder through Path normalises it before the name is appended.
    const std::string base = Path(FileIoImpl::userDataFolder()).toString();
    return Path(base + "/" + name).asDirectory();
}

} // namespace eng
