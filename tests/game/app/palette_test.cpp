// The built-in colour palettes, their inversions and names, and the background colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "game/app/Volandros.h"
#include "game/framework/Globals.h"

namespace {

class PaletteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (vo::Palette& p : vo::palettes)
            p.clear();
        vo::Volandros::loadPalettes();
    }
};

TEST_F(PaletteTest, BuiltInColoursFromTheirBytes)
{
    struct Case {
        int palette, colour;
        float r, g, b;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},        {0, 5, 229, 221, 172}, {0, 7, 255, 255, 255}, {1, 5, 15, 10, 31},
        {2, 4, 128, 128, 128},  {6, 7, 69, 70, 109},   {7, 5, 288, 61, 61},   {8, 7, 255, 250, 59},
    };
    for (const Case& c : cases) {
        const eng::Vector4f& got = vo::palettes[c.palette][c.colour];
        const eng::Vector4f want(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
        EXPECT_TRUE(got.isApprox(want, 1e-6f)) << "palette " << c.palette << " colour " << c.colour << "\nexpected "
                                               << want.transpose() << "\nactual   " << got.transpose();
    }
    // Full intensity is exactly 1, and palette 7's hot red stays above it.
    EXPECT_EQ(vo::palettes[0][7], eng::Vector4f(1, 1, 1, 1));
    EXPECT_GT(vo::palettes[7][5].x(), 1.12f);
    for (const vo::Palette& p : vo::palettes)
        EXPECT_EQ(p.size(), 8u);
}

TEST_F(PaletteTest, InversionsAndNames)
{
    EXPECT_EQ(vo::paletteNames[0], "ORIGINAL");
    EXPECT_EQ(vo::paletteNames[9], "LANIGIRO");
    EXPECT_EQ(vo::palettes[9][7], eng::Vector4f(0, 0, 0, 1));
    EXPECT_EQ(vo::palettes[9][0], eng::Vector4f(1, 1, 1, 1));
    // Colours of the inverted palettes moved so that the lit projector's page and the credits
    // read (palette_contrast_test); every other colour is its source's inverse.
    const std::pair<int, int> touched[] = {{9, 3}, {11, 5}, {12, 5}, {13, 1}, {13, 3}, {14, 3}, {15, 1}, {15, 5}};
    const auto isTouched = [&touched](int palette, int colour) {
        return std::find(std::begin(touched), std::end(touched), std::make_pair(palette, colour)) != std::end(touched);
    };
    for (int k = 0; k < 7; ++k) {
        std::string reversed = vo::paletteNames[k];
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(vo::paletteNames[k + 9], reversed);
        for (int i = 0; i < 8; ++i) {
            const eng::Vector4f& a = vo::palettes[k][i];
            const eng::Vector4f& b = vo::palettes[k + 9][i];
            EXPECT_EQ((a + b).head<3>().isApprox(eng::Vector3f(1, 1, 1), 1e-6f), !isTouched(k + 9, i))
                << "palette " << k + 9 << " colour " << i << ": " << b.transpose() << " against its source "
                << a.transpose();
            EXPECT_EQ(b.w(), 1.0f);
        }
    }
    for (int k = 1; k < 9; ++k) {
        EXPECT_FALSE(vo::paletteNames[k].empty());
        for (char ch : vo::paletteNames[k])
            EXPECT_FALSE(ch >= 'a' && ch <= 'z') << vo::paletteNames[k];
    }
}

TEST_F(PaletteTest, BackgroundIsColourFiveOfTheOriginal)
{
    EXPECT_TRUE(vo::backgroundColour.isApprox(eng::Vector4f(229 / 255.0f, 221 / 255.0f, 172 / 255.0f, 1.0f), 1e-6f))
        << vo::backgroundColour.transpose();
}

} // namespace
