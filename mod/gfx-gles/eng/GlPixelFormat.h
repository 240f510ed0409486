#pragma once
// OpenGL equivalents of the engine's pixel formats. A 0 answer means "not supported".
#include <GL/glew.h>

#include "engine/render/PixelFormat.h"

namespace eng {

// GL internal format by pixel format (GL_R8 ... GL_RGBA32F; the Int32 formats give the signed
// integer formats GL_R32I ... GL_RGBA32I; the Float8 formats 0).
GLenum glInternalFormat(int format);
// GL_RED, GL_RG, GL_RGB, GL_RGBA by channel count 1-4; 0 otherwise.
GLenum glChannelsFormat(int channels);
// GL_UNSIGNED_BYTE, GL_UNSIGNED_SHORT, GL_UNSIGNED_INT, 0, GL_HALF_FLOAT, GL_FLOAT by component
// type 1-6; 0 otherwise.
GLenum glComponentType(int type);

// The format and type to hand glTexImage2D for storage in glInternalFormat(format). The same as
// the two tables above, except for the Int32 formats: an integer internal format takes only
// integer pixel data, so they give GL_RED_INTEGER ... GL_RGBA_INTEGER with GL_INT. Without this
// their textures get no storage and a framebuffer on them can never be complete.
GLenum glUploadFormat(int format);
GLenum glUploadType(int format);

inline GLenum glInternalFormat(PixelFormat f) { return glInternalFormat(static_cast<int>(f)); }
inline GLenum glUploadFormat(PixelFormat f) { return glUploadFormat(static_cast<int>(f)); }
inline GLenum glUploadType(PixelFormat f) { return glUploadType(static_cast<int>(f)); }

} // namespace eng
