/*
 * Turns the bytes of a font description into a BitmapFont in one pass. read splits the lines,
 * picks out the common and char lines and parses each key=value token into a per-line table. It
 * checks the values against the page and metric limits, fills the glyph map, and tallies skipped
 * lines and tokens in a Report that keeps only the first problem. A refused description leaves the
 * font empty; glyphFor looks glyphs up afterwards with an underscore fallback.
 */
#include "game/hud/BitmapFont.h"

#include <charconv>
#include <string_view>

namespace ext {

namespace {

// A decimal integer filling the whole text (an optional '-' and at least one digit) that fits
// 32 bits.
bool parseInteger(std::string_view text, int32_t& value)
{
    if (text.empty())
        return false;
    // from_chars takes no leading '+' or spaces and must use up the whole text, so "12px" or "+5"
    // fails. Reading into 64 bits lets values just past 32 bits reach the range check: 3000000000
    // is read, then rejected.
    int64_t wide = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(first, last, wide);
    if (result.ec != std::errc() || result.ptr != last)
        return false;
    if (wide < INT32_MIN || wide > INT32_MAX)
        return false;
    value = static_cast<int32_t>(wide);
    return true;
}

// The keys a line may give; None counts them.
enum Key { Id, X, Y, Width, Height, XOffset, YOffset, XAdvance, Page, LineHeight, ScaleW, ScaleH, Pages, None };

// Sized by None, one slot per known key; a repeated key keeps its last value.
struct LineValues {
    // set[k] tells whether key k was read.
    int32_t value[None] = {};
    bool set[None] = {};
};

// A linear, case-sensitive match. Unknown keys such as "chnl" give None; their value must still
// parse, but it is dropped.
Key keyOf(std::string_view name)
{
    static const std::pair<std::string_view, Key> names[] = {
        {"id", Id},           {"x", X},           {"y", Y},               {"width", Width},
        {"height", Height},   {"xoffset", XOffset}, {"yoffset", YOffset}, {"xadvance", XAdvance},
        {"page", Page},       {"lineHeight", LineHeight}, {"scaleW", ScaleW}, {"scaleH", ScaleH},
        {"pages", Pages},
    };
    for (const auto& entry : names)
        if (entry.first == name)
            return entry.second;
    return None;
}

// Both bounds are inclusive.
bool within(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

} // namespace

std::string BitmapFont::Report::describe(const std::string& fileName) const
{
    if (refused)
        return "Font " + fileName + " refused (" + first + "); its texts draw nothing.";
    return "Font " + fileName + ": " + std::to_string(skippedLines) + " lines and " + std::to_string(skippedTokens) +
           " tokens skipped (first: " + first + ").";
}

// All earlier glyphs and metrics are dropped first, so a failed read never mixes with an older
// font.
BitmapFont::Report BitmapFont::read(const std::string& bytes)
{
    glyphs.clear();
    lineHeight = scaleW = scaleH = 0;
    Report report;
    // Only the first problem is recorded; later ones only raise the counts.
    auto note = [&report](int line, const std::string& what) {
        if (report.first.empty())
            report.first = "line " + std::to_string(line) + ": " + what;
    };
    // The limit is 4 << 20, that is 4194304 bytes, checked before any parsing.
    if (bytes.size() > kMaxFileBytes) {
        report.refused = true;
        report.first = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return report;
    }

    bool haveCommon = false;
    int number = 0;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string_view line(bytes.data() + start, end - start);
        // Past the last line, start moves beyond the size and ends the loop.
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // The first empty line, including one holding only "\r", ends the read; nothing after it
        // is looked at.
        if (line.empty())
            break;

        // The kind is the text before the first space. A line without a space has no tokens, so a
        // bare "common" fails its checks.
        size_t cut = line.find(' ');
        const std::string_view kind = line.substr(0, cut);
        const bool isCommon = kind == "common";
        const bool isChar = kind == "char";
        // Other kinds, such as info, page or kerning, are passed over without being counted.
        if (!isCommon && !isChar)
            continue;

        LineValues values;
        while (cut != std::string_view::npos) {
            const size_t from = cut + 1;
            cut = line.find(' ', from);
            // Each space starts a token, so a doubled or trailing space yields an empty token,
            // which is counted as skipped.
            const std::string_view token = line.substr(from, cut == std::string_view::npos ? cut : cut - from);
            const size_t eq = token.find('=');
            int32_t value = 0;
            if (eq == std::string_view::npos || !parseInteger(token.substr(eq + 1), value)) {
                // Quoted texts and lists belong to the lines that are not read; here a bad
                // token is left out.
                ++report.skippedTokens;
                note(number, "token \"" + std::string(token.substr(0, 32)) + "\"");
                continue;
            }
            const Key key = keyOf(token.substr(0, eq));
            if (key != None) {
                values.value[key] = value;
                values.set[key] = true;
            }
        }

        // A later usable common line replaces the line height and page size for the glyphs that
        // follow it.
        if (isCommon) {
            const bool ok = values.set[LineHeight] && values.set[ScaleW] && values.set[ScaleH] &&
                            within(values.value[LineHeight], 0, kMaxMetric) &&
                            within(values.value[ScaleW], 1, kMaxPageSize) &&
                            within(values.value[ScaleH], 1, kMaxPageSize) &&
                            (!values.set[Pages] || within(values.value[Pages], 1, 256));
            if (!ok) {
                ++report.skippedLines;
                note(number, "\"common\" without a usable line height, page size or page count");
                continue;
            }
            haveCommon = true;
            lineHeight = static_cast<uint32_t>(values.value[LineHeight]);
            scaleW = static_cast<uint32_t>(values.value[ScaleW]);
            scaleH = static_cast<uint32_t>(values.value[ScaleH]);
            continue;
        }

        // A char line before any usable common line refuses the whole description; the glyphs read
        // so far are cleared below.
        if (!haveCommon) {
            report.refused = true;
            note(number, "a \"char\" line before any usable \"common\" line");
            break;
        }
        bool complete = true;
        for (Key key : {Id, X, Y, Width, Height, XOffset, YOffset, XAdvance})
            complete = complete && values.set[key];
        if (!complete) {
            ++report.skippedLines;
            note(number, "\"char\" lacks a key");
            continue;
        }
        const int32_t* v = values.value;
        // x must lie in 0..scaleW − width so the rectangle stays on the page. With scaleW 256 and
        // width 10, x may be 0..246; a glyph wider than the page has no valid x.
        const bool fits = within(v[Id], 0, 255) && (!values.set[Page] || v[Page] == 0) &&
                          within(v[Width], 0, kMaxMetric) && within(v[Height], 0, kMaxMetric) &&
                          within(v[X], 0, static_cast<int32_t>(scaleW) - v[Width]) &&
                          within(v[Y], 0, static_cast<int32_t>(scaleH) - v[Height]) &&
                          within(v[XOffset], -kMaxMetric, kMaxMetric) &&
                          within(v[YOffset], -kMaxMetric, kMaxMetric) && within(v[XAdvance], 0, kMaxMetric);
        if (!fits) {
            ++report.skippedLines;
            note(number, "\"char\" id " + std::to_string(v[Id]) + " outside the code range, page or limits");
            continue;
        }
        // A repeated id replaces the earlier glyph.
        glyphs[v[Id]] = BitmapGlyph{v[X], v[Y], v[Width], v[Height], v[XOffset], v[YOffset], v[XAdvance]};
    }

    if (!haveCommon && !report.refused) {
        report.refused = true;
        note(number, "no usable \"common\" line");
    }
    if (report.refused) {
        glyphs.clear();
        lineHeight = scaleW = scaleH = 0;
    }
    return report;
}

// A byte without a glyph draws as '_'; if that is missing too the caller gets null.
const BitmapGlyph* BitmapFont::glyphFor(uint8_t code) const
{
    auto found = glyphs.find(code);
    if (found == glyphs.end())
        found = glyphs.find('_');
    return found == glyphs.end() ? nullptr : &found->second;
}

} // namespace ext
