#pragma once
// Storage that fails for real, the way it fails for a player: the process acting as an ordinary
// user (tests run as root, whom a read-only folder does not stop), a small file system over a
// folder, so that writing there runs out of space, and a named pipe where a file is expected.
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "support/TestEnv.h"

namespace testenv {

// While alive the process acts as the ordinary user "nobody" when it runs as root (an ordinary
// user already is one): its effective user, group and supplementary groups are changed for every
// thread (the C library changes them all) and given back at the end or by restore().
class AsOrdinaryUser {
public:
    static constexpr uid_t kNobody = 65534;

    AsOrdinaryUser()
    {
        if (::geteuid() != 0)
            return;
        m_wasRoot = true;
        const int count = ::getgroups(0, nullptr);
        m_groups.resize(static_cast<size_t>(count > 0 ? count : 0));
        if (count > 0)
            ::getgroups(count, m_groups.data());
        if (::setgroups(0, nullptr) != 0 || ::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0) {
            m_failure = std::strerror(errno);
            restore();
        }
    }
    ~AsOrdinaryUser() { restore(); }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

    // Why the process could not become an ordinary user; empty when it acts as one.
    const std::string& failure() const { return m_failure; }

    // Root again, when the process was root.
    void restore()
    {
        if (!m_wasRoot || ::seteuid(0) != 0)
            return;
        ::setegid(0);
        ::setgroups(m_groups.size(), m_groups.data());
    }

private:
    std::vector<gid_t> m_groups;
    std::string m_failure;
    bool m_wasRoot = false;
};

// A folder that an ordinary user can read but not write, under a temporary folder that it can
// pass through (a temporary folder is made for its owner alone); made when missing.
inline void makeReadOnlyFolder(const std::string& temporaryRoot, const std::string& folder)
{
    ::chmod(temporaryRoot.c_str(), 0755);
    std::string path;
    for (size_t at = 1; at != std::string::npos; at = folder.find('/', at + 1)) {
        path = folder.substr(0, at);
        ::mkdir(path.c_str(), 0755);
    }
    ::mkdir(folder.c_str(), 0755);
    ::chmod(folder.c_str(), 0555);
}

// The folder made when missing, writable by its owner again and emptied: a fresh start for each
// case of a table.
inline void makeEmptyFolder(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
}

// A file system of `bytes` (tmpfs) over the folder, for the calling thread alone, in a mount
// namespace of its own: writing there runs out of space. It needs the right to mount
// (CAP_SYS_ADMIN); failure() says why it is not there. Taken away at the end.
class SmallFileSystem {
public:
    SmallFileSystem(const std::string& folder, size_t bytes)
    {
        const std::string options = "size=" + std::to_string(bytes);
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
            m_failure = std::string("mounting a small file system: ") + std::strerror(errno);
            return;
        }
        m_folder = folder;
    }
    ~SmallFileSystem()
    {
        if (!m_folder.empty())
            ::umount2(m_folder.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    const std::string& failure() const { return m_failure; }

private:
    std::string m_folder;
    std::string m_failure;
};

// A named pipe made where the game expects a file. Opening it to read waits for a writer, and
// to write for a reader, so a call that opens it the blocking way would hang its test:
// finishesWithin runs the call on a thread of its own and, when it has not returned in time,
// opens and closes the pipe's other end until it does, so that the test fails instead.
class NamedPipe {
public:
    explicit NamedPipe(std::string path, mode_t mode = 0644) : m_path(std::move(path))
    {
        if (::mkfifo(m_path.c_str(), mode) != 0 || ::chmod(m_path.c_str(), mode) != 0)
            m_failure = "mkfifo " + m_path + ": " + std::strerror(errno);
    }
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    const std::string& path() const { return m_path; }
    // Why the pipe could not be made; empty when it was.
    const std::string& failure() const { return m_failure; }

    // Whether `call` returned within `limit`. When it did not, `beforeRelease` runs (to regain
    // the right to open the pipe, say) and the call is released; it has returned when this
    // answers. A writer released this way meets a closed pipe, which is then no signal.
    bool finishesWithin(std::chrono::milliseconds limit, const std::function<void()>& call,
                        const std::function<void()>& beforeRelease = nullptr) const
    {
        std::packaged_task<void()> task(call);
        std::future<void> returned = task.get_future();
        std::thread runner(std::move(task));
        const bool inTime = returned.wait_for(limit) == std::future_status::ready;
        if (!inTime) {
            if (beforeRelease)
                beforeRelease();
            ::signal(SIGPIPE, SIG_IGN);
            int tries = 0;
            do {
                const int other = ::open(m_path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
                if (other >= 0)
                    ::close(other);
                // Blocked on something this can not release: ended rather than left hanging.
                if (++tries > 1000) {
                    std::fprintf(stderr, "still blocked after releasing the named pipe %s\n", m_path.c_str());
                    std::abort();
                }
            } while (returned.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready);
        }
        runner.join();
        return inTime;
    }

private:
    std::string m_path;
    std::string m_failure;
};

// What is at the path, looked at without opening it: "file", "named pipe", "missing" or "other".
inline std::string fileKind(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return "missing";
    return S_ISREG(st.st_mode) ? "file" : S_ISFIFO(st.st_mode) ? "named pipe" : "other";
}

// The bytes of the regular file at the path; empty for anything else, which is never opened.
inline std::string readRegularFile(const std::string& path)
{
    return fileKind(path) == "file" ? readFile(path) : std::string();
}

} // namespace testenv
