// The data-file signature check with arbitrary input. The first byte picks how the file cache
// sized the data (the file's length, or some bytes more or fewer, as when a file changes
// between the cache's look and the read) and whether the file lies at a path the table knows;
// the next bytes are a path text asked of the table, the rest is the file. The loader never
// changes the data's size, delivers the file's bytes as far as both reach and zeros past the
// file, and marks the data modified for any path the table lacks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzDataRoot.h"
#include "engine/Path.h"
#include "game/framework/CheckingFileLoader.h"
#include "game/framework/Globals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzzenv::DataRoot& root = fuzzenv::quietDataRoot("res");
    if (size < 2)
        return 0;
    const uint8_t mode = data[0];
    const size_t pathLength = std::min<size_t>(data[1] % 48, size - 2);
    const std::string pathText(reinterpret_cast<const char*>(data) + 2, pathLength);
    const std::string bytes(reinterpret_cast<const char*>(data) + 2 + pathLength, size - 2 - pathLength);

    vo::CheckingFileLoader loader(root.path());
    uint32_t value = 0;
    loader.expected(pathText, value);
    loader.expected(root.path() + pathText, value);

    const char* relative = (mode & 1) ? "res/global.json" : "res/not_in_the_table.json";
    root.write(relative, bytes);
    const eng::Path path(root.path() + relative);
    const bool known = loader.expected(path.toString(), value);
    if ((mode & 1) == 0 && known)
        std::abort();

    // The size the cache gave: the file's, or up to 15 bytes more or fewer.
    const size_t delta = (mode >> 1) % 16;
    size_t sized = bytes.size();
    if (mode & 0x20)
        sized += delta;
    else
        sized = sized > delta ? sized - delta : 0;
    std::string delivered(sized, '\0');
    vo::resourcesModified = false;
    loader.load(delivered, path);

    if (delivered.size() != sized)
        std::abort();
    const size_t common = std::min(sized, bytes.size());
    if (delivered.compare(0, common, bytes, 0, common) != 0)
        std::abort();
    if (delivered.find_first_not_of('\0', common) != std::string::npos)
        std::abort();
    if (!known && !vo::resourcesModified)
        std::abort();
    return 0;
}
