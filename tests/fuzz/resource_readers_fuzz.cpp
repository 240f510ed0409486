// Hands arbitrary bytes to the file readers of the resource kinds that parse binary data.
// Each must keep what it could read and never crash or read past the data.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/CameraResource.h"
#include "engine/render/LightResource.h"
#include "engine/render/ParticleEmitterResource.h"
#include "engine/render/SamplerNameResource.h"
#include "engine/render/SkinnerResource.h"
#include "engine/render/TextureResource.h"
#include "engine/render/InterpreterResource.h"
#include "engine/resources/FileCache.h"
#include "engine/resources/GroupResource.h"
#include "engine/resources/TransformResource.h"

namespace {

template <class T>
void readAs(const std::string& bytes)
{
    T resource{eng::Path("fuzz.bin")};
    eng::CachedFile file(0, eng::Path("fuzz.bin"));
    file.setData(bytes);
    resource.loadFile(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the reader, the rest is the file.
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 9) {
    case 0: readAs<eng::SkinnerResource>(bytes); break;
    case 1: readAs<eng::TransformResource>(bytes); break;
    case 2: readAs<eng::LightResource>(bytes); break;
    case 3: readAs<eng::ParticleEmitterResource>(bytes); break;
    case 4: readAs<eng::TextureResource>(bytes); break;
    case 5: readAs<eng::CameraResource>(bytes); break;
    case 6: readAs<eng::SamplerNameResource>(bytes); break;
    case 7: readAs<eng::GroupResource>(bytes); break;
    default: readAs<eng::InterpreterResource>(bytes); break;
    }
    return 0;
}
