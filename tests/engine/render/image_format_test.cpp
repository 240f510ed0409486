// Images in main memory: extent and data, pixel reads, cropping, and the IMTX and decoded-file
// readers (no OpenGL).
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/render/ImageFormat.h"
#include "engine/render/ImageReaders.h"
#include "tests/engine/render/ImageFiles.h"

namespace {

using eng::ImageExtent;
using eng::ImageFormat;
using eng::PixelFormat;

// A 10 x 10 Rgba8 image whose pixel (x, y) is (x, y, x + y, 200).
ImageFormat grid()
{
    // Four bytes per pixel, rows in order, so pixel (x, y) starts at byte 4 * (10 * y + x).
    std::string data;
    for (uint8_t y = 0; y < 10; ++y)
        for (uint8_t x = 0; x < 10; ++x)
            data += std::string{char(x), char(y), char(x + y), char(200)};
    return ImageFormat(data, ImageExtent{{10, 10, 1, 1}}, PixelFormat::Rgba8);
}

TEST(ImageFormatTest, PixelReadsInsideAndOutsideTheExtent)
{
    const ImageFormat image = grid();
    // Pixel (3, 7) is (3, 7, 3 + 7 = 10, 200).
    EXPECT_EQ(image.getPixel32({{3, 7, 0, 0}}), (std::array<uint8_t, 4>{{3, 7, 10, 200}}));
    struct Outside {
        ImageExtent at;
        const char* why;
    };
    // Each coordinate sits one step past its last valid index, and 0xFFFFFFFF checks that the
    // offset arithmetic does not wrap back into the data.
    const Outside outside[] = {
        {{{10, 0, 0, 0}}, "x = width"},
        {{{0, 10, 0, 0}}, "y = height"},
        {{{0, 0, 1, 0}}, "z = depth"},
        {{{0, 0, 0, 1}}, "w = count"},
        {{{0xFFFFFFFFu, 0, 0, 0}}, "x far out"},
    };
    for (const Outside& o : outside)
        EXPECT_EQ(image.getPixel32(o.at), (std::array<uint8_t, 4>{})) << o.why;
    EXPECT_EQ(ImageFormat().getPixel32({{0, 0, 0, 0}}), (std::array<uint8_t, 4>{})) << "empty image";
    EXPECT_EQ(ImageFormat().getPixel8({{0, 0, 0, 0}})[0], 0);

    // The read's own width addresses the data; what would run past the data reads as zero.
    EXPECT_EQ(image.getPixel8({{4, 0, 0, 0}})[0], 1) << "byte 4 of the data";
    // A 16-bit read at x = 1 uses its own 2-byte stride, so it takes bytes 2 and 3, which are
    // pixel (0, 0)'s x + y and 200.
    EXPECT_EQ(image.getPixel16({{1, 0, 0, 0}}), (std::array<uint8_t, 2>{{0, 200}}));
    // A 2 x 2 Rgba8 image needs 16 bytes, but only 5 are present.
    const ImageFormat shortData(std::string(5, '\x7f'), ImageExtent{{2, 2, 1, 1}}, PixelFormat::Rgba8);
    EXPECT_EQ(shortData.getPixel32({{0, 0, 0, 0}})[0], 0x7f);
    // Pixel (1, 0) spans bytes 4 to 7, and only byte 4 exists; the whole pixel reads zero, not
    // just its missing part.
    EXPECT_EQ(shortData.getPixel32({{1, 0, 0, 0}}), (std::array<uint8_t, 4>{})) << "pixel past the 5 bytes";
    // A 24-bit read at (1, 1) starts at byte 3 * (2 * 1 + 1) = 9, past the 5 bytes.
    EXPECT_EQ(shortData.getPixel24({{1, 1, 0, 0}}), (std::array<uint8_t, 3>{}));
}

TEST(ImageFormatTest, CropCopiesTheRectangleOfTheFirstLayer)
{
    const ImageFormat image = grid();
    // The end corner is exclusive: from (2, 3) to (6, 5) is 4 x 2 pixels, 32 bytes.
    const ImageFormat cut = image.crop({{2, 3, 0, 0}}, {{6, 5, 1, 1}});
    EXPECT_EQ(cut.getFormat(), PixelFormat::Rgba8);
    EXPECT_EQ(cut.getExtent(), (ImageExtent{{4, 2, 1, 1}}));
    ASSERT_EQ(cut.data().size(), 4u * 2 * 4);
    EXPECT_EQ(cut.getPixel32({{0, 0, 0, 0}}), image.getPixel32({{2, 3, 0, 0}}));
    EXPECT_EQ(cut.getPixel32({{3, 1, 0, 0}}), image.getPixel32({{5, 4, 0, 0}}));

    // Beyond the source the pixels stay zero; the extent is what was asked for.
    const ImageFormat edge = image.crop({{8, 9, 0, 0}}, {{12, 11, 1, 1}});
    EXPECT_EQ(edge.getExtent(), (ImageExtent{{4, 2, 1, 1}}));
    EXPECT_EQ(edge.getPixel32({{1, 0, 0, 0}}), image.getPixel32({{9, 9, 0, 0}}));
    EXPECT_EQ(edge.getPixel32({{2, 0, 0, 0}}), (std::array<uint8_t, 4>{}));
    EXPECT_EQ(edge.getPixel32({{0, 1, 0, 0}}), (std::array<uint8_t, 4>{}));

    // A reversed or far-off rectangle never underflows into a huge image.
    EXPECT_EQ(image.crop({{6, 5, 1, 1}}, {{2, 3, 0, 0}}).getExtent(), (ImageExtent{{0, 0, 0, 0}}));
    // 0xFFFFFFFF - 0xFFFFFFF0 = 15 per side, so the extent is 15 x 15 and all of it lies outside
    // the source.
    const ImageFormat far = image.crop({{0xFFFFFFF0u, 0xFFFFFFF0u, 0, 0}}, {{0xFFFFFFFFu, 0xFFFFFFFFu, 1, 1}});
    EXPECT_EQ(far.getExtent(), (ImageExtent{{15, 15, 1, 1}}));
    EXPECT_EQ(far.data(), std::string(15 * 15 * 4, '\0'));
    // (2^32 - 1)^2 pixels at 4 bytes each cannot be held, so no data is made, but the pixel format
    // is still kept.
    const ImageFormat huge = image.crop({{0, 0, 0, 0}}, {{0xFFFFFFFFu, 0xFFFFFFFFu, 1, 1}});
    EXPECT_TRUE(huge.data().empty());
    EXPECT_EQ(huge.getFormat(), PixelFormat::Rgba8);
}

TEST(ImageFormatTest, SetExtentKeepsTheBytesAndPadsWithZeros)
{
    ImageFormat image(std::string("abcd"), ImageExtent{{2, 2, 1, 1}}, PixelFormat::R8);
    // Growing does not move rows around: the old bytes stay in place and two zeros are added at
    // the end, filling 3 x 2 = 6 bytes.
    ASSERT_TRUE(image.setExtent({{3, 2, 1, 1}}));
    EXPECT_EQ(image.data(), std::string("abcd\0\0", 6));
    // Shrinking to 1 x 2 keeps the first two bytes.
    ASSERT_TRUE(image.setExtent({{1, 2, 1, 1}}));
    EXPECT_EQ(image.data(), "ab");
    // 0x10000 x 0x10000 x 4 at one byte each is 2^34 bytes; the change is refused and the extent
    // stays as it was.
    EXPECT_FALSE(image.setExtent({{0x10000, 0x10000, 4, 1}})) << "2^34 bytes";
    EXPECT_EQ(image.getExtent(), (ImageExtent{{1, 2, 1, 1}}));

    ImageFormat copy = image;
    copy.assign(grid());
    EXPECT_EQ(copy.getExtent(), (ImageExtent{{10, 10, 1, 1}}));
    EXPECT_EQ(image.data(), "ab") << "copies do not share bytes";
}

// Handing an image over moves its pixels: the receiver holds the very storage, the giver none.
TEST(ImageFormatTest, MovesHandThePixelsOver)
{
    const std::string pixels(4096, '\x21');
    eng::ImageFormat source(pixels, eng::ImageExtent{{32, 32, 1, 1}}, eng::PixelFormat::Rgba8);
    // The address is taken before the move so it can be compared afterwards.
    const char* storage = source.data().data();

    eng::ImageFormat held;
    held = std::move(source);
    EXPECT_EQ(held.data().data(), storage) << "the storage itself is handed over";
    EXPECT_EQ(held.data(), pixels);
    EXPECT_EQ(held.getExtent(), (eng::ImageExtent{{32, 32, 1, 1}}));
    EXPECT_TRUE(source.data().empty());

    eng::ImageFormat taken(std::move(held));
    EXPECT_EQ(taken.data().data(), storage);
    EXPECT_TRUE(held.data().empty());
}

TEST(ImtxReaderTest, ExpandsEachPixelByteToATexel)
{
    const auto image = eng::readImtx(imagefiles::imtx(3, 1, std::string("\xA5\x00\xFF", 3)), "three.imtx");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 1);
    // Each byte becomes two, the low nibble first and then the high one: 0xA5 gives 05 0A, 0x00
    // gives 00 00, and 0xFF gives 0F 0F.
    EXPECT_EQ(image->texels, std::string("\x05\x0A\x00\x00\x0F\x0F", 6));
    EXPECT_EQ(eng::imtxTexel(0xA5), 0x0A05);
    // Surplus bytes after the pixels are not read.
    EXPECT_TRUE(eng::readImtx(imagefiles::imtx(1, 1, "\x11\x22"), "long.imtx"));
}

TEST(ImtxReaderTest, RefusesBadHeadersAndShortFiles)
{
    const std::string good = imagefiles::imtx(2, 2, "abcd");
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Copies the good file and overwrites a single byte, so each case differs from a file that is
    // accepted in just one place.
    auto with = [&good](size_t at, char value) {
        std::string b = good;
        b[at] = value;
        return b;
    };
    const Case cases[] = {
        {"byte 5 is 0x23", with(5, '\x23')},
        {"byte 12 has low bits 11", with(12, '\x0B')},
        {"byte 4 is not 0", with(4, '\x01')},
        {"magic", with(0, 'J')},
        {"pixels missing", good.substr(0, 23)},
        {"header cut", good.substr(0, 19)},
        {"empty", ""},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(eng::readImtx(c.bytes, "bad.imtx")) << c.what;
    // The unaltered file is accepted, so each refusal above comes from its one change.
    EXPECT_TRUE(eng::readImtx(good, "good.imtx"));
}

TEST(ImageDecoderTest, CommonFilesKeepTheirChannelCount)
{
    struct Case {
        int channels;
        PixelFormat format;
    };
    for (const Case c : {Case{1, PixelFormat::R8}, Case{2, PixelFormat::Rg8}, Case{3, PixelFormat::Rgb8},
                         Case{4, PixelFormat::Rgba8}}) {
        SCOPED_TRACE(c.channels);
        const std::string pixels = imagefiles::pattern(5, 3, c.channels);
        const auto image = eng::decodeImage(imagefiles::png(5, 3, c.channels, pixels), "p.png");
        ASSERT_TRUE(image);
        EXPECT_EQ(image->getFormat(), c.format);
        EXPECT_EQ(image->getExtent(), (ImageExtent{{5, 3, 1, 1}}));
        // The decoded bytes equal the source pixels, so no channels are added or dropped.
        EXPECT_EQ(image->data(), pixels);
    }
    EXPECT_FALSE(eng::decodeImage("not an image at all", "text.png"));
    EXPECT_FALSE(eng::decodeImage("", "empty.png"));
    // 40 x 40 at one channel is 1600, one more than the cap of 1599 given as the third argument.
    EXPECT_FALSE(eng::decodeImage(imagefiles::png(40, 40, 1, std::string(1600, 'x')), "big.png", 1599))
        << "over the pixel cap";
}

} // namespace
