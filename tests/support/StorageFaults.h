#pragma once
// Storage that fails for real, the way it fails for a player: the process acting as an ordinary
// user (tests run as root, whom a read-only folder does not stop), and a small file system over a
// folder, so that writing there runs out of space.
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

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

} // namespace testenv
