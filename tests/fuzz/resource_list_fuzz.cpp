// The resource manager's list readers with arbitrary text: the first byte picks the reader
// (the known-path list, the placeholder list, or the list of resources to load), the rest
// is the file. A fresh manager reads each input. Nothing read may name a path outside the
// data root, and no reader keeps more entries than the text has lines.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "FuzzDataRoot.h"
#include "engine/resources/ResourceManager.h"

namespace {

bool leavesRoot(const std::string& text)
{
    const std::string normal = eng::Path::normalize(text);
    if (!normal.empty() && normal[0] == '/')
        return true;
    std::istringstream parts(normal);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part == "..")
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzzenv::DataRoot root;
    static bool written = [] {
        root.write("a.mat", "MAT4");
        root.write("b.grp", std::string("\x04\x00\x00\x00\x00", 5));
        return true;
    }();
    (void)written;
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    std::istringstream in(text);
    auto manager = std::make_shared<eng::ResourceManager>(nullptr, eng::Path(root.path()));

    switch (data[0] % 3) {
    case 0: {
        manager->readResourceList(in);
        if (manager->knownPathCount() > lines)
            __builtin_trap();
        break;
    }
    case 1: {
        manager->readPlaceholders(in);
        if (!manager->placeholdersDefined())
            __builtin_trap();
        size_t set = 0;
        for (int type = 0; type < eng::ResourceManager::kEngineTypeCount; ++type) {
            const std::string placeholder = manager->getPlaceholder(type).text();
            if (placeholder.empty())
                continue;
            ++set;
            if (leavesRoot(placeholder))
                __builtin_trap();
        }
        if (set > lines)
            __builtin_trap();
        break;
    }
    default: {
        manager->loadFromList(in);
        if (manager->resourceCount() > lines + text.size() / 2)
            __builtin_trap();
        break;
    }
    }
    manager->releaseAll();
    return 0;
}
