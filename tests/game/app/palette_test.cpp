// The built-in colour palettes, their inversions and names, and the background colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "game/app/Volandros.h"
#include "game/framework/Globals.h"

namespace {

// A colour as the bytes it was made from (alpha left out).
std::string asBytes(const eng::Vector4f& c)
{
    // Each channel is rounded from times 255 to the nearest integer, so a colour built as b/255
    // prints back as b. For example, 141/255 prints as 141.
    std::ostringstream out;
    out << std::lround(c.x() * 255.0f) << " " << std::lround(c.y() * 255.0f) << " " << std::lround(c.z() * 255.0f);
    return out.str();
}

// The palettes are globals shared by every test, so SetUp empties them before loading. A load that
// appended onto earlier contents would then fail the size checks instead of passing.
class PaletteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (vo::Palette& p : vo::palettes)
            p.clear();
        vo::Volandros::loadPalettes();
    }
};

// Every colour of the nine built-in palettes, as bytes.
TEST_F(PaletteTest, BuiltInPalettesHoldTheirColoursByteForByte)
{
    // One row per built-in palette 0 to 8, each with eight colours given as red, green and blue
    // bytes. Every entry is divided by 255 with alpha 1 to form the expected colour.
    const int bytes[9][8][3] = {
        {{0, 0, 0}, {97, 0, 29}, {141, 73, 77}, {185, 147, 124}, {222, 199, 150}, {229, 221, 172}, {239, 233, 205}, {255, 255, 255}},
        {{0, 0, 0}, {213, 68, 210}, {204, 187, 254}, {233, 217, 246}, {242, 79, 164}, {15, 10, 31}, {48, 11, 36}, {144, 25, 105}},
        {{0, 0, 0}, {32, 32, 32}, {64, 64, 64}, {96, 96, 96}, {128, 128, 128}, {160, 160, 160}, {192, 192, 192}, {224, 224, 224}},
        {{0, 0, 0}, {97, 5, 45}, {162, 2, 36}, {225, 51, 89}, {226, 116, 140}, {222, 99, 126}, {250, 174, 190}, {254, 220, 232}},
        {{0, 0, 0}, {170, 100, 230}, {160, 150, 160}, {195, 185, 195}, {210, 200, 210}, {225, 215, 225}, {240, 230, 240}, {255, 245, 255}},
        {{0, 0, 0}, {115, 62, 117}, {111, 81, 181}, {250, 125, 221}, {201, 174, 215}, {245, 169, 169}, {255, 74, 158}, {255, 255, 0}},
        {{0, 0, 0}, {255, 90, 187}, {195, 174, 196}, {255, 130, 203}, {81, 136, 209}, {187, 233, 251}, {255, 252, 223}, {69, 70, 109}},
        {{0, 0, 0}, {0, 0, 0}, {255, 170, 130}, {255, 119, 53}, {155, 11, 11}, {288, 16, 16}, {0, 183, 43}, {0, 255, 64}},
        {{0, 0, 0}, {96, 2, 164}, {179, 0, 69}, {98, 182, 0}, {189, 184, 0}, {180, 102, 237}, {182, 250, 104}, {255, 250, 59}},
    };
    for (int k = 0; k < 9; ++k) {
        ASSERT_EQ(vo::palettes[k].size(), 8u) << "palette " << k;
        for (int i = 0; i < 8; ++i) {
            const eng::Vector4f& got = vo::palettes[k][i];
            const int* b = bytes[k][i];
            const eng::Vector4f want(b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f, 1.0f);
            // The comparison allows a relative tolerance of 1e-6 rather than exact equality, for
            // float rounding in b/255.
            EXPECT_TRUE(got.isApprox(want, 1e-6f))
                << "palette " << k << " " << vo::paletteNames[k] << " colour " << i << "\nexpected bytes " << b[0]
                << " " << b[1] << " " << b[2] << "\nactual bytes   " << asBytes(got);
        }
    }
    // Full intensity is exactly 1, and EMBER's hot red is left above it.
    EXPECT_EQ(vo::palettes[0][7], eng::Vector4f(1, 1, 1, 1));
    // Channels are not clamped on load: 288/255 is about 1.129.
    EXPECT_FLOAT_EQ(vo::palettes[7][5].x(), 288.0f / 255.0f);
    EXPECT_GT(vo::palettes[7][5].x(), 1.0f);
}

// Palettes 9 to 15 are exactly the inverses of 0 to 6, every colour of them, named backwards.
TEST_F(PaletteTest, InvertedPalettesAreExactInversesNamedBackwards)
{
    // Palette k+9 is the inverse of palette k for k from 0 to 6. Its name is the source name
    // reversed, for example ORIGINAL becomes LANIGIRO.
    for (int k = 0; k < 7; ++k) {
        std::string reversed = vo::paletteNames[k];
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(vo::paletteNames[k + 9], reversed);
        ASSERT_EQ(vo::palettes[k + 9].size(), 8u) << "palette " << k + 9;
        for (int i = 0; i < 8; ++i) {
            const eng::Vector4f& source = vo::palettes[k][i];
            // Each channel is inverted as 1 minus the channel. Alpha becomes 2 minus alpha, so a
            // source alpha of 1 stays 1 and inverted colours remain opaque.
            const eng::Vector4f want(1.0f - source.x(), 1.0f - source.y(), 1.0f - source.z(), 2.0f - source.w());
            EXPECT_EQ(vo::palettes[k + 9][i], want)
                << "palette " << k + 9 << " " << vo::paletteNames[k + 9] << " colour " << i << "\nexpected bytes "
                << asBytes(want) << "\nactual bytes   " << asBytes(vo::palettes[k + 9][i]);
        }
    }
    // The first and the last inverted palette by hand: LANIGIRO's white and black, palette 15
    // the inverse of palette 6.
    EXPECT_EQ(vo::paletteNames[9], "LANIGIRO");
    EXPECT_EQ(vo::palettes[9][0], eng::Vector4f(1, 1, 1, 1));
    EXPECT_EQ(vo::palettes[9][7], eng::Vector4f(0, 0, 0, 1));
    // Worked from the table: palette 6 colour 7 is (69, 70, 109), and 255 minus each byte gives
    // (186, 185, 146).
    EXPECT_TRUE(vo::palettes[15][7].isApprox(eng::Vector4f(186 / 255.0f, 185 / 255.0f, 146 / 255.0f, 1.0f), 1e-6f))
        << vo::palettes[15][7].transpose();
}

TEST_F(PaletteTest, NamesAreTheOriginalAndCapitalWords)
{
    EXPECT_EQ(vo::paletteNames[0], "ORIGINAL");
    // Only the ASCII letters a to z count as lowercase here, so digits, spaces and other
    // characters pass.
    for (int k = 1; k < 9; ++k) {
        EXPECT_FALSE(vo::paletteNames[k].empty());
        for (char ch : vo::paletteNames[k])
            EXPECT_FALSE(ch >= 'a' && ch <= 'z') << vo::paletteNames[k];
    }
}

TEST_F(PaletteTest, BackgroundIsColourFiveOfTheOriginal)
{
    // These bytes match entry 5 of the first row of the byte table above.
    EXPECT_TRUE(vo::backgroundColour.isApprox(eng::Vector4f(229 / 255.0f, 221 / 255.0f, 172 / 255.0f, 1.0f), 1e-6f))
        << vo::backgroundColour.transpose();
}

} // namespace
