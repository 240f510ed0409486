/*
 * Turns a texture target value into its enumerator's name through a table indexed by that value.
 */
#include "engine/render/TextureTarget.h"

namespace eng {

std::string textureTargetName(TextureTarget target)
{
    static const char* const names[] = {
        "Invalid",        "Texture1D",        "ProxyTexture1D", "Texture1DArray",   "Texture2D",
        "ProxyTexture2D", "Texture2DArray",   "Texture3D",      "ProxyTexture3D",   "Texture3DArray",
        "TextureRectangle", "ProxyTextureRectangle", "TextureCube", "ProxyTextureCube"};
    const int value = static_cast<int>(target);
    // Values outside 0 to Count - 1, such as a cast -1 or 14, get "Invalid" and never index the
    // table.
    return value >= 0 && value < static_cast<int>(TextureTarget::Count) ? names[value] : "Invalid";
}

} // namespace eng
