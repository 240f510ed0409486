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

// SpriteSpec::center is the pivot in uncropped frame pixels; the hull is not written.
class PageAtlas : public Atlas {
public:
    using Atlas::Atlas;

    // Draws, crops, packs (tallest crops first) and writes the PNG and the JSON. False when a
    // frame is empty or does not fit, or a file cannot be written.
    bool write(const Output& out, const std::string& jsonPath) const override;
};

} // namespace datagen
