// A group file with arbitrary bytes taken the way the program takes one: loaded as a group
// resource through a live resource manager and bound to a group in a scene, which reads it;
// its children bind their resources by hash (transforms, lights, particles and sampler names
// from files in the data root, one listed file missing, a placeholder for the rest). What
// the group holds then writes back to a record that reads, through the same manager, to the
// same record.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "FuzzDataRoot.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"

namespace {

std::string u32(uint32_t v)
{
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

std::string f32(float f)
{
    uint32_t u;
    static_assert(sizeof u == sizeof f, "32-bit floats");
    __builtin_memcpy(&u, &f, 4);
    return u32(u);
}

struct Setup {
    fuzzenv::DataRoot root;
    std::shared_ptr<eng::ResourceManager> manager;
    std::shared_ptr<eng::Scene> scene = std::make_shared<eng::Scene>(256);

    Setup() : manager(std::make_shared<eng::ResourceManager>(nullptr, eng::Path(root.path())))
    {
        scene->initialize(std::weak_ptr<eng::Core>());
        // A packed group file unpacks to at most this much, so no input makes thousands of
        // children out of a few bytes; the checks are those of the real ceiling.
        manager->fileCache().setUnpackLimit(1u << 16);
        std::string mat = "MAT4" + u32(1);
        for (int i = 0; i < 16; ++i)
            mat += f32(i % 5 == 0 ? 1.0f : 0.25f * static_cast<float>(i));
        root.write("t.mat", mat);
        root.write("short.mat", mat.substr(0, 40));
        root.write("l.light", "TEXT 1 0.5 0.25 1 10 45 256 128");
        root.write("p.part", "PART" + u32(4) + u32(0x1406) + u32(64) + u32(32));
        root.write("s.sn", "diffuseMap\n");
        for (const char* listed : {"t.mat", "short.mat", "l.light", "p.part", "s.sn", "missing.mat", "g.grp"})
            manager->addPath(listed);
        std::istringstream placeholders("18 t.mat\n6 l.light\n");
        manager->readPlaceholders(placeholders);
    }
};

std::string readAndWrite(Setup& setup, const std::shared_ptr<eng::Group>& group, std::istream* in)
{
    if (in)
        group->read(*in, setup.manager);
    else
        group->loadResource(setup.manager, eng::Path("g.grp"));
    std::ostringstream out;
    group->write(out);
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup setup;
    setup.root.write("g.grp", std::string(reinterpret_cast<const char*>(data), size));

    auto first = setup.scene->addComponent<eng::Group>(setup.scene->getRootGroup(), "fuzz");
    const std::string written = readAndWrite(setup, first, nullptr);
    first->detachFromParent();
    first.reset();

    std::istringstream again(written);
    auto second = setup.scene->addComponent<eng::Group>(setup.scene->getRootGroup(), "again");
    const std::string rewritten = readAndWrite(setup, second, &again);
    second->detachFromParent();
    second.reset();

    setup.manager->releaseAll();
    if (written != rewritten)
        __builtin_trap();
    return 0;
}
