#pragma once
#include <cstdint>
#include <string>

#include "engine/render/SamplerSettings.h"

namespace eng {

// A render pipeline buffer's texture fed to a sampler uniform of a pass.
struct TextureBinding {
    int32_t location = -1;
    std::string uniformName;
    std::string textureName; // the pipeline buffer's name
    bool useDepth = false;   // the buffer's depth texture instead of its colour texture
    SamplerSettings settings;
    bool reportedMissing = false; // the missing buffer was logged once already
};

} // namespace eng
