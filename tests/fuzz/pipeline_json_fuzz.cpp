// Reads arbitrary bytes as a render pipeline file. The reader must never throw, crash or read
// past the data, and what it builds must be usable: copied, looked up and written into.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/render/RenderPipelineResource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    eng::RenderPipelineResource resource{eng::Path("fuzz.json")};
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    resource.parse(in, "fuzz.json");

    eng::PipelineDescription copy = resource.getDescription();
    eng::RenderCommand& command = copy.findCommand("reflectpass");
    command.skip = !command.skip;
    command.clearColorValue[3] = 1.0f;
    for (const auto& entry : copy.targets) {
        if (entry.second.fixedSize && (entry.second.fixedWidth < 1 || entry.second.fixedHeight < 1))
            __builtin_trap();
    }
    copy.flagClean();
    return 0;
}
