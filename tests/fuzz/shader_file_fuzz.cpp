// Hands arbitrary bytes to the shader file reader, then builds the preamble of every define
// list the file could give. Neither may crash, read past the data or loop for ever.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/ShaderPreamble.h"
#include "engine/render/ShaderResource.h"
#include "engine/render/ShaderResourceGraphicsImpl.h"
#include "engine/resources/FileCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    eng::ShaderResource resource{eng::Path("gfx/shaders/fuzz.shader")};
    eng::CachedFile file(0, eng::Path("gfx/shaders/fuzz.shader"));
    file.setData(bytes);
    resource.loadFile(file);
    // A second read over the first keeps what the reader promises about reloads.
    file.setData(bytes.substr(size / 2));
    resource.loadFile(file);

    volatile size_t total = 0;
    for (const auto& section : resource.getGraphics()->sections) {
        total += eng::makeShaderPreamble(section.first).size();
        total += section.second.size();
    }
    for (const std::string& name : resource.getSamplerNames())
        total += name.size();
    return 0;
}
