#pragma once
// The game's bitmap fonts: DejaVu outlines hinted by FreeType for black-and-white screens and
// rendered one bit a pixel at sizes where the hinting lands the capitals on whole rows, each
// glyph ringed by a one-pixel outline, packed onto one power-of-two page and described by a
// BMFont text file.
//
// Page: RGBA, every pixel one of three: ink (255, 255, 255, 255), ring (0, 0, 0, ringAlpha)
// around the ink, diagonals included, or empty (0, 0, 0, 0). Alpha at or above one half is the
// ink (a reader that knows no ring draws the glyphs as before); the font shader draws the ring
// dark behind light text, and light behind dark text drawn over the world, so text reads on the
// pale sky, the dark space band and the sea alike. The text colour comes from the palette. A
// glyph's rectangle holds its ring: the ink starts one pixel in.
//
// Description: "gfx/fonts/NAME.fnt" with the lines info, common, page, chars and one char line
// per glyph; every pair key=value separated by single spaces, no empty line before the end.
// Glyph offsets are from the pen at the top of the line: yoffset = base + the glyph's top
// relative to the baseline. Character codes are Latin-1 bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "Output.h"

namespace datagen {

struct FontRecipe {
    const char* name;        // base name under gfx/fonts/
    const char* ttf;         // file under the DejaVu folder
    const char* face;        // face name written to the info line (no spaces)
    bool bold;
    int capHeight;           // pixel height of the capital H (and of the digits)
    int widthPercent;        // horizontal pixel size in percent of the vertical one (100: square)
    bool topAtCaps;          // the line's top is the top of the capitals (no room above)
    std::vector<int> codes;  // Latin-1 codes, ascending
};

struct FontGlyph {
    int id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
};

struct FontPage {
    int size = 0;  // em size in pixels
    int lineHeight = 0, base = 0;
    int width = 0, height = 0;
    std::vector<FontGlyph> glyphs;  // by ascending id
    std::vector<uint8_t> rgba;      // width x height x 4
};

// The page's pixel levels, and how far the ring reaches out from the ink.
constexpr uint8_t inkLevel = 255;
constexpr uint8_t ringAlpha = 96;
constexpr int ringWidth = 1;

// Folder the DejaVu files are read from.
extern const char* const dejavuFolder;

// The five fonts of the game.
const std::vector<FontRecipe>& fontRecipes();

// Rasterises and packs one font; false (and a message on stderr) when the TTF cannot be read,
// lacks a glyph of the set, or the glyphs fit no page up to 1024 x 1024.
bool buildFont(const FontRecipe& entry, FontPage& page);
// The BMFont text description of a built page.
std::string fontDescription(const FontRecipe& entry, const FontPage& page);

} // namespace datagen
