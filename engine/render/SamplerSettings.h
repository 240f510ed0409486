#pragma once
// The sampling state shared by textures, samplers and shader texture bindings: 21 fields of 32
// bits. Their order is also the byte layout of texture resource files (84 bytes, little-endian).
#include <array>
#include <cstddef>
#include <cstdint>

namespace eng {

class SamplerSettings {
public:
    static constexpr size_t byteSize = 84;
    using Bytes = std::array<uint8_t, byteSize>;

    // Index ranges of the tables the fields are applied through.
    static constexpr int filterCount = 6;  // nearest, linear, then the four mip-map filters
    static constexpr int swizzleCount = 6; // zero, one, red, green, blue, alpha
    static constexpr int wrapCount = 4;    // clamp to edge, clamp to border, mirrored repeat, repeat
    static constexpr int compareFuncCount = 9;

    // Nearest filtering, repeat wrapping, identity swizzle, LOD range -1000 to 1000, maximum
    // level 1000, compare function LessOrEqual with comparison off, black transparent border.
    SamplerSettings() = default;

    void setReserved(int32_t value) { reserved = value; }
    void setBaseLevel(int32_t value) { baseLevel = value; }
    void setBorderColour(float r, float g, float b, float a) { borderColour = {r, g, b, a}; }
    void setCompareFunc(int32_t value) { compareFunc = value; }
    void setCompareMode(int32_t value) { compareMode = value; }
    void setLodBias(float value) { lodBias = value; }
    void setMinFilter(int32_t value) { minFilter = value; }
    void setMagFilter(int32_t value) { magFilter = value; }
    void setMinLod(int32_t value) { minLod = value; }
    void setMaxLod(int32_t value) { maxLod = value; }
    void setMaxLevel(int32_t value) { maxLevel = value; }
    // Component 0-3 (r, g, b, a); another component is ignored.
    void setSwizzle(int component, int32_t value)
    {
        if (component >= 0 && component < 4)
            swizzle[static_cast<size_t>(component)] = value;
    }
    void setWrapS(int32_t value) { wrapS = value; }
    void setWrapT(int32_t value) { wrapT = value; }
    void setWrapR(int32_t value) { wrapR = value; }

    // The 84-byte little-endian form, and back. fromBytes reads every field as stored.
    Bytes toBytes() const;
    static SamplerSettings fromBytes(const Bytes& bytes);

    // True when every table index lies inside its table.
    bool indicesValid() const;
    // Each table index outside its table replaced by the default's; answers how many were.
    int resetInvalidIndices();

    bool operator==(const SamplerSettings& other) const { return toBytes() == other.toBytes(); }
    bool operator!=(const SamplerSettings& other) const { return !(*this == other); }

    int32_t reserved = 0;
    int32_t baseLevel = 0;
    std::array<float, 4> borderColour{{0.0f, 0.0f, 0.0f, 0.0f}};
    int32_t compareFunc = 1;
    int32_t compareMode = 0;
    float lodBias = 0.0f;
    int32_t minFilter = 0;
    int32_t magFilter = 0;
    int32_t minLod = -1000;
    int32_t maxLod = 1000;
    int32_t maxLevel = 1000;
    std::array<int32_t, 4> swizzle{{2, 3, 4, 5}};
    int32_t wrapS = 3;
    int32_t wrapT = 3;
    int32_t wrapR = 3;
};

} // namespace eng
