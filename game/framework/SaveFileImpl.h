#pragma once
// The operating-system side of the save file: a whole file replaced in one step, and a file
// kept under a new name beside its place.
#include <cstddef>
#include <functional>
#include <string>

namespace vo {

class SaveFileImpl {
public:
    enum class Stage {
        Written, // the temporary file holds the bytes, not yet synced
        Synced,  // synced, not yet renamed over the old file
    };
    // Lets a test stop a save at a stage, as if the process were killed there: answering false
    // ends the save at once (the temporary file stays, the old file is untouched; the error
    // given back is EINTR). Empty restores normal saving.
    using Interruption = std::function<bool(Stage)>;
    static void setInterruption(Interruption interruption);

    // Writes the bytes to path + ".tmp" in the same folder, flushes and syncs it, renames it
    // over the path and syncs the folder. The temporary file is made new, never through a link:
    // an entry already at its name (the leftover of a stopped save, a link, a named pipe) is
    // removed as a name first, with a Warning naming it; one that can not be removed (a folder)
    // fails the save and, when `blocked` is given, is named there (empty otherwise).
    // Answers false, with an Error line naming the file, when any step fails; `error`, when
    // given, gets the system's error number of the failed step (0 when saved).
    static bool replace(const std::string& path, const void* data, size_t size, int* error = nullptr,
                        std::string* blocked = nullptr);
    // Whether `size` bytes could be saved at path now: the temporary file made as replace makes
    // it, filled, synced and removed again; the path itself is not touched. Answers as replace.
    static bool tryWrite(const std::string& path, size_t size, int* error = nullptr, std::string* blocked = nullptr);
    // Whether the path names a regular file (through a link): never opened, so a named pipe
    // there does not wait for a writer.
    static bool isRegularFile(const std::string& path);
    // Renames the file at path to the first of path + ".bad", ".bad2", ".bad3", ... that does
    // not exist yet (an existing file is never replaced) and answers the new path; empty, with
    // an Error line naming the file and the error number in `error`, when it could not be moved.
    static std::string setAside(const std::string& path, int* error = nullptr);
    // Gives the file at path a second name, the first free one of the same row, and leaves it in
    // place: a hard link, or a copy of its bytes where the file system has no links (only of a
    // regular file: anything else is refused, with EINVAL, without waiting on it). Nothing that
    // exists is replaced, and a later replace of the path leaves the kept bytes as they were.
    // The new path, or empty as for setAside.
    static std::string keepAside(const std::string& path, int* error = nullptr);
    // Takes the name away (a link itself, never what it leads to); false, with an Error line, when
    // a name that is there could not be removed.
    static bool remove(const std::string& path);
};

} // namespace vo
