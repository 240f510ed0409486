#pragma once
// A palette-index atlas in the texture-page layout ("style": "gm"): every frame is cropped to
// its visible pixels and becomes one entry ("x", "y", the crop's offset and size inside the
// uncropped frame, the uncropped size, page 0); every sprite names its frames' entries under
// "pName" and keeps its pivot in uncropped frame pixels ("xOrigin", "yOrigin"). The reader
// makes one single-frame sprite per entry, named pName followed by the frame number.
#include <string>
#include <vector>

#include "Atlas.h"

namespace datagen {

class PageAtlas {
public:
    PageAtlas(std::string texture, int width, int height, std::string shader, std::string filter);

    // SpriteSpec::center is the pivot in uncropped frame pixels; the hull is not written.
    void add(SpriteSpec sprite) { m_specs.push_back(std::move(sprite)); }
    // Draws, crops, packs (tallest crops first) and writes the PNG and the JSON. False when a
    // frame is empty or does not fit, or a file cannot be written.
    bool write(const Output& out, const std::string& jsonPath) const;

private:
    std::string m_texture, m_shader, m_filter;
    int m_width, m_height;
    std::vector<SpriteSpec> m_specs;
};

} // namespace datagen
