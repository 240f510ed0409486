#pragma once
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class File;

// The operating-system side of File: status, times, listing, directories, the user folder.
class FileIoImpl {
public:
    explicit FileIoImpl(File* file) : m_file(file) {}
    virtual ~FileIoImpl() = default;

    bool exists(const std::string& path) const;
    int64_t size(const std::string& path) const;
    uint64_t modificationTime(const std::string& path) const;

    enum class Opened { Yes, No, NotAFile };
    // One attempt at opening for binary input. The path is opened without waiting (a named pipe
    // without a writer would hold an ordinary open for good) and what it names is looked at on
    // the open descriptor: anything but a regular file is refused as NotAFile, and the stream
    // opens on the file that was looked at, never on what the path names by then.
    Opened openRead(std::ifstream& stream, const std::string& path, int attempt) const;
    // Opens for binary output, truncating; made when absent. Refused the same way, without
    // waiting for a reader and without touching what is there.
    Opened openWrite(std::ofstream& stream, const std::string& path) const;

    enum class EntryKind { Regular, Directory, CharacterDevice, Pipe, Unknown };
    struct Entry {
        std::string name;
        EntryKind kind;
    };
    // False when the path cannot be opened as a directory.
    static bool listDirectory(const std::string& path, std::vector<Entry>& entries);
    static bool makeDirectory(const std::string& path);
    static std::string userDataFolder();

    // Lets a test make open attempts fail: called before each attempt with the path and
    // the attempt number; answering false fails that attempt. Empty restores normal opening.
    using OpenFault = std::function<bool(const std::string& path, int attempt)>;
    static void setOpenFault(OpenFault fault);

private:
    File* m_file;
};

} // namespace eng
