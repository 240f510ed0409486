/*
 * Checks each data file read through the resource manager against a build-time table of path
 * signatures, setting resourcesModified on a mismatch or an unknown path and leaving the loaded
 * bytes as they were read.
 */
#include "game/framework/CheckingFileLoader.h"

#include "engine/File.h"
#include "engine/Hash.h"
#include "engine/Log.h"
#include "engine/Path.h"
#include "game/framework/Globals.h"

namespace vo {

CheckingFileLoader::CheckingFileLoader(std::string dataRoot) : root(eng::Path(dataRoot).asDirectory().toString()) {}

bool CheckingFileLoader::expected(const std::string& path, uint32_t& value) const
{
    // The table names files under the root the program ships with; the same files under
    // another root (a test's, an installation's) are the same files.
    if (!path.empty() && path.compare(0, root.size(), root) != 0)
        return false;
    // The empty path matches the table's "" entry; any other path must lie under the root and be
    // longer than it, so the root alone is never looked up.
    const std::string relative = path.empty() ? std::string() : path.substr(root.size());
    if (!path.empty() && relative.empty())
        return false;
    for (size_t i = 0; i < kSignatureCount; ++i) {
        if (relative == kSignatures[i].path) {
            value = kSignatures[i].value;
            return true;
        }
    }
    return false;
}

void CheckingFileLoader::load(std::string& data, const eng::Path& path)
{
    const eng::File file(path);
    // The caller sizes data beforehand; an empty buffer reads nothing and is signed as empty.
    if (!data.empty())
        file.read(&data[0], 0, static_cast<int32_t>(data.size()));
    const uint32_t signature = eng::hashText(data);
    const std::string text = path.toString();
    uint32_t wanted = 0;
    if (expected(text, wanted) && wanted == signature)
        return;
    // Nothing here clears the flag again, so a single bad file disables uploads for the rest of
    // the run.
    resourcesModified = true;
    eng::logMessage(eng::LogLevel::Warning, "Signature check failed for " + text + ", enabling cheat mode.");
}

} // namespace vo
