#include "game/framework/SaveFileImpl.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Log.h"

namespace vo {

namespace {

SaveFileImpl::Interruption s_interruption;

bool fail(const std::string& what, const std::string& path)
{
    eng::logMessage(eng::LogLevel::Error, "Save file " + what + " failed (" + std::strerror(errno) + "): " + path);
    return false;
}

bool goOn(SaveFileImpl::Stage stage)
{
    return !s_interruption || s_interruption(stage);
}

} // namespace

void SaveFileImpl::setInterruption(Interruption interruption)
{
    s_interruption = std::move(interruption);
}

bool SaveFileImpl::replace(const std::string& path, const void* data, size_t size)
{
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail("open", temp);
    const char* bytes = static_cast<const char*>(data);
    size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, bytes + written, size - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fail("write", temp);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        written += static_cast<size_t>(n);
    }
    if (!goOn(Stage::Written)) {
        ::close(fd);
        return false;
    }
    if (::fsync(fd) != 0) {
        fail("sync", temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        return fail("close", temp);
    }
    if (!goOn(Stage::Synced))
        return false;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        fail("rename", path);
        ::unlink(temp.c_str());
        return false;
    }
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        // The rename is done; a folder that cannot be synced only loses durability.
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::string SaveFileImpl::setAside(const std::string& path)
{
    constexpr int kMaxTries = 1000;
    for (int n = 1; n <= kMaxTries; ++n) {
        const std::string target = path + ".bad" + (n == 1 ? std::string() : std::to_string(n));
        // The move itself refuses a name that is taken, so no file that appears meanwhile is
        // replaced; a file system without that kind of move is looked at first.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return target;
        if (errno == EEXIST)
            continue;
        if (errno != EINVAL && errno != ENOSYS) {
            fail("move aside", path);
            return std::string();
        }
        struct stat info {};
        if (::lstat(target.c_str(), &info) == 0 || errno != ENOENT)
            continue;
        if (::rename(path.c_str(), target.c_str()) != 0) {
            fail("move aside", path);
            return std::string();
        }
        return target;
    }
    errno = EEXIST;
    fail("move aside", path);
    return std::string();
}

} // namespace vo
