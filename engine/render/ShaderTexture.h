#pragma once
#include <cstdint>

#include "engine/render/SamplerSettings.h"

namespace eng {

// A texture the engine hands a shader directly (shadow maps, particle data), with the sampler
// state applied when it is bound.
struct ShaderTexture {
    uint32_t texture = 0;
    SamplerSettings settings;
};

} // namespace eng
