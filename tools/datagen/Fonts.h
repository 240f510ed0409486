#pragma once
// The game's bitmap fonts: DejaVu outlines rasterised with stb_truetype, thresholded to crisp
// one-bit glyphs, packed onto one power-of-two page and described by a BMFont text file.
//
// Page: RGBA, every pixel either (255, 255, 255, 255) ink or (0, 0, 0, 0) empty, so the font
// shader reads the same mask from the red channel or from alpha, and the text colour comes
// from the palette.
//
// Description: "gfx/fonts/NAME.fnt" with the lines info, common, page, chars and one char line
// per glyph; every pair key=value separated by single spaces, no empty line before the end.
// Glyph offsets are from the pen at the top of the line: yoffset = base + the glyph's top
// relative to the baseline. Character codes are Latin-1 bytes.
#include <string>
#include <vector>

#include "Output.h"

namespace datagen {

struct FontSpec {
    const char* name;        // base name under gfx/fonts/
    const char* ttf;         // file under the DejaVu folder
    const char* face;        // face name written to the info line (no spaces)
    bool bold;
    int capHeight;           // pixel height of the capital H (and of the digits)
    int threshold;           // coverage 0..255 at or above which a pixel is ink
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

// Folder the DejaVu files are read from.
extern const char* const dejavuFolder;

// The five fonts of the game.
const std::vector<FontSpec>& fontSpecs();

// Rasterises and packs one font; false (and a message on stderr) when the TTF cannot be read,
// lacks a glyph of the set, or the glyphs fit no page up to 1024 x 1024.
bool buildFont(const FontSpec& entry, FontPage& page);
// The BMFont text description of a built page.
std::string fontDescription(const FontSpec& entry, const FontPage& page);

} // namespace datagen
