// The pixel format tables: names, channel counts, sizes and OpenGL equivalents.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <string>

#include "engine/render/PixelFormat.h"
#include "mod/gfx-gles/eng/GlPixelFormat.h"

namespace {

using eng::PixelComponentType;
using eng::PixelFormat;

// One row of expected answers for a single PixelFormat; a zero GLenum field means the format is
// expected to have no OpenGL value in that slot.
struct FormatCase {
    PixelFormat format;
    const char* name;
    int channels;
    PixelComponentType type;
    int bytes;
    GLenum internal;
    GLenum uploadFormat;
    GLenum uploadType;
};

using T = PixelComponentType;
// Rows must follow the enumeration order, because the test below checks that each row's index
// equals its format's integer value. Bytes are channels times component size, e.g. Rgb16 is 3 × 2
// = 6. The Float8 rows expect a zero internal format and upload type but still a channel upload
// format.
const FormatCase kFormats[] = {
    {PixelFormat::InvalidFormat, "InvalidFormat", 0, T::InvalidFormatType, 0, 0, 0, 0},
    {PixelFormat::R8, "R8", 1, T::Int8, 1, GL_R8, GL_RED, GL_UNSIGNED_BYTE},
    {PixelFormat::Rg8, "Rg8", 2, T::Int8, 2, GL_RG8, GL_RG, GL_UNSIGNED_BYTE},
    {PixelFormat::Rgb8, "Rgb8", 3, T::Int8, 3, GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE},
    {PixelFormat::Rgba8, "Rgba8", 4, T::Int8, 4, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE},
    {PixelFormat::R8f, "R8f", 1, T::Float8, 1, 0, GL_RED, 0},
    {PixelFormat::Rg8f, "Rg8f", 2, T::Float8, 2, 0, GL_RG, 0},
    {PixelFormat::Rgb8f, "Rgb8f", 3, T::Float8, 3, 0, GL_RGB, 0},
    {PixelFormat::Rgba8f, "Rgba8f", 4, T::Float8, 4, 0, GL_RGBA, 0},
    {PixelFormat::R16, "R16", 1, T::Int16, 2, GL_R16, GL_RED, GL_UNSIGNED_SHORT},
    {PixelFormat::Rg16, "Rg16", 2, T::Int16, 4, GL_RG16, GL_RG, GL_UNSIGNED_SHORT},
    {PixelFormat::Rgb16, "Rgb16", 3, T::Int16, 6, GL_RGB16, GL_RGB, GL_UNSIGNED_SHORT},
    {PixelFormat::Rgba16, "Rgba16", 4, T::Int16, 8, GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT},
    {PixelFormat::R16f, "R16f", 1, T::Float16, 2, GL_R16F, GL_RED, GL_HALF_FLOAT},
    {PixelFormat::Rg16f, "Rg16f", 2, T::Float16, 4, GL_RG16F, GL_RG, GL_HALF_FLOAT},
    {PixelFormat::Rgb16f, "Rgb16f", 3, T::Float16, 6, GL_RGB16F, GL_RGB, GL_HALF_FLOAT},
    {PixelFormat::Rgba16f, "Rgba16f", 4, T::Float16, 8, GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT},
    {PixelFormat::R32, "R32", 1, T::Int32, 4, GL_R32I, GL_RED_INTEGER, GL_INT},
    {PixelFormat::Rg32, "Rg32", 2, T::Int32, 8, GL_RG32I, GL_RG_INTEGER, GL_INT},
    {PixelFormat::Rgb32, "Rgb32", 3, T::Int32, 12, GL_RGB32I, GL_RGB_INTEGER, GL_INT},
    {PixelFormat::Rgba32, "Rgba32", 4, T::Int32, 16, GL_RGBA32I, GL_RGBA_INTEGER, GL_INT},
    {PixelFormat::R32f, "R32f", 1, T::Float32, 4, GL_R32F, GL_RED, GL_FLOAT},
    {PixelFormat::Rg32f, "Rg32f", 2, T::Float32, 8, GL_RG32F, GL_RG, GL_FLOAT},
    {PixelFormat::Rgb32f, "Rgb32f", 3, T::Float32, 12, GL_RGB32F, GL_RGB, GL_FLOAT},
    {PixelFormat::Rgba32f, "Rgba32f", 4, T::Float32, 16, GL_RGBA32F, GL_RGBA, GL_FLOAT},
};

TEST(PixelFormatTest, EveryFormatHasItsRow)
{
    // ASSERT rather than EXPECT stops the test when the table and the enumeration differ in
    // length, so the loop below never indexes past the end of kFormats.
    ASSERT_EQ(sizeof(kFormats) / sizeof(kFormats[0]), static_cast<size_t>(eng::pixelFormatCount));
    for (int i = 0; i < eng::pixelFormatCount; ++i) {
        const FormatCase& c = kFormats[i];
        // Tags any failure inside this iteration with the row's name.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(c.format), i);
        EXPECT_EQ(eng::pixelFormatName(c.format), c.name);
        EXPECT_EQ(eng::pixelFormatChannels(c.format), c.channels);
        EXPECT_EQ(eng::pixelFormatType(c.format), c.type);
        EXPECT_EQ(eng::pixelFormatSize(c.format), c.bytes);
        // Round trip: each printed name must parse back to its own format, InvalidFormat included.
        EXPECT_EQ(eng::parsePixelFormat(c.name), c.format);
        EXPECT_EQ(eng::glInternalFormat(c.format), c.internal);
        EXPECT_EQ(eng::glUploadFormat(c.format), c.uploadFormat);
        EXPECT_EQ(eng::glUploadType(c.format), c.uploadType);
    }
}

TEST(PixelFormatTest, TheGlTablesOfChannelsAndTypes)
{
    // Indexed by channel count, with zero channels mapping to 0.
    const GLenum formats[] = {0, GL_RED, GL_RG, GL_RGB, GL_RGBA};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(eng::glChannelsFormat(c), formats[c]) << "channels " << c;
    // Indexed by the integer value of PixelComponentType, so this order must track the
    // enumeration; index 4 expects 0.
    const GLenum types[] = {0, GL_UNSIGNED_BYTE, GL_UNSIGNED_SHORT, GL_UNSIGNED_INT, 0, GL_HALF_FLOAT, GL_FLOAT};
    for (int t = 0; t < 7; ++t)
        EXPECT_EQ(eng::glComponentType(t), types[t]) << "type " << t;
    // The Int32 formats' own table entries stay as they are; only the upload pair differs.
    EXPECT_EQ(eng::glComponentType(static_cast<int>(eng::pixelFormatType(PixelFormat::Rgba32))),
              static_cast<GLenum>(GL_UNSIGNED_INT));
    // -1 and 5 sit just below and just above the five valid channel counts.
    for (int outside : {-1, 5, 100})
        EXPECT_EQ(eng::glChannelsFormat(outside), 0u) << outside;
    // 7 is the first index past the seven-entry component table.
    for (int outside : {-1, 7, 100})
        EXPECT_EQ(eng::glComponentType(outside), 0u) << outside;
}

TEST(PixelFormatTest, ParsingIsExactAndCaseSensitive)
{
    // Pairs an input string with the format it must parse to.
    struct Case {
        const char* text;
        PixelFormat expected;
    };
    // Lowercase, a trailing space, the empty string and the bare prefix "R" must all fail.
    // "InvalidFormat" parses to InvalidFormat, the same value a failed parse returns.
    const Case cases[] = {
        {"Rgba16f", PixelFormat::Rgba16f}, {"rgba16f", PixelFormat::InvalidFormat},
        {"Rgba16", PixelFormat::Rgba16},   {"Rgba16f ", PixelFormat::InvalidFormat},
        {"", PixelFormat::InvalidFormat},  {"R8", PixelFormat::R8},
        {"R", PixelFormat::InvalidFormat}, {"InvalidFormat", PixelFormat::InvalidFormat},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::parsePixelFormat(c.text), c.expected) << '"' << c.text << '"';

    // The channel and component-type parsers follow the same case-sensitive rule, and their name
    // functions give back the exact parsed spelling.
    EXPECT_EQ(eng::parsePixelChannels("Rgb"), eng::PixelChannels::Rgb);
    EXPECT_EQ(eng::parsePixelChannels("RGB"), eng::PixelChannels::InvalidChannels);
    EXPECT_EQ(eng::parsePixelComponentType("Float16"), T::Float16);
    EXPECT_EQ(eng::parsePixelComponentType("float16"), T::InvalidFormatType);
    EXPECT_EQ(eng::pixelChannelsName(eng::PixelChannels::Rg), "Rg");
    EXPECT_EQ(eng::pixelComponentTypeName(T::Int32), "Int32");
}

TEST(PixelFormatTest, ValuesOutsideTheEnumerationAnswerAsInvalid)
{
    // With 25 rows, valid values run from 0 to 24, so -1 and 25 bracket the range and 1000 is far
    // outside it.
    for (int outside : {-1, 25, 1000}) {
        SCOPED_TRACE(outside);
        // These calls pass a plain int, so each lookup has to bounds-check instead of trusting the
        // enum type.
        EXPECT_EQ(eng::pixelFormatSize(outside), 0);
        EXPECT_EQ(eng::pixelFormatChannels(outside), 0);
        EXPECT_EQ(eng::pixelFormatName(outside), "InvalidFormat");
        EXPECT_EQ(eng::glInternalFormat(outside), 0u);
        EXPECT_EQ(eng::glUploadFormat(outside), 0u);
    }
    // Out-of-range values for the channel and component-type enums also fall back to their invalid
    // names.
    EXPECT_EQ(eng::pixelChannelsName(9), "InvalidChannels");
    EXPECT_EQ(eng::pixelComponentTypeName(-3), "InvalidFormatType");
    // int8Format picks the Int8 format by channel count: 3 gives Rgb8, while 5 exceeds the four
    // channel layouts and gives InvalidFormat.
    EXPECT_EQ(eng::int8Format(3), PixelFormat::Rgb8);
    EXPECT_EQ(eng::int8Format(5), PixelFormat::InvalidFormat);
}

} // namespace
