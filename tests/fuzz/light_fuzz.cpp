// Hands arbitrary bytes to the light file reader (text and binary forms) and asks for the
// projection the light would have.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/Light.h"
#include "engine/render/LightResource.h"
#include "engine/resources/FileCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    eng::LightResource light{eng::Path("fuzz.light")};
    eng::CachedFile file(0, eng::Path("fuzz.light"));
    file.setData(bytes);
    light.loadFile(file);
    eng::Matrix4f projection = eng::Matrix4f::Identity();
    eng::lightProjection(light.fieldOfView, projection);
    return 0;
}
