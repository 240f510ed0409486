#pragma once
#include "engine/render/SamplerSettings.h"
#include "engine/resources/Resource.h"
#include "engine/scene/Types.h"

namespace eng {

// Sampling settings for Texture components: a 4-byte tag (not checked), then the 84-byte
// settings record (21 little-endian 32-bit fields). Images come through sampler resources.
class TextureResource : public Resource {
public:
    static constexpr size_t kRecordSize = SamplerSettings::byteSize;

    explicit TextureResource(const Path& path) : Resource(path) {}
    static int staticType() { return static_cast<int>(ResourceType::TextureResource); }
    int getType() const override { return staticType(); }
    // A short file replaces only the record bytes it holds. Table indices outside their tables
    // are put back to their defaults with a Warning naming the file.
    void loadFile(CachedFile& file) override;

    const SamplerSettings& getSettings() const { return m_settings; }

private:
    SamplerSettings m_settings;
};

} // namespace eng
