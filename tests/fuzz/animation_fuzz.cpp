// Hands arbitrary bytes to the animation clip reader and samples what it made.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/AnimationResource.h"
#include "engine/resources/FileCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    eng::AnimationResource clip{eng::Path("fuzz.anim")};
    eng::CachedFile file(0, eng::Path("fuzz.anim"));
    file.setData(bytes);
    clip.loadFile(file);
    if (clip.frameCount() > 0) {
        const eng::Pose a = clip.getFrame(0);
        const eng::Pose b = clip.getFrame(clip.frameCount() - 1);
        a.interpolate(b, 0.5f);
    }
    return 0;
}
