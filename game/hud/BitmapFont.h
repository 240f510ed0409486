#pragma once
// A bitmap font as read from the text form of a BMFont description (".fnt"): the line height,
// the page size and one glyph rectangle per character code.
#include <cstdint>
#include <map>
#include <string>

namespace ext {

struct BitmapGlyph {
    int32_t x = 0;        // top-left corner on the page, pixels, y downward
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t xoffset = 0;  // from the pen to the quad's top-left corner
    int32_t yoffset = 0;
    int32_t xadvance = 0; // how far the pen moves right
};

// Only the "common" and "char" lines are read; tokens are cut at single spaces, values are
// decimal integers and reading stops at the first empty line. Kerning is not used.
//
// The file is outside input: a token that is no key=value pair of a decimal integer is left
// out; a "char" line lacking one of its eight keys, with an id outside 0..255, a page other
// than 0, a negative or oversized rectangle, offset or advance, or a rectangle off the page is
// skipped whole; a description without a usable "common" line (line height and page size)
// before its glyphs is refused and gives the empty font.
class BitmapFont {
public:
    // Largest page side, glyph side, offset and advance accepted, in pixels.
    static constexpr int32_t kMaxPageSize = 16384;
    static constexpr int32_t kMaxMetric = 4096;
    // Larger descriptions are refused unread.
    static constexpr size_t kMaxFileBytes = 4u << 20;

    // What a read made of its bytes: how many lines were skipped, the first reason, and
    // whether the whole description was refused. Empty when everything was read.
    struct Report {
        int skippedLines = 0;
        int skippedTokens = 0;
        bool refused = false;
        std::string first; // "line N: ..." of the first problem
        bool clean() const { return skippedLines == 0 && skippedTokens == 0 && !refused; }
        // One line for the log, naming the file.
        std::string describe(const std::string& fileName) const;
    };

    // Reads a description from memory into a fresh font (this one is emptied first).
    Report read(const std::string& bytes);

    // The glyph drawn for a byte: its own, else '_', else none (the empty font draws nothing).
    const BitmapGlyph* glyphFor(uint8_t code) const;
    bool empty() const { return glyphs.empty(); }

    std::map<int32_t, BitmapGlyph> glyphs;
    uint32_t lineHeight = 0;
    uint32_t scaleW = 0;
    uint32_t scaleH = 0;
};

} // namespace ext
