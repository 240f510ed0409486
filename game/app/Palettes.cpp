/*
 * Fills the game's colour palettes: nine built-in ones made from byte triples scaled to 0-1 with
 * opaque alpha, then seven inverted copies of the first seven, and takes the background colour
 * from the first palette. The inverse loop reads palettes 0-6 after the first loop has filled
 * them, so the two loops must keep this order.
 */
#include <algorithm>
#include <cstdint>

#include "game/app/Volandros.h"
#include "game/framework/Globals.h"

namespace vo {

namespace {

// int rather than a byte, so a value above 255 fits.
struct Rgb {
    int r, g, b;
};

// The built-in palettes as colour bytes. Palette 7's colour 5 carries a red of 288 on purpose:
// it stays above full intensity.
const Rgb kBuiltIn[9][kPaletteSize] = {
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

// Names of palettes 0-8, in the order of the table rows.
const char* const kNames[9] = {"ORIGINAL", "ORCHID", "GREYSCALE", "ROSE", "LILAC", "CANDY", "SEASIDE", "EMBER", "TOXIC"};

} // namespace

void Volandros::loadPalettes()
{
    const float byteScale = 1.0f / 255.0f;
    for (int k = 0; k < 9; ++k) {
        Palette& palette = palettes[static_cast<size_t>(k)];
        palette.assign(kPaletteSize, eng::Vector4f::Zero());
        paletteNames[static_cast<size_t>(k)] = kNames[k];
        for (int i = 0; i < kPaletteSize; ++i) {
            const Rgb& c = kBuiltIn[k][i];
            // Each byte divides by 255, so 255 gives 1.0 and 97 about 0.380, while alpha is always
            // 1.0; palette 7's red of 288 becomes about 1.129.
            palette[static_cast<size_t>(i)] =
                eng::Vector4f(static_cast<float>(c.r) * byteScale, static_cast<float>(c.g) * byteScale,
                              static_cast<float>(c.b) * byteScale, 255.0f * byteScale);
        }
    }
    // Palettes 9..15 invert 0..6 and take their names backwards.
    for (int k = 0; k < 7; ++k) {
        const Palette& source = palettes[static_cast<size_t>(k)];
        Palette& inverse = palettes[static_cast<size_t>(k + 9)];
        inverse.assign(kPaletteSize, eng::Vector4f::Zero());
        for (int i = 0; i < kPaletteSize; ++i) {
            const eng::Vector4f& c = source[static_cast<size_t>(i)];
            // Colours flip around 1.0, so 0.380 becomes 0.620, and alpha 2 - 1 stays 1.0, keeping
            // the inverse opaque.
            inverse[static_cast<size_t>(i)] = eng::Vector4f(1.0f - c.x(), 1.0f - c.y(), 1.0f - c.z(), 2.0f - c.w());
        }
        std::string name = paletteNames[static_cast<size_t>(k)];
        // ROSE, for example, becomes ESOR.
        std::reverse(name.begin(), name.end());
        paletteNames[static_cast<size_t>(k + 9)] = name;
    }
    // Palette 0's colour 5, from bytes 229, 221 and 172.
    backgroundColour = palettes[0][5];
}

} // namespace vo
