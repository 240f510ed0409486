// Reads arbitrary bytes as a material file, then hands the material to a renderer. The
// reader must stop at the end of the data whatever its counts say.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/RendererResource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto resource = std::make_shared<eng::RendererResource>(eng::Path("fuzz.mat"));
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    eng::readMaterial(in, resource->getMaterial(), "fuzz.mat");

    auto renderer = std::make_shared<eng::Renderer>(std::weak_ptr<eng::Group>(), "fuzz");
    renderer->setResource(resource);
    if (renderer->getPasses().size() < resource->getPasses().size() ||
        renderer->getDefines().size() != resource->getFlags().size())
        __builtin_trap();
    renderer->setResource(nullptr);
    return 0;
}
