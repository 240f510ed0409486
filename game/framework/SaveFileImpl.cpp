#include "game/framework/SaveFileImpl.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Log.h"

namespace vo {

namespace {

SaveFileImpl::Interruption s_interruption;

// Flags of a file made new: never through a link, never over something that is there.
constexpr int kNewFile = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

// Stands for "not a regular file" among the system's error numbers; handed on as EINVAL.
constexpr int kNotRegularFile = -1;

// Logs the failed step with the system's error text and hands the number on; answers false.
bool fail(const std::string& what, const std::string& path, int code, int* error)
{
    const std::string reason = code == kNotRegularFile ? "not a regular file" : std::strerror(code);
    eng::logMessage(eng::LogLevel::Error, "File " + what + " failed (" + reason + "): " + path);
    if (error)
        *error = code == kNotRegularFile ? EINVAL : code;
    return false;
}

bool goOn(SaveFileImpl::Stage stage)
{
    return !s_interruption || s_interruption(stage);
}

// Writes all of the bytes; 0, or the error number.
int writeAll(int fd, const char* bytes, size_t size)
{
    size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, bytes + written, size - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        written += static_cast<size_t>(n);
    }
    return 0;
}

// The folder of the path synced, so that a new name in it lasts; a folder that can not be synced
// only loses durability.
void syncFolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// The temporary file made new. An entry already at its name is removed as a name first: unlink
// never follows a link nor opens what it removes, and a folder is not removed. The descriptor,
// or -1 with the failure logged and handed on, and an entry that could not be removed named in
// `blocked`.
int openTemporary(const std::string& temp, int* error, std::string* blocked)
{
    int fd = ::open(temp.c_str(), kNewFile, 0644);
    if (fd < 0 && errno == EEXIST) {
        if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
            const int code = errno;
            if (blocked)
                *blocked = temp;
            fail("removal of what takes the temporary name", temp, code, error);
            return -1;
        }
        eng::logMessage(eng::LogLevel::Warning,
                        "A file's temporary name was taken, the entry there is removed: " + temp);
        fd = ::open(temp.c_str(), kNewFile, 0644);
    }
    if (fd < 0)
        fail("open", temp, errno, error);
    return fd;
}

// The bytes written to the temporary file of descriptor `fd`, which is synced and closed. On a
// failed step the file is removed; a save stopped by the test seam after the write (when
// `interruptible`) leaves it, with EINTR.
bool fillTemporary(int fd, const std::string& temp, const char* bytes, size_t size, bool interruptible, int* error)
{
    if (const int code = writeAll(fd, bytes, size); code != 0) {
        ::close(fd);
        ::unlink(temp.c_str());
        return fail("write", temp, code, error);
    }
    if (interruptible && !goOn(SaveFileImpl::Stage::Written)) {
        ::close(fd);
        if (error)
            *error = EINTR;
        return false;
    }
    if (::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return fail("sync", temp, code, error);
    }
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temp.c_str());
        return fail("close", temp, code, error);
    }
    return true;
}

// The bytes of the regular file at `from` copied into a new file at `to`, synced; 0, EEXIST
// when the name is taken, kNotRegularFile, or another error number (a half-made copy is
// removed). `from` is opened without waiting, so a named pipe there is refused, not read.
int copyToNew(const std::string& from, const std::string& to)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0)
        return errno;
    struct stat info {};
    const int kind = ::fstat(in, &info) != 0 ? errno : S_ISREG(info.st_mode) ? 0 : kNotRegularFile;
    if (kind != 0) {
        ::close(in);
        return kind;
    }
    const int out = ::open(to.c_str(), kNewFile, 0644);
    if (out < 0) {
        const int code = errno;
        ::close(in);
        return code;
    }
    int code = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            code = errno;
        if (n <= 0)
            break;
        if ((code = writeAll(out, buffer, static_cast<size_t>(n))) != 0)
            break;
    }
    if (code == 0 && ::fsync(out) != 0)
        code = errno;
    if (::close(out) != 0 && code == 0)
        code = errno;
    ::close(in);
    if (code != 0)
        ::unlink(to.c_str());
    return code;
}

// Offers path + ".bad", ".bad2", ".bad3", ... in turn to `claim`, which answers 0 when it took
// the name, EEXIST when the name is taken, or another error number. The name taken, or empty
// with the error number in `code`.
template <class Claim>
std::string claimFreeName(const std::string& path, Claim claim, int& code)
{
    constexpr int kMaxTries = 1000;
    for (int n = 1; n <= kMaxTries; ++n) {
        const std::string target = path + ".bad" + (n == 1 ? std::string() : std::to_string(n));
        code = claim(target);
        if (code == 0)
            return target;
        if (code != EEXIST)
            return std::string();
    }
    code = EEXIST;
    return std::string();
}

} // namespace

void SaveFileImpl::setInterruption(Interruption interruption)
{
    s_interruption = std::move(interruption);
}

bool SaveFileImpl::replace(const std::string& path, const void* data, size_t size, int* error, std::string* blocked)
{
    if (error)
        *error = 0;
    if (blocked)
        blocked->clear();
    const std::string temp = path + ".tmp";
    const int fd = openTemporary(temp, error, blocked);
    if (fd < 0 || !fillTemporary(fd, temp, static_cast<const char*>(data), size, true, error))
        return false;
    if (!goOn(Stage::Synced)) {
        if (error)
            *error = EINTR;
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int code = errno;
        ::unlink(temp.c_str());
        return fail("rename", path, code, error);
    }
    syncFolderOf(path);
    return true;
}

bool SaveFileImpl::tryWrite(const std::string& path, size_t size, int* error, std::string* blocked)
{
    if (error)
        *error = 0;
    if (blocked)
        blocked->clear();
    const std::string temp = path + ".tmp";
    const int fd = openTemporary(temp, error, blocked);
    const std::vector<char> zeros(size);
    if (fd < 0 || !fillTemporary(fd, temp, zeros.data(), zeros.size(), false, error))
        return false;
    ::unlink(temp.c_str());
    return true;
}

bool SaveFileImpl::isRegularFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string SaveFileImpl::setAside(const std::string& path, int* error)
{
    int code = 0;
    const std::string kept = claimFreeName(path, [&path](const std::string& target) {
        // The move itself refuses a name that is taken, so no file that appears meanwhile is
        // replaced; a file system without that kind of move is looked at first.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return 0;
        if (errno != EINVAL && errno != ENOSYS)
            return errno;
        struct stat info {};
        if (::lstat(target.c_str(), &info) == 0 || errno != ENOENT)
            return EEXIST;
        return ::rename(path.c_str(), target.c_str()) == 0 ? 0 : errno;
    }, code);
    if (kept.empty())
        fail("move aside", path, code, error);
    else if (error)
        *error = 0;
    return kept;
}

std::string SaveFileImpl::keepAside(const std::string& path, int* error)
{
    int code = 0;
    const std::string kept = claimFreeName(path, [&path](const std::string& target) {
        if (::link(path.c_str(), target.c_str()) == 0)
            return 0;
        const int linkError = errno;
        // No links on this file system (or none allowed to this file): the bytes are copied.
        if (linkError == EPERM || linkError == EOPNOTSUPP || linkError == EXDEV || linkError == EMLINK ||
            linkError == ENOSYS)
            return copyToNew(path, target);
        return linkError;
    }, code);
    if (kept.empty()) {
        fail("keep aside", path, code, error);
        return kept;
    }
    syncFolderOf(path);
    if (error)
        *error = 0;
    return kept;
}

bool SaveFileImpl::remove(const std::string& path)
{
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        return true;
    return fail("removal", path, errno, nullptr);
}

} // namespace vo
