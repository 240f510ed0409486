/*
 * Answers pixel format queries from one table indexed by the format's value, which holds each
 * format's name, channel count, component type and byte size. Two smaller name tables cover
 * channel sets and component types. Every lookup sends an out-of-range value to entry 0, and every
 * parse scans a table for an exact name.
 */
#include "engine/render/PixelFormat.h"

namespace eng {

namespace {

struct FormatRow {
    const char* name;
    int channels;
    PixelComponentType type;
    int bytes;
};

using T = PixelComponentType;
// The row order must match the PixelFormat enumeration, since the index is the value. Bytes are
// channels times component width, so Rgb16 is 3 × 2 = 6.
const FormatRow kFormats[pixelFormatCount] = {
    {"InvalidFormat", 0, T::InvalidFormatType, 0},
    {"R8", 1, T::Int8, 1},       {"Rg8", 2, T::Int8, 2},       {"Rgb8", 3, T::Int8, 3},       {"Rgba8", 4, T::Int8, 4},
    {"R8f", 1, T::Float8, 1},    {"Rg8f", 2, T::Float8, 2},    {"Rgb8f", 3, T::Float8, 3},    {"Rgba8f", 4, T::Float8, 4},
    {"R16", 1, T::Int16, 2},     {"Rg16", 2, T::Int16, 4},     {"Rgb16", 3, T::Int16, 6},     {"Rgba16", 4, T::Int16, 8},
    {"R16f", 1, T::Float16, 2},  {"Rg16f", 2, T::Float16, 4},  {"Rgb16f", 3, T::Float16, 6},  {"Rgba16f", 4, T::Float16, 8},
    {"R32", 1, T::Int32, 4},     {"Rg32", 2, T::Int32, 8},     {"Rgb32", 3, T::Int32, 12},    {"Rgba32", 4, T::Int32, 16},
    {"R32f", 1, T::Float32, 4},  {"Rg32f", 2, T::Float32, 8},  {"Rgb32f", 3, T::Float32, 12}, {"Rgba32f", 4, T::Float32, 16},
};

const char* const kChannelNames[pixelChannelsCount] = {"InvalidChannels", "R", "Rg", "Rgb", "Rgba"};
const char* const kTypeNames[pixelComponentTypeCount] = {"InvalidFormatType", "Int8",    "Int16",  "Int32",
                                                         "Float8",            "Float16", "Float32"};

const FormatRow& row(int format)
{
    // A negative or too-large value, such as -1 or 25, reads row 0: no channels, invalid type,
    // zero bytes, name InvalidFormat.
    return kFormats[format >= 0 && format < pixelFormatCount ? format : 0];
}

// Returns the first index whose name matches, so "Rgb" gives 3. It returns 0 when none matches,
// which is also the invalid entry.
template <size_t N>
int find(const char* const (&names)[N], const std::string& text)
{
    for (size_t i = 0; i < N; ++i)
        if (text == names[i])
            return static_cast<int>(i);
    return 0;
}

} // namespace

int pixelFormatChannels(int format) { return row(format).channels; }
PixelComponentType pixelFormatType(int format) { return row(format).type; }
int pixelFormatSize(int format) { return row(format).bytes; }
std::string pixelFormatName(int format) { return row(format).name; }

std::string pixelChannelsName(int channels)
{
    return kChannelNames[channels >= 0 && channels < pixelChannelsCount ? channels : 0];
}

std::string pixelComponentTypeName(int type)
{
    return kTypeNames[type >= 0 && type < pixelComponentTypeCount ? type : 0];
}

PixelFormat parsePixelFormat(const std::string& text)
{
    for (int i = 0; i < pixelFormatCount; ++i)
        if (text == kFormats[i].name)
            return static_cast<PixelFormat>(i);
    return PixelFormat::InvalidFormat;
}

PixelChannels parsePixelChannels(const std::string& text)
{
    return static_cast<PixelChannels>(find(kChannelNames, text));
}

PixelComponentType parsePixelComponentType(const std::string& text)
{
    return static_cast<PixelComponentType>(find(kTypeNames, text));
}

PixelFormat int8Format(int channels)
{
    // Relies on R8 to Rgba8 holding values 1 to 4, so the channel count is itself the format
    // value.
    return channels >= 1 && channels <= 4 ? static_cast<PixelFormat>(channels) : PixelFormat::InvalidFormat;
}

} // namespace eng
