// Hands arbitrary bytes to the skeleton reader and inflates a pose through what it made.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/SkinnerResource.h"
#include "engine/resources/FileCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    eng::SkinnerResource skeleton{eng::Path("fuzz.skel")};
    eng::CachedFile file(0, eng::Path("fuzz.skel"));
    file.setData(bytes);
    skeleton.loadFile(file);
    eng::Pose pose(skeleton.getJointCount() + (size % 2));
    skeleton.inflate(pose);
    skeleton.shiftPose(pose);
    return 0;
}
