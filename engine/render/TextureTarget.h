#pragma once
// The kinds of texture a sampler can report.
#include <cstdint>
#include <string>

namespace eng {

enum class TextureTarget : int32_t {
    Invalid = 0,
    Texture1D = 1,
    ProxyTexture1D = 2,
    Texture1DArray = 3,
    Texture2D = 4,
    ProxyTexture2D = 5,
    Texture2DArray = 6,
    Texture3D = 7,
    ProxyTexture3D = 8,
    Texture3DArray = 9,
    TextureRectangle = 10,
    ProxyTextureRectangle = 11,
    TextureCube = 12,
    ProxyTextureCube = 13,
    Count = 14,
};

// The enumerator's name for 0-13, "Invalid" for every other value.
std::string textureTargetName(TextureTarget target);

} // namespace eng
