#pragma once
// The operating-system side of the save file: a whole file replaced in one step.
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
    // ends the save at once (the temporary file stays, the old file is untouched). Empty
    // restores normal saving.
    using Interruption = std::function<bool(Stage)>;
    static void setInterruption(Interruption interruption);

    // Writes the bytes to path + ".tmp" in the same folder, flushes and syncs it, renames it
    // over the path and syncs the folder. Answers false, with an Error line naming the file,
    // when any step fails.
    static bool replace(const std::string& path, const void* data, size_t size);
    // Renames the file at path to the first of path + ".bad", ".bad2", ".bad3", ... that does
    // not exist yet (an existing file is never replaced) and answers the new path; empty, with
    // an Error line naming the file, when it could not be moved.
    static std::string setAside(const std::string& path);
};

} // namespace vo
