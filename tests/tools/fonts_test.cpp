// The shipped bitmap fonts, read the way the game's text builder reads them: only "common" and
// "char" lines count, tokens are cut at single spaces, reading stops at the first empty line,
// and a byte the font lacks is drawn as '_'. The pages must hold every glyph where its line
// says, each ink ringed by its one-pixel outline, and the metrics must lay text out readably.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "StbDecoder.h"

#include "Fonts.h"
#include "support/TestEnv.h"

namespace {

struct Glyph {
    int x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0;
    // The ink alone, placed from the pen like the rectangle (found on the page; the rectangle
    // also holds the ring around it).
    int inkX = 0, inkY = 0, inkWidth = 0, inkHeight = 0;
};

struct Fnt {
    int lineHeight = 0, scaleW = 0, scaleH = 0;
    std::map<int, Glyph> glyphs;
    int charLines = 0;                  // "char" lines read before reading stopped
    std::vector<std::string> problems;  // what a strict reader would refuse
};

// Reads a description as the builder does, noting every token it would not understand.
Fnt parseFnt(const std::string& text)
{
    Fnt f;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            break;
        std::vector<std::string> tokens;
        size_t start = 0;
        for (;;) {
            const size_t space = line.find(' ', start);
            tokens.push_back(line.substr(start, space - start));
            if (space == std::string::npos)
                break;
            start = space + 1;
        }
        const bool common = tokens[0] == "common", isChar = tokens[0] == "char";
        if (!common && !isChar)
            continue;
        std::map<std::string, int> values;
        for (size_t i = 1; i < tokens.size(); ++i) {
            const size_t eq = tokens[i].find('=');
            char* end = nullptr;
            const char* v = eq == std::string::npos ? "" : tokens[i].c_str() + eq + 1;
            const long n = std::strtol(v, &end, 10);
            if (eq == std::string::npos || *v == '\0' || *end != '\0') {
                f.problems.push_back("line " + std::to_string(number) + ": token '" + tokens[i] + "'");
                continue;
            }
            values[tokens[i].substr(0, eq)] = static_cast<int>(n);
        }
        if (common) {
            f.lineHeight = values["lineHeight"];
            f.scaleW = values["scaleW"];
            f.scaleH = values["scaleH"];
            continue;
        }
        ++f.charLines;
        for (const char* key : {"id", "x", "y", "width", "height", "xoffset", "yoffset", "xadvance"})
            if (!values.count(key))
                f.problems.push_back("line " + std::to_string(number) + ": no " + key);
        if (f.glyphs.count(values["id"]))
            f.problems.push_back("line " + std::to_string(number) + ": id given twice");
        Glyph& g = f.glyphs[values["id"]];
        g = {values["x"], values["y"], values["width"], values["height"],
             values["xoffset"], values["yoffset"], values["xadvance"]};
    }
    return f;
}

struct Page {
    int width = 0, height = 0, channels = 0;
    std::vector<unsigned char> pixels;
    int alpha(int x, int y) const { return pixels[(static_cast<size_t>(y) * width + x) * channels + channels - 1]; }
    int red(int x, int y) const { return pixels[(static_cast<size_t>(y) * width + x) * channels]; }
    // What the font shader makes of a pixel: alpha from one half up is ink, from a quarter the ring.
    bool ink(int x, int y) const { return alpha(x, y) >= 128; }
    bool ring(int x, int y) const { return alpha(x, y) >= 64 && alpha(x, y) < 128; }
};

struct Font {
    std::string name;
    Fnt fnt;
    Page page;
};

// Every font once per test program: the files do not change while the tests run.
const Font& shipped(const std::string& name)
{
    static std::map<std::string, Font> fonts;
    auto it = fonts.find(name);
    if (it != fonts.end())
        return it->second;
    Font& font = fonts[name];
    font.name = name;
    const std::string base = testenv::builtDataDir() + "/gfx/fonts/" + name;
    font.fnt = parseFnt(testenv::readFile(base + ".fnt"));
    int w = 0, h = 0, n = 0;
    if (stbi_uc* px = stbi_load((base + "_0.png").c_str(), &w, &h, &n, 0)) {
        font.page.width = w;
        font.page.height = h;
        font.page.channels = n;
        font.page.pixels.assign(px, px + static_cast<size_t>(w) * h * n);
        stbi_image_free(px);
    }
    for (auto& [code, g] : font.fnt.glyphs) {
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
        for (int y = g.y; y < g.y + g.height && y < font.page.height; ++y)
            for (int x = g.x; x < g.x + g.width && x < font.page.width; ++x)
                if (x >= 0 && y >= 0 && font.page.ink(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        if (right == INT_MIN)
            continue;
        g.inkX = g.xoffset + left - g.x;
        g.inkY = g.yoffset + top - g.y;
        g.inkWidth = right - left + 1;
        g.inkHeight = bottom - top + 1;
    }
    return font;
}

const char* const fontNames[] = {"fnts", "fntm", "fntmb", "fntb", "fntxl"};
const char* const textFontNames[] = {"fnts", "fntm", "fntmb", "fntb"};

bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// Codes a glyph may leave without ink: the space and the no-break space.
bool blank(int code) { return code == 32 || code == 0xA0; }

std::string describe(int code)
{
    std::ostringstream s;
    s << "code " << code;
    if (code > 32 && code < 127)
        s << " '" << static_cast<char>(code) << "'";
    return s.str();
}

// The Latin-1 letters and symbols the credits and other mixed texts may hold.
const char* const latin1Letters =
    "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD1\xD2\xD3\xD4\xD5\xD6\xD8"
    "\xD9\xDA\xDB\xDC\xDD\xDF\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF"
    "\xF1\xF2\xF3\xF4\xF5\xF6\xF8\xF9\xFA\xFB\xFC\xFD\xFF\xA9\xAE";

std::string printableAscii()
{
    std::string s;
    for (int c = 32; c < 127; ++c)
        s += static_cast<char>(c);
    return s;
}

TEST(Fonts, EveryDescriptionReadsWholeUnderTheBuildersRulesAndNamesItsPage)
{
    for (const char* name : fontNames) {
        SCOPED_TRACE(name);
        const Font& f = shipped(name);
        const std::string text = testenv::readFile(testenv::builtDataDir() + "/gfx/fonts/" + name + ".fnt");
        ASSERT_FALSE(text.empty()) << "no gfx/fonts/" << name << ".fnt in the built data root";
        for (const std::string& p : f.fnt.problems)
            ADD_FAILURE() << p;
        // Reading stops at an empty line: every char line in the file must be reached.
        size_t inFile = 0;
        for (size_t at = 0; (at = text.find("\nchar ", at)) != std::string::npos; ++at)
            ++inFile;
        EXPECT_EQ(inFile, static_cast<size_t>(f.fnt.charLines)) << "char lines in the file / read";
        EXPECT_GT(f.fnt.lineHeight, 0);
        EXPECT_TRUE(isPowerOfTwo(f.fnt.scaleW)) << "scaleW " << f.fnt.scaleW;
        EXPECT_TRUE(isPowerOfTwo(f.fnt.scaleH)) << "scaleH " << f.fnt.scaleH;
        ASSERT_FALSE(f.page.pixels.empty()) << "no readable gfx/fonts/" << name << "_0.png";
        EXPECT_EQ(f.fnt.scaleW, f.page.width);
        EXPECT_EQ(f.fnt.scaleH, f.page.height);
        EXPECT_EQ(4, f.page.channels) << "the page carries its mask in alpha";
        EXPECT_NE(std::string::npos, text.find("page id=0 file=\"" + std::string(name) + "_0.png\""));
    }
}

TEST(Fonts, EachFontHasTheCharactersItsTextsUseAndADrawableFallback)
{
    const std::string ascii = printableAscii();
    const struct {
        const char* font;
        std::string required;
    } cases[] = {
        {"fnts", ascii},
        {"fntm", ascii + latin1Letters},
        {"fntmb", ascii},
        {"fntb", ascii + latin1Letters},
        {"fntxl", ascii},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        const Fnt& f = shipped(c.font).fnt;
        for (unsigned char code : c.required) {
            EXPECT_TRUE(f.glyphs.count(code)) << "missing " << describe(code);
            // Every character but the space shows ink and moves the pen on.
            if (f.glyphs.count(code) && !blank(code)) {
                EXPECT_GT(f.glyphs.at(code).inkWidth, 0) << describe(code) << " draws nothing";
                EXPECT_GT(f.glyphs.at(code).xadvance, 0) << describe(code);
            }
        }
        // A byte the font lacks is drawn and advanced as '_', so '_' must show and move on.
        ASSERT_TRUE(f.glyphs.count('_'));
        EXPECT_GT(f.glyphs.at('_').width, 0);
        EXPECT_GT(f.glyphs.at('_').xadvance, 0);
    }
}

TEST(Fonts, GlyphRectanglesHoldTheirInkInsideThePageApartFromEachOther)
{
    for (const char* name : fontNames) {
        SCOPED_TRACE(name);
        const Font& f = shipped(name);
        ASSERT_FALSE(f.page.pixels.empty());
        const Page& page = f.page;
        std::vector<char> owned(static_cast<size_t>(page.width) * page.height, 0);
        std::vector<std::pair<int, Glyph>> placed;
        for (const auto& [code, g] : f.fnt.glyphs) {
            if (g.width == 0 && g.height == 0) {
                EXPECT_TRUE(blank(code)) << describe(code) << " has no rectangle";
                continue;
            }
            const bool inside = g.x >= 0 && g.y >= 0 && g.width > 0 && g.height > 0 &&
                                g.x + g.width <= page.width && g.y + g.height <= page.height;
            EXPECT_TRUE(inside) << describe(code) << " at " << g.x << "," << g.y << " size "
                                << g.width << "x" << g.height;
            if (!inside)
                continue;
            // Tight: the ink one pixel in from every edge, so the offsets place the ink and its
            // ring; the ring is exactly the pixels touching the ink (diagonals too) and no more.
            EXPECT_TRUE(g.inkWidth > 0 && g.inkX == g.xoffset + 1 && g.inkY == g.yoffset + 1 &&
                        g.inkWidth == g.width - 2 && g.inkHeight == g.height - 2)
                << describe(code) << " rectangle " << g.width << "x" << g.height << " holds ink "
                << g.inkWidth << "x" << g.inkHeight << " at " << g.inkX - g.xoffset << "," << g.inkY - g.yoffset;
            int wrongRing = 0;
            for (int y = g.y; y < g.y + g.height; ++y)
                for (int x = g.x; x < g.x + g.width; ++x) {
                    bool touches = false;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            touches |= x + dx >= g.x && x + dx < g.x + g.width && y + dy >= g.y &&
                                       y + dy < g.y + g.height && page.ink(x + dx, y + dy);
                    wrongRing += page.ring(x, y) != (touches && !page.ink(x, y));
                }
            EXPECT_EQ(0, wrongRing) << describe(code) << ": pixels where the ring and the ink's edge differ";
            for (int y = g.y; y < g.y + g.height; ++y)
                for (int x = g.x; x < g.x + g.width; ++x)
                    owned[static_cast<size_t>(y) * page.width + x] = 1;
            placed.push_back({code, g});
        }
        // A margin of one pixel, free of other glyphs, keeps filtered sampling clean.
        for (size_t i = 0; i < placed.size(); ++i)
            for (size_t j = i + 1; j < placed.size(); ++j) {
                const Glyph& a = placed[i].second;
                const Glyph& b = placed[j].second;
                const bool apart = a.x + a.width + 1 <= b.x || b.x + b.width + 1 <= a.x ||
                                   a.y + a.height + 1 <= b.y || b.y + b.height + 1 <= a.y;
                EXPECT_TRUE(apart) << describe(placed[i].first) << " and " << describe(placed[j].first)
                                   << " touch or overlap on the page";
            }
        // Nothing outside the glyphs, and every pixel one of the three the shader tells apart:
        // white ink, the black ring or empty (no level between that filtering could blur).
        int stray = 0, unclear = 0;
        for (int y = 0; y < page.height; ++y)
            for (int x = 0; x < page.width; ++x) {
                const int a = page.alpha(x, y), r = page.red(x, y);
                stray += a && !owned[static_cast<size_t>(y) * page.width + x];
                unclear += !((a == 255 && r == 255) || (a == 96 && r == 0) || (a == 0 && r == 0));
            }
        EXPECT_EQ(0, stray) << "pixels outside every glyph";
        EXPECT_EQ(0, unclear) << "pixels neither ink (255, 255) nor ring (0, 96) nor empty (red, alpha)";
    }
}

// Glyph ink relative to the pen at the top of a line.
int top(const Glyph& g) { return g.inkY; }
int bottom(const Glyph& g) { return g.inkY + g.inkHeight; }

TEST(Fonts, LinesOfTextShareABaselineAndStackWithoutOverlapping)
{
    for (const char* name : fontNames) {
        SCOPED_TRACE(name);
        const Fnt& f = shipped(name).fnt;
        ASSERT_TRUE(f.glyphs.count('H') && f.glyphs.count('g'));
        // Letters and digits standing on the baseline end on the same row.
        const int baseline = bottom(f.glyphs.at('H'));
        for (char c : std::string("EHIMXZxz1"))
            EXPECT_EQ(baseline, bottom(f.glyphs.at(c))) << describe(c);
        EXPECT_EQ(top(f.glyphs.at('H')), top(f.glyphs.at('E')));
        EXPECT_LT(top(f.glyphs.at('H')), top(f.glyphs.at('x'))) << "lower case is shorter";
        EXPECT_GT(bottom(f.glyphs.at('g')), baseline) << "descenders go below the baseline";
        // Every ASCII glyph stays within its line, so stacked lines never touch. The large
        // font's line starts at the top of its capitals (the combo bar's rows): accents,
        // brackets and tall lower case may reach an eighth of a capital above it.
        const bool large = std::string(name) == "fntxl";
        const int above = large ? (baseline - top(f.glyphs.at('H'))) / 8 : 0;
        for (int c = 33; c < 127; ++c) {
            const Glyph& g = f.glyphs.at(c);
            EXPECT_GE(top(g), -above) << describe(c);
            EXPECT_LE(bottom(g), f.lineHeight) << describe(c);
        }
    }
    // Menu rows in the medium font sit 18 pixels apart.
    EXPECT_LE(shipped("fntm").fnt.lineHeight, 18);
}

TEST(Fonts, SizesGrowFromSmallToComboAndBoldIsHeavier)
{
    auto capHeight = [](const char* name) { return shipped(name).fnt.glyphs.at('M').inkHeight; };
    auto inkOf = [](const char* name, int code) {
        const Font& f = shipped(name);
        const Glyph& g = f.fnt.glyphs.at(code);
        int ink = 0;
        for (int y = g.y; y < g.y + g.height; ++y)
            for (int x = g.x; x < g.x + g.width; ++x)
                ink += f.page.ink(x, y);
        return ink;
    };
    // Readable at the 600 x 400 view: the small font is still at least 7 pixels tall.
    EXPECT_GE(capHeight("fnts"), 7);
    EXPECT_LT(capHeight("fnts"), capHeight("fntm"));
    EXPECT_EQ(capHeight("fntm"), capHeight("fntmb"));
    EXPECT_LT(capHeight("fntmb"), capHeight("fntb"));
    EXPECT_LT(capHeight("fntb"), capHeight("fntxl"));
    for (int code : {'H', 'M', '0', 'a'})
        EXPECT_GT(inkOf("fntmb", code), inkOf("fntm", code) * 5 / 4) << describe(code);
}

TEST(Fonts, CounterDigitsStandApartAndAdvanceEvenly)
{
    for (const char* name : fontNames) {
        SCOPED_TRACE(name);
        const Fnt& f = shipped(name).fnt;
        const int advance = f.glyphs.at('0').xadvance;
        for (int c = '0'; c <= '9'; ++c) {
            const Glyph& g = f.glyphs.at(c);
            // Same advance for all digits, so counters do not jitter as they change.
            EXPECT_EQ(advance, g.xadvance) << describe(c);
            // The ink starts at or after the pen and ends before the next digit's pen.
            EXPECT_GE(g.inkX, 0) << describe(c);
            EXPECT_LT(g.inkX + g.inkWidth, g.xadvance) << describe(c);
        }
    }
}

TEST(Fonts, ComboCountFillsTheRowsOfTheComboBar)
{
    // The combo bar fills the count from the line top down to 34 pixels below it.
    const Fnt& f = shipped("fntxl").fnt;
    for (char c : std::string("x0123456789MAX!")) {
        const Glyph& g = f.glyphs.at(c);
        if (c == 'x') {
            EXPECT_GT(top(g), 0);
            EXPECT_EQ(bottom(f.glyphs.at('M')), bottom(g)) << "on the baseline";
            continue;
        }
        EXPECT_GE(top(g), -1) << describe(c);
        EXPECT_LE(top(g), 1) << describe(c);
        EXPECT_GE(bottom(g), 33) << describe(c);
        EXPECT_LE(bottom(g), 35) << describe(c);
    }
}

TEST(Fonts, BuildingRefusesAMissingFileOrACharacterTheFaceLacks)
{
    const datagen::FontRecipe good = datagen::fontRecipes().front();
    struct Case {
        const char* what;
        datagen::FontRecipe font;
    } cases[] = {{"missing file", good}, {"missing character", good}};
    cases[0].font.ttf = "NoSuchFace.ttf";
    cases[1].font.codes = {'A', 0xE000};  // a private-use code no DejaVu face draws
    for (const Case& c : cases) {
        datagen::FontPage page;
        EXPECT_FALSE(datagen::buildFont(c.font, page)) << c.what;
    }
    datagen::FontPage page;
    EXPECT_TRUE(datagen::buildFont(good, page));
}

} // namespace
