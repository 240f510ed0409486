/*
 * Maps the engine's pixel-format, channel-count and component-type numbers to OpenGL enums through
 * fixed tables. Each lookup is range-checked and answers 0 outside its table. The upload helpers
 * combine the tables and switch the Int32 formats to integer channel formats.
 */
#include "mod/gfx-gles/eng/GlPixelFormat.h"

namespace eng {

namespace {

// Indexed by pixel-format number: 0 first, then rows of four by channel count 1-4; a zero row
// marks formats with no OpenGL equivalent.
const GLenum kInternalFormats[pixelFormatCount] = {
    0,
    GL_R8,      GL_RG8,      GL_RGB8,      GL_RGBA8,
    0,          0,           0,            0,
    GL_R16,     GL_RG16,     GL_RGB16,     GL_RGBA16,
    GL_R16F,    GL_RG16F,    GL_RGB16F,    GL_RGBA16F,
    GL_R32I,    GL_RG32I,    GL_RGB32I,    GL_RGBA32I,
    GL_R32F,    GL_RG32F,    GL_RGB32F,    GL_RGBA32F,
};

const GLenum kChannelFormats[pixelChannelsCount] = {0, GL_RED, GL_RG, GL_RGB, GL_RGBA};
const GLenum kIntegerChannelFormats[pixelChannelsCount] = {0, GL_RED_INTEGER, GL_RG_INTEGER, GL_RGB_INTEGER,
                                                           GL_RGBA_INTEGER};
const GLenum kComponentTypes[pixelComponentTypeCount] = {0, GL_UNSIGNED_BYTE, GL_UNSIGNED_SHORT, GL_UNSIGNED_INT,
                                                         0, GL_HALF_FLOAT,    GL_FLOAT};

bool isInt32(int format)
{
    return format >= 0 && format < pixelFormatCount && pixelFormatType(format) == PixelComponentType::Int32;
}

} // namespace

GLenum glInternalFormat(int format)
{
    return format >= 0 && format < pixelFormatCount ? kInternalFormats[format] : 0;
}

GLenum glChannelsFormat(int channels)
{
    return channels >= 0 && channels < pixelChannelsCount ? kChannelFormats[channels] : 0;
}

GLenum glComponentType(int type)
{
    return type >= 0 && type < pixelComponentTypeCount ? kComponentTypes[type] : 0;
}

GLenum glUploadFormat(int format)
{
    const int channels = pixelFormatChannels(format);
    return isInt32(format) ? kIntegerChannelFormats[channels] : glChannelsFormat(channels);
}

GLenum glUploadType(int format)
{
    // For Int32 formats this table is bypassed and GL_INT is answered, to match the integer
    // channel format chosen in glUploadFormat.
    return isInt32(format) ? static_cast<GLenum>(GL_INT) : glComponentType(static_cast<int>(pixelFormatType(format)));
}

} // namespace eng
