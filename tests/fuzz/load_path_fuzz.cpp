// The program's own load path with arbitrary file bytes: the first byte picks the resource
// type id (its low five bits, so ids without an allocator come up too) and whether a
// registered file loader delivers the bytes instead of the plain read (bit 5); the rest is
// the file. The manager makes the resource through its allocator, the file cache reads it,
// unpacks it when packed and hands it to the kind's reader. Whatever the bytes, the load
// ends with the resource loaded, and a group file is kept exactly as unpacked.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzDataRoot.h"
#include "engine/resources/GroupResource.h"
#include "engine/resources/PackedFile.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceManager.h"

namespace {

// A small unpack ceiling keeps every input quick; the checks are those of the real one.
constexpr uint32_t kUnpackLimit = 1u << 20;

class SameBytesLoader : public eng::FileLoader {
public:
    void load(std::string& bytes, const eng::Path&) override { bytes = file; }
    std::string file;
};

struct Setup {
    fuzzenv::DataRoot root;
    std::shared_ptr<eng::ResourceManager> manager;
    std::shared_ptr<SameBytesLoader> loader = std::make_shared<SameBytesLoader>();

    Setup() : manager(std::make_shared<eng::ResourceManager>(nullptr, eng::Path(root.path())))
    {
        manager->fileCache().setUnpackLimit(kUnpackLimit);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup setup;
    if (size == 0)
        return 0;
    const int type = data[0] & 0x1F;
    const bool viaLoader = (data[0] & 0x20) != 0;
    const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);

    setup.root.write("fuzz.bin", file);
    setup.loader->file = viaLoader ? file : std::string();
    setup.manager->addFileLoader(viaLoader ? setup.loader : nullptr, eng::ResourceManager::kDefaultLoaderName);

    std::shared_ptr<eng::Resource> resource = setup.manager->getResource(eng::Path("fuzz.bin"), type);
    if (static_cast<bool>(resource) != static_cast<bool>(setup.manager->getAllocator(type)))
        __builtin_trap();
    if (resource) {
        if (!resource->isLoaded() || setup.manager->resourceCount() != 1)
            __builtin_trap();
        if (auto group = std::dynamic_pointer_cast<eng::GroupResource>(resource)) {
            std::string expected = file;
            if (eng::isPacked(file)) {
                eng::UnpackResult r = eng::unpack(file, kUnpackLimit);
                expected = r.ok ? std::move(r.bytes) : std::string();
            }
            if (group->bytes() != expected)
                __builtin_trap();
        }
    }
    resource.reset();
    setup.manager->releaseAll();
    if (setup.manager->resourceCount() != 0)
        __builtin_trap();
    return 0;
}
