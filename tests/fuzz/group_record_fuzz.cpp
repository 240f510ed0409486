// Reads arbitrary bytes as a group record into a live scene, then checks that what was read
// writes back to a record that reads to the same tree.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"

namespace {

std::shared_ptr<eng::Scene> makeScene()
{
    auto scene = std::make_shared<eng::Scene>(256);
    scene->initialize(std::weak_ptr<eng::Core>());
    return scene;
}

std::string readAndWrite(eng::Scene& scene, const std::string& bytes)
{
    auto group = scene.addComponent<eng::Group>(scene.getRootGroup(), "fuzz");
    std::istringstream in(bytes);
    group->read(in, std::weak_ptr<eng::ResourceManager>());
    std::ostringstream out;
    group->write(out);
    group->detachFromParent();
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::shared_ptr<eng::Scene> scene = makeScene();
    const std::string first = readAndWrite(*scene, std::string(reinterpret_cast<const char*>(data), size));
    const std::string second = readAndWrite(*scene, first);
    if (first != second)
        __builtin_trap();
    return 0;
}
