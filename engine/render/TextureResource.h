#pragma once
#include <array>
#include <cstdint>

#include "engine/resources/Resource.h"
#include "engine/scene/Types.h"

namespace eng {

// Sampling settings for a texture: a tag, then the 84-byte settings record (21 little-endian
// 32-bit fields). Images come through sampler resources, not through these.
class TextureResource : public Resource {
public:
    static constexpr size_t kRecordSize = 84;
    using Record = std::array<uint8_t, kRecordSize>;

    explicit TextureResource(const Path& path);
    static int staticType() { return static_cast<int>(ResourceType::TextureResource); }
    int getType() const override { return staticType(); }
    void loadFile(CachedFile& file) override;

    // The settings record with its defaults: compare function 1, LOD range -1000 to 1000,
    // maximum level 1000, swizzles 2, 3, 4, 5 and wrap modes 3; everything else 0.
    static Record defaultRecord();
    const Record& settingsRecord() const { return m_settings; }

private:
    Record m_settings;
};

} // namespace eng
