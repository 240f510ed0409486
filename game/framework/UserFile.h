#pragma once
// A text file of the per-user folder that the game reads and rewrites whole ("input0.txt",
// "leaderboards.txt"). It is read without ever waiting on something that is not a regular file,
// written like the save (a temporary file, synced, renamed over it) and only when what it holds
// changes, and, when a rewrite would lose something the player's file held, kept beside it first
// as it was ("<name>.bad", then ".bad2", ...) by a second name: the file itself stays in place
// until its replacement is written.
#include <cstddef>
#include <fstream>
#include <string>

namespace vo {

class UserFile {
public:
    explicit UserFile(std::string path) : m_path(std::move(path)) {}

    const std::string& path() const { return m_path; }

    enum class Found {
        Missing,
        Opened,
        // There, but it does not open as a file (a named pipe, a folder, ...); the engine has
        // said so naming it. The next write keeps it aside.
        Unreadable,
    };
    // Opens the file for reading.
    Found open(std::ifstream& in);
    // At most `limit` bytes from the start of the file into `text`.
    Found read(std::string& text, size_t limit);

    // The next write first keeps the file, as it is then, beside it.
    void keepAsideBeforeNextWrite() { m_keepAside = true; }

    // Replaces the file with the text, unless it holds exactly that already; the folder and any
    // folder above it are made when missing. When the file is to be kept aside and that fails, it
    // is left as it is and nothing is written. False when the text could not be written; the
    // player's file is then as it was (its copy aside taken away again), and is kept aside at
    // the next write.
    bool write(const std::string& text);

private:
    std::string m_path;
    bool m_keepAside = false;
};

} // namespace vo
