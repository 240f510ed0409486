// Reads arbitrary bytes as a render pipeline file. The reader must never throw, crash or read
// past the data, and what it builds must be usable: copied, looked up and written into, and
// run through the executor's buffers and the pixel sizes of every command over a few window
// sizes (everything a frame computes before it asks OpenGL for objects).
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/render/RenderPipelineResource.h"
#include "mod/gfx-gles/eng/RenderPassBuffer.h"
#include "mod/gfx-gles/eng/RenderPipelineRun.h"

namespace {

void checkSizes(const eng::PipelineDescription& description)
{
    for (const auto& entry : description.targets) {
        const eng::RenderTargetDesc& t = entry.second;
        if (t.fixedSize && (t.fixedWidth < 1 || t.fixedHeight < 1 || t.fixedWidth > 16384 || t.fixedHeight > 16384))
            __builtin_trap();
        if (!(t.scale > 0.0f) || t.scale > 16384.0f)
            __builtin_trap();
    }

    eng::PipelineState state;
    state.description = description;
    state.rebuildBuffers();
    if (state.cameraBlocks.size() != description.commands.size())
        __builtin_trap();
    const int sizes[][2] = {{1, 1}, {640, 480}, {16384, 16384}, {0, 0}};
    for (const eng::RenderCommand& command : state.description.commands) {
        const eng::Viewport& v = command.viewport;
        if (!(v.x1() > v.x0()) || !(v.y1() > v.y0()))
            __builtin_trap();
        const std::shared_ptr<eng::RenderPassBuffer> buffer = state.findBuffer(command.target);
        for (const auto& size : sizes) {
            const auto window = eng::pixelViewport(v, static_cast<unsigned>(size[0]), static_cast<unsigned>(size[1]));
            (void)eng::viewportAspect(v, static_cast<unsigned>(size[0]), static_cast<unsigned>(size[1]));
            if (window[2] < 0 || window[3] < 0)
                __builtin_trap();
            if (!buffer)
                continue;
            const auto rect = buffer->rectangleFor(size[0], size[1], v);
            if (eng::RenderPassBuffer::sizeFits(rect, 16384) && (rect[2] < 1 || rect[3] < 1))
                __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    eng::RenderPipelineResource resource{eng::Path("fuzz.json")};
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    resource.parse(in, "fuzz.json");

    checkSizes(resource.getDescription());

    eng::PipelineDescription copy = resource.getDescription();
    eng::RenderCommand& command = copy.findCommand("reflectpass");
    command.skip = !command.skip;
    command.clearColorValue[3] = 1.0f;
    copy.flagClean();
    return 0;
}
