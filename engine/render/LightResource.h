#pragma once
#include <cstdint>

#include "engine/resources/Resource.h"
#include "engine/scene/Types.h"

namespace eng {

// A light's colour, reach, cone and shadow target size, from a text file (tag "TEXT") or a
// 48-byte binary record.
class LightResource : public Resource {
public:
    explicit LightResource(const Path& path) : Resource(path) {}
    static int staticType() { return static_cast<int>(ResourceType::LightResource); }
    int getType() const override { return staticType(); }
    void loadFile(CachedFile& file) override;

    // Largest shadow target side taken from a file; 0 means no shadow target.
    static constexpr uint32_t kMaxShadowSize = 16384;
    // Takes a shadow size read from the file when both sides are within range; otherwise
    // keeps the current one and logs a Warning naming the file.
    void takeShadowSize(uint32_t width, uint32_t height);

    float colour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float radius = 0.0f;
    float fieldOfView = 0.0f; // degrees
    uint32_t shadowWidth = 1024;
    uint32_t shadowHeight = 1024;
    uint32_t mapCount = 0;
    float auxValue = 0.005f;
};

} // namespace eng
