/*
 * Translates engine sampler settings and texture kinds into OpenGL. Fixed tables map each
 * setting's index to a GL enum, and sendIndexed sends a table entry only for an index inside its
 * table. applySamplerState writes the parameters of whatever texture is currently bound to the
 * target. toGlTextureTarget and fromGlTextureTarget convert between TextureTarget and GL targets,
 * but only three kinds survive the round trip.
 */
#include "mod/gfx-gles/eng/SamplerState.h"

#include "engine/Core.h"
#include "engine/Log.h"

namespace eng {

namespace {

// Index order is the settings' filter numbering: 0 nearest, 1 linear, then the four mip-map
// filters; bindTexturesWith relies on 0 and 1 when it picks a buffer's filter.
const GLint kFilters[SamplerSettings::filterCount] = {GL_NEAREST,
                                                      GL_LINEAR,
                                                      GL_NEAREST_MIPMAP_NEAREST,
                                                      GL_LINEAR_MIPMAP_NEAREST,
                                                      GL_NEAREST_MIPMAP_LINEAR,
                                                      GL_LINEAR_MIPMAP_LINEAR};
const GLint kSwizzles[SamplerSettings::swizzleCount] = {GL_ZERO, GL_ONE, GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
const GLint kWraps[SamplerSettings::wrapCount] = {GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER, GL_MIRRORED_REPEAT,
                                                  GL_REPEAT};
// Index 0 has no GL function: applySamplerState never sends it, and the texture keeps its current
// compare function.
const GLint kCompareFuncs[SamplerSettings::compareFuncCount] = {0,          GL_LEQUAL, GL_GEQUAL,
                                                                GL_LESS,    GL_GREATER, GL_EQUAL,
                                                                GL_NOTEQUAL, GL_ALWAYS, GL_NEVER};

template <size_t N>
void sendIndexed(GLenum target, GLenum pname, const GLint (&table)[N], int32_t index)
{
    // A negative or too large index is skipped silently, and that parameter keeps the value the
    // texture already had.
    if (index >= 0 && static_cast<size_t>(index) < N)
        glTexParameteri(target, pname, table[index]);
}

} // namespace

void applySamplerState(SamplerSettings s, GLenum target)
{
    // The parameters guarded by full are sent outside compatibility mode only; in it they keep
    // whatever value the texture had.
    const bool full = !Core::compatibilityMode();
    if (full) {
        glTexParameteri(target, GL_TEXTURE_BASE_LEVEL, s.baseLevel);
        glTexParameterfv(target, GL_TEXTURE_BORDER_COLOR, s.borderColour.data());
        if (s.compareFunc != 0)
            sendIndexed(target, GL_TEXTURE_COMPARE_FUNC, kCompareFuncs, s.compareFunc);
        // Only mode 1 turns on depth comparison; any other value sends GL_NONE.
        glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, s.compareMode == 1 ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
        glTexParameterf(target, GL_TEXTURE_LOD_BIAS, s.lodBias);
    }
    sendIndexed(target, GL_TEXTURE_MIN_FILTER, kFilters, s.minFilter);
    sendIndexed(target, GL_TEXTURE_MAG_FILTER, kFilters, s.magFilter);
    glTexParameteri(target, GL_TEXTURE_MIN_LOD, s.minLod);
    glTexParameteri(target, GL_TEXTURE_MAX_LOD, s.maxLod);
    glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, s.maxLevel);
    if (full) {
        sendIndexed(target, GL_TEXTURE_SWIZZLE_R, kSwizzles, s.swizzle[0]);
        sendIndexed(target, GL_TEXTURE_SWIZZLE_G, kSwizzles, s.swizzle[1]);
        sendIndexed(target, GL_TEXTURE_SWIZZLE_B, kSwizzles, s.swizzle[2]);
        sendIndexed(target, GL_TEXTURE_SWIZZLE_A, kSwizzles, s.swizzle[3]);
    }
    sendIndexed(target, GL_TEXTURE_WRAP_S, kWraps, s.wrapS);
    sendIndexed(target, GL_TEXTURE_WRAP_T, kWraps, s.wrapT);
    if (full)
        sendIndexed(target, GL_TEXTURE_WRAP_R, kWraps, s.wrapR);
}

GLenum toGlTextureTarget(TextureTarget target)
{
    // Indexed by the TextureTarget value; the zeros at 0 (Invalid) and 9 (Texture3DArray) mark
    // kinds without a GL target.
    static const GLenum targets[] = {0,
                                     GL_TEXTURE_1D,
                                     GL_PROXY_TEXTURE_1D,
                                     GL_TEXTURE_1D_ARRAY,
                                     GL_TEXTURE_2D,
                                     GL_PROXY_TEXTURE_2D,
                                     GL_TEXTURE_2D_ARRAY,
                                     GL_TEXTURE_3D,
                                     GL_PROXY_TEXTURE_3D,
                                     0,
                                     GL_TEXTURE_RECTANGLE,
                                     GL_PROXY_TEXTURE_RECTANGLE,
                                     GL_TEXTURE_CUBE_MAP,
                                     GL_PROXY_TEXTURE_CUBE_MAP};
    const int value = static_cast<int>(target);
    // Out-of-range values, including negative ones, answer 0 without logging.
    if (value < 0 || value >= static_cast<int>(TextureTarget::Count))
        return 0;
    // Example: Texture2D, value 4, answers GL_TEXTURE_2D silently; Texture3DArray, value 9, logs
    // the Error and answers 0.
    if (targets[value] == 0)
        defaultLog << LogLevel::Error << "Cannot convert to OpenGL texture type: " << textureTargetName(target)
                   << LogEnd;
    return targets[value];
}

TextureTarget fromGlTextureTarget(GLenum target)
{
    // Proxy, array, 1D and rectangle targets all map to Invalid, so only 2D, 3D and cube textures
    // survive a round trip through toGlTextureTarget.
    switch (target) {
    case GL_TEXTURE_2D: return TextureTarget::Texture2D;
    case GL_TEXTURE_3D: return TextureTarget::Texture3D;
    case GL_TEXTURE_CUBE_MAP: return TextureTarget::TextureCube;
    default: return TextureTarget::Invalid;
    }
}

} // namespace eng
