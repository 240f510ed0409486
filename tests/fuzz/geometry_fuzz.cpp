// Hands arbitrary bytes to the geometry file reader, as a model resource's file and as the
// bare stream after the tag. Whatever it accepts must write out and read back with the same
// counts, and every index it keeps must name a vertex.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/render/HordeGeometry.h"
#include "engine/render/ModelResource.h"
#include "engine/resources/FileCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        eng::ModelResource resource{eng::Path("fuzz.geo")};
        eng::CachedFile file(0, eng::Path("fuzz.geo"));
        file.setData(bytes);
        resource.loadFile(file);
    }
    if (size < 4)
        return 0;
    eng::MeshFormat mesh;
    std::istringstream in(bytes.substr(4));
    if (!eng::readHordeGeometry(in, mesh))
        return 0;
    for (uint32_t index : mesh.indices()) {
        if (index >= mesh.vertexCount())
            __builtin_trap();
    }
    std::ostringstream out;
    eng::writeHordeGeometry(out, mesh);
    eng::MeshFormat back;
    std::istringstream again(out.str());
    if (!eng::readHordeGeometry(again, back) || back.vertexCount() != mesh.vertexCount() ||
        back.indexCount() != mesh.indexCount() || back.jointCount() != mesh.jointCount())
        __builtin_trap();
    return 0;
}
