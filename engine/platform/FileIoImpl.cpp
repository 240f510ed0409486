#include "engine/platform/FileIoImpl.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace eng {

namespace {

FileIoImpl::OpenFault& openFault()
{
    static FileIoImpl::OpenFault fault;
    return fault;
}

// Seconds between 1601-01-01 and 1970-01-01.
constexpr uint64_t kEpochDifference = 11644473600ull;

FileIoImpl::EntryKind kindOf(const std::string& dir, const dirent* entry)
{
    unsigned char type = entry->d_type;
    if (type == DT_UNKNOWN) {
        struct stat st;
        const std::string full = dir + "/" + entry->d_name;
        if (lstat(full.c_str(), &st) != 0)
            return FileIoImpl::EntryKind::Unknown;
        if (S_ISDIR(st.st_mode)) type = DT_DIR;
        else if (S_ISCHR(st.st_mode)) type = DT_CHR;
        else if (S_ISFIFO(st.st_mode)) type = DT_FIFO;
        else type = DT_REG;
    }
    switch (type) {
    case DT_DIR: return FileIoImpl::EntryKind::Directory;
    case DT_CHR: return FileIoImpl::EntryKind::CharacterDevice;
    case DT_FIFO: return FileIoImpl::EntryKind::Pipe;
    default: return FileIoImpl::EntryKind::Regular;
    }
}

// Opens the stream on the regular file at the path. The descriptor is opened without waiting
// and checked; the stream then opens on that descriptor's file through /proc, so a file put in
// the path's place meanwhile is never opened (only a system without /proc opens the path again).
template <class Stream>
FileIoImpl::Opened openRegular(Stream& stream, const std::string& path, int flags, std::ios::openmode mode)
{
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A pipe without a reader refuses a writer that will not wait; a folder refuses writing.
        const bool notAFile = errno == ENXIO || errno == EISDIR;
        stream.setstate(std::ios::failbit);
        return notAFile ? FileIoImpl::Opened::NotAFile : FileIoImpl::Opened::No;
    }
    struct stat st;
    const bool looked = fstat(fd, &st) == 0;
    if (!looked || !S_ISREG(st.st_mode)) {
        ::close(fd);
        stream.setstate(std::ios::failbit);
        return looked ? FileIoImpl::Opened::NotAFile : FileIoImpl::Opened::No;
    }
    stream.open("/proc/self/fd/" + std::to_string(fd), mode);
    if (!stream.is_open() && ::access("/proc/self/fd", F_OK) != 0)
        stream.open(path, mode);
    ::close(fd);
    if (!stream.is_open()) {
        stream.setstate(std::ios::failbit);
        return FileIoImpl::Opened::No;
    }
    stream.clear();
    return FileIoImpl::Opened::Yes;
}

} // namespace

void FileIoImpl::setOpenFault(OpenFault fault)
{
    openFault() = std::move(fault);
}

bool FileIoImpl::exists(const std::string& path) const
{
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0;
}

int64_t FileIoImpl::size(const std::string& path) const
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return 0;
    return static_cast<int64_t>(st.st_size);
}

uint64_t FileIoImpl::modificationTime(const std::string& path) const
{
    // Non-blocking: a named pipe without a writer would otherwise hold the open forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return 0;
    struct stat st;
    const bool ok = fstat(fd, &st) == 0;
    ::close(fd);
    if (!ok || st.st_mtim.tv_sec < -static_cast<int64_t>(kEpochDifference))
        return 0;
    const uint64_t seconds = static_cast<uint64_t>(st.st_mtim.tv_sec + static_cast<int64_t>(kEpochDifference));
    return seconds * 10000000ull + static_cast<uint64_t>(st.st_mtim.tv_nsec) / 100u;
}

FileIoImpl::Opened FileIoImpl::openRead(std::ifstream& stream, const std::string& path, int attempt) const
{
    if (stream.is_open())
        stream.close();
    if (openFault() && !openFault()(path, attempt)) {
        stream.setstate(std::ios::failbit);
        return Opened::No;
    }
    return openRegular(stream, path, O_RDONLY, std::ios::in | std::ios::binary);
}

FileIoImpl::Opened FileIoImpl::openWrite(std::ofstream& stream, const std::string& path) const
{
    if (stream.is_open())
        stream.close();
    return openRegular(stream, path, O_WRONLY | O_CREAT, std::ios::out | std::ios::binary | std::ios::trunc);
}

bool FileIoImpl::listDirectory(const std::string& path, std::vector<Entry>& entries)
{
    if (path.empty())
        return false;
    DIR* dir = opendir(path.c_str());
    if (!dir)
        return false;
    while (const dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        // A backslash separates folders in every path of the engine, so a name holding one
        // cannot be named by a path (listing it would point at another file, or back at this
        // folder): it is reported like a name that could not be converted.
        if (name.find('\\') != std::string::npos)
            entries.push_back(Entry{"?", EntryKind::Unknown});
        else
            entries.push_back(Entry{name, kindOf(path, e)});
    }
    closedir(dir);
    return true;
}

bool FileIoImpl::makeDirectory(const std::string& path)
{
    return !path.empty() && mkdir(path.c_str(), 0755) == 0;
}

std::string FileIoImpl::userDataFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] != 0)
        return std::string(home) + "/.local/share";
    return ".";
}

} // namespace eng
