#pragma once
#include <cstdint>

#include "engine/resources/Resource.h"
#include "engine/scene/Types.h"

namespace eng {

// The particle state layout of an emitter: a tag, then four 32-bit integers (components per
// particle value, their GL component type, and the state texture's width and height).
class ParticleEmitterResource : public Resource {
public:
    static constexpr int32_t kGlFloat = 0x1406;
    // Largest side of the particle state texture taken from a file.
    static constexpr int32_t kMaxSide = 16384;

    explicit ParticleEmitterResource(const Path& path) : Resource(path) {}
    static int staticType() { return static_cast<int>(ResourceType::ParticleEmitterResource); }
    int getType() const override { return staticType(); }
    void loadFile(CachedFile& file) override;

    int32_t components = 4;
    int32_t componentType = kGlFloat;
    int32_t width = 1;
    int32_t height = 1;
};

} // namespace eng
