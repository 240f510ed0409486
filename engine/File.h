#pragma once
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Path.h"

namespace eng {

class File;
class FileIoImpl;

class FileListing {
public:
    explicit FileListing(File* file) : m_file(file) {}
    std::vector<Path> list() const;

private:
    File* m_file;
};

// One file or directory on disk. Every operation works on the normal form of the path.
class File {
public:
    explicit File(const Path& path);
    virtual ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    const Path& path() const { return m_path; }

    bool exists() const;
    // Size in bytes; 0 and an Error line when the file is missing.
    int32_t size() const;
    // Last write in 100 ns intervals since 1601-01-01 UTC; 0 when the file cannot be opened.
    uint64_t modificationTime() const;

    // Binary input; up to 50 attempts, each retry logged as a Warning. What is not a regular
    // file (a named pipe, a device, a folder) is refused at once, with one Warning, and is never
    // waited on.
    bool openRead(std::ifstream& stream) const;
    // Binary output, truncating; answers whether the file opened. What is not a regular file is
    // refused without waiting and left as it is.
    bool openWrite(std::ofstream& stream) const;
    // Reads count bytes from offset into the buffer; leaves it untouched when the file does
    // not open. Answers the number of bytes read.
    int32_t read(char* buffer, int32_t offset, int32_t count) const;
    std::string readAll() const;

    // Entries in the platform's order, with "/" after directories, "#" after character
    // devices and "=" after named pipes.
    std::vector<Path> list() const;
    // The entries, then each subdirectory's own recursive listing in entry order.
    std::vector<Path> listRecursive() const;

    // 0 when the directory was created, 2 otherwise (also when it exists).
    static int createDirectory(const Path& path);
    // The per-user data folder ($XDG_DATA_HOME, else $HOME/.local/share) + "/" + name + "/".
    static Path userDirectory(const std::string& name);

private:
    Path m_path;
    FileIoImpl* m_impl;
    FileListing* m_listing;
};

} // namespace eng
