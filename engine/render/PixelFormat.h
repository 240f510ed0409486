#pragma once
// The engine's pixel formats: a channel set and a component type, with names and sizes. The
// OpenGL equivalents live with the OpenGL back end (mod/gfx-gles/eng/GlPixelFormat.h).
#include <cstdint>
#include <string>

namespace eng {

enum class PixelComponentType : int32_t {
    InvalidFormatType = 0,
    Int8 = 1,
    Int16 = 2,
    Int32 = 3,
    Float8 = 4,
    Float16 = 5,
    Float32 = 6,
};

enum class PixelChannels : int32_t {
    InvalidChannels = 0,
    R = 1,
    Rg = 2,
    Rgb = 3,
    Rgba = 4,
};

enum class PixelFormat : int32_t {
    InvalidFormat = 0,
    R8, Rg8, Rgb8, Rgba8,
    R8f, Rg8f, Rgb8f, Rgba8f,
    R16, Rg16, Rgb16, Rgba16,
    R16f, Rg16f, Rgb16f, Rgba16f,
    R32, Rg32, Rgb32, Rgba32,
    R32f, Rg32f, Rgb32f, Rgba32f,
};

constexpr int pixelFormatCount = 25;
constexpr int pixelChannelsCount = 5;
constexpr int pixelComponentTypeCount = 7;

// Each lookup takes the enumeration's value as a plain integer too; a value outside the
// enumeration answers as the invalid entry (0 or its name).
int pixelFormatChannels(int format);
PixelComponentType pixelFormatType(int format);
int pixelFormatSize(int format);
std::string pixelFormatName(int format);
std::string pixelChannelsName(int channels);
std::string pixelComponentTypeName(int type);

inline int pixelFormatChannels(PixelFormat f) { return pixelFormatChannels(static_cast<int>(f)); }
inline PixelComponentType pixelFormatType(PixelFormat f) { return pixelFormatType(static_cast<int>(f)); }
inline int pixelFormatSize(PixelFormat f) { return pixelFormatSize(static_cast<int>(f)); }
inline std::string pixelFormatName(PixelFormat f) { return pixelFormatName(static_cast<int>(f)); }
inline std::string pixelChannelsName(PixelChannels c) { return pixelChannelsName(static_cast<int>(c)); }
inline std::string pixelComponentTypeName(PixelComponentType t) { return pixelComponentTypeName(static_cast<int>(t)); }

// The value whose name equals the text exactly (case-sensitive), lowest first; 0 when none.
PixelFormat parsePixelFormat(const std::string& text);
PixelChannels parsePixelChannels(const std::string& text);
PixelComponentType parsePixelComponentType(const std::string& text);

// The format of `channels` (1-4) 8-bit channels: R8, Rg8, Rgb8, Rgba8; InvalidFormat otherwise.
PixelFormat int8Format(int channels);

} // namespace eng
