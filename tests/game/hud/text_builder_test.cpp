// The bitmap-font reader and the text layout, from memory: advances, lines, alignment, the
// missing-glyph fallback, bytes above 127, and descriptions that are damaged in every way a
// file from outside can be; then the font cache on disk and the generated fonts of the data root.
#include <gtest/gtest.h>

#include <dirent.h>

#include <set>
#include <string>
#include <vector>

#include "engine/render/MeshFormat.h"
#include "engine/resources/ResourceManager.h"
#include "game/hud/BitmapFont.h"
#include "game/hud/TextBuilder.h"
#include "support/LoggedCoreTest.h"
#include "support/TestEnv.h"

namespace {

using ext::BitmapFont;
using ext::TextBuilder;
using ext::TextSize;

// A: advance 10, B: advance 12, '_': advance 6, 'g' hangs below the line, 'j' starts left of
// the pen and above the line; line height 16 on a 64 x 32 page. Code 200 (Latin-1) is filed.
const char* const kFont =
    "info face=\"Test\" size=16 bold=0\n"
    "common lineHeight=16 base=12 scaleW=64 scaleH=32 pages=1 packed=0\n"
    "page id=0 file=\"test_0.png\"\n"
    "chars count=6\n"
    "char id=65 x=0 y=0 width=8 height=12 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15\n"
    "char id=66 x=8 y=0 width=9 height=12 xoffset=1 yoffset=2 xadvance=12 page=0 chnl=15\n"
    "char id=95 x=20 y=0 width=6 height=2 xoffset=0 yoffset=13 xadvance=6 page=0 chnl=15\n"
    "char id=103 x=30 y=0 width=7 height=14 xoffset=0 yoffset=5 xadvance=8 page=0 chnl=15\n"
    "char id=106 x=40 y=0 width=5 height=16 xoffset=-2 yoffset=-1 xadvance=5 page=0 chnl=15\n"
    "char id=200 x=48 y=16 width=8 height=14 xoffset=0 yoffset=0 xadvance=9 page=0 chnl=15\n";

// Tests the bitmap-font reader and the text layout built on it, mostly from font descriptions held
// in memory. The readFont helper fails the calling test if the fixture reads unclean, and lay
// forwards to TextBuilder::layout, which fills a mesh and returns the block's width and height.
// The layout tests use kFont, whose small glyph set lets each width, height, vertex and texture
// coordinate be worked out by hand. The reader test feeds damaged descriptions and compares the
// kept glyph ids, the refusal flag and whether the report is clean. The cache test writes real
// files under a logging core's data root, and the last test reads every generated font in the
// built data folder.
BitmapFont readFont(const std::string& text)
{
    BitmapFont font;
    const BitmapFont::Report report = font.read(text);
    EXPECT_TRUE(report.clean()) << report.describe("fixture");
    return font;
}

// Takes the alignment as raw flag bits, so tests can pass combinations beyond the named values,
// and returns the laid-out block's size while filling mesh.
TextSize lay(const BitmapFont& font, const std::string& text, uint8_t alignment, eng::MeshFormat& mesh)
{
    return TextBuilder::layout(font, text, alignment, mesh);
}

TEST(TextLayout, SizesFollowAdvancesLinesAndTheLowestGlyph)
{
    const BitmapFont font = readFont(kFont);
    struct Case {
        const char* name;
        std::string text;
        uint32_t width, height;
        size_t quads;
    };
    // Height is the top of the last line plus its lowest bottom edge (yoffset + height), so
    // "A,B\nA" is 16 + 2 + 12 = 30. Width is the last line's pen advance, so "ABAB\nB" gives B's
    // 12, not 44. Any byte the font lacks (',', '?', '\r', 0xE9) is laid out as '_', advance 6
    // with bottom 13 + 2 = 15, so "A?" is 10 + 6 = 16 wide and 15 tall.
    const Case cases[] = {
        {"two glyphs", "AB", 22, 14, 2},
        {"width of the last line, height of both", "A,B\nA", 10, 30, 4},
        {"a wider first line", "ABAB\nB", 12, 30, 5},
        {"line feed only", "\n", 0, 0, 0},
        {"empty", "", 0, 0, 0},
        {"missing byte drawn as '_'", "A?", 16, 15, 2},
        {"carriage return is a byte like others", "A\r", 16, 15, 2},
        {"descender sets the height", "g", 8, 19, 1},
        {"Latin-1 byte above 127", std::string("A") + char(200), 19, 14, 2},
        {"a byte above 127 the font lacks", std::string(1, char(0xE9)), 6, 15, 1},
    };
    for (const Case& c : cases) {
        // A fresh mesh for each case, since the counts checked below are totals.
        eng::MeshFormat mesh;
        const TextSize size = lay(font, c.text, ext::TextAlignment::Default, mesh);
        EXPECT_EQ(size.x(), c.width) << c.name;
        EXPECT_EQ(size.y(), c.height) << c.name;
        // Each drawn glyph is one quad of four vertices with texture coordinates and six indices;
        // a line feed alone adds none.
        EXPECT_EQ(mesh.vertexCount(), c.quads * 4) << c.name;
        EXPECT_EQ(mesh.indexCount(), c.quads * 6) << c.name;
        EXPECT_EQ(mesh.texCoords().size(), c.quads * 4) << c.name;
    }
}

TEST(TextLayout, QuadsSitAtPenPlusOffsetWithTheirPageRectangles)
{
    const BitmapFont font = readFont(kFont);
    eng::MeshFormat mesh;
    lay(font, "AB\nj", ext::TextAlignment::Default, mesh);
    ASSERT_EQ(mesh.vertexCount(), 12u);
    // B: pen 10, offset (1, 2), 9 x 12, page (8, 0) on 64 x 32. Corners (0,0) (1,0) (0,1) (1,1).
    const float bx[4] = {11, 20, 11, 20}, by[4] = {2, 2, 14, 14};
    // Texture coordinates are the page rectangle divided by scaleW 64 and scaleH 32, so B's 9 x 12
    // at (8, 0) spans u 8/64..17/64 and v 0..12/32.
    const float bu[4] = {8 / 64.f, 17 / 64.f, 8 / 64.f, 17 / 64.f}, bv[4] = {0, 0, 12 / 32.f, 12 / 32.f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(mesh.positions()[4 + i].x(), bx[i]) << i;
        EXPECT_FLOAT_EQ(mesh.positions()[4 + i].y(), by[i]) << i;
        EXPECT_FLOAT_EQ(mesh.positions()[4 + i].z(), 0.0f) << i;
        EXPECT_FLOAT_EQ(mesh.texCoords()[4 + i].x(), bu[i]) << i;
        EXPECT_FLOAT_EQ(mesh.texCoords()[4 + i].y(), bv[i]) << i;
    }
    // j on the second line begins left of x 0 and above the line's top.
    EXPECT_FLOAT_EQ(mesh.positions()[8].x(), -2.0f);
    // The second line starts at y = lineHeight 16, and j's yoffset of -1 puts its top at 15.
    EXPECT_FLOAT_EQ(mesh.positions()[8].y(), 15.0f);
    // The second quad's corners 4..7 form two triangles that share vertices 5 and 6.
    const std::vector<uint32_t> second = {4, 5, 6, 5, 6, 7};
    EXPECT_EQ(std::vector<uint32_t>(mesh.indices().begin() + 6, mesh.indices().begin() + 12), second);
}

TEST(TextLayout, AlignmentMovesTheWholeBlock)
{
    const BitmapFont font = readFont(kFont);
    eng::MeshFormat plain;
    const TextSize size = lay(font, "AB", ext::TextAlignment::Default, plain);
    ASSERT_EQ(size, TextSize(22, 14));
    struct Case {
        uint8_t flags;
        float dx, dy;
    };
    // Worked from the table for the 22 x 14 block: flag 2 shifts x by half the width (-11) and
    // flag 4 by all of it (-22); flag 16 shifts y by half the height (-7) and flag 32 by all of it
    // (-14). With 2 and 4 both set (6), or 16 and 32 both set (48), the half shift is expected,
    // and flags 1, 8 and 0 move nothing.
    const Case cases[] = {{9, 0, 0},    {1, 0, 0},   {10, -11, 0}, {12, -22, 0}, {18, -11, -7},
                          {20, -22, -7}, {34, -11, -14}, {6, -11, 0}, {48, 0, -7}, {0, 0, 0}};
    for (const Case& c : cases) {
        eng::MeshFormat mesh;
        // Alignment only offsets vertices: the returned size stays 22 x 14 and every vertex moves
        // by the same (dx, dy).
        EXPECT_EQ(lay(font, "AB", c.flags, mesh), size) << int(c.flags);
        for (size_t i = 0; i < mesh.vertexCount(); ++i) {
            EXPECT_FLOAT_EQ(mesh.positions()[i].x(), plain.positions()[i].x() + c.dx) << int(c.flags);
            EXPECT_FLOAT_EQ(mesh.positions()[i].y(), plain.positions()[i].y() + c.dy) << int(c.flags);
        }
    }
}

TEST(TextLayout, WrapBreaksAtSpacesBeforeALineGrowsTooWide)
{
    // A advances 10, B 12, and the space (not in the font) its fallback '_', 6.
    const BitmapFont font = readFont(kFont);
    struct Case {
        const char* text;
        int maxWidth;
        const char* expected;
    };
    // In pen advances, "AA BB" is 20 + 6 + 24 = 50, so a limit of 50 keeps one line and 49 breaks
    // at the space. In "A B A" each neighbouring pair is 10 + 6 + 12 = 28, more than 26. "AAAAAA"
    // is 60, over 30, yet it is never split inside the word.
    const Case cases[] = {
        {"AA BB", 50, "AA BB"},        // exactly as wide as allowed
        {"AA BB", 49, "AA\nBB"},      // one pixel less
        {"A B A", 26, "A\nB\nA"},    // every pair too wide
        {"AAAAAA B", 30, "AAAAAA\nB"}, // a word wider than a line stands alone
        {"A\nA A", 100, "A\nA A"},    // line feeds of the text stay
        {"", 10, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextBuilder::wrap(font, c.text, c.maxWidth), c.expected)
            << "\"" << c.text << "\" within " << c.maxWidth;
}

TEST(TextLayout, AFontWithoutGlyphsDrawsNothing)
{
    BitmapFont font;
    font.read("common lineHeight=10 scaleW=8 scaleH=8\n\nchar id=65 x=0 y=0 width=1 height=1 xoffset=0 "
              "yoffset=0 xadvance=4\n");
    // The read's report is not checked here. Only an empty glyph set matters, and from it layout
    // yields size (0, 0) and no vertices, even with centring.
    EXPECT_TRUE(font.empty());
    eng::MeshFormat mesh;
    EXPECT_EQ(lay(font, "AB\nA", ext::TextAlignment::CenterX, mesh), TextSize(0, 0));
    EXPECT_EQ(mesh.vertexCount(), 0u);
}

// Every way a description can be damaged: what is left, and whether the reader says so.
TEST(FontReader, DamagedDescriptionsAreSkippedOrRefused)
{
    const std::string common = "common lineHeight=16 base=12 scaleW=64 scaleH=32 pages=1\n";
    const std::string a = "char id=65 x=0 y=0 width=8 height=12 xoffset=1 yoffset=2 xadvance=10 page=0\n";
    struct Case {
        const char* name;
        std::string text;
        std::set<int> ids;
        bool refused;
        bool clean;
    };
    // A refusal is expected when the common line is absent, comes after an empty line, holds an
    // out-of-range or negative value, or spells a key with different case; a refused read keeps no
    // glyph. The report stops being clean whenever a line is skipped or damaged, even where its
    // glyph still survives, as with the double space or the bare word. An unknown key made of
    // bytes above 127, and a line of a zero byte and a high byte, still read cleanly.
    const Case cases[] = {
        {"sound", common + a, {65}, false, true},
        {"carriage returns", "common lineHeight=16 scaleW=64 scaleH=32\r\n" + a.substr(0, a.size() - 1) + "\r\n",
         {65}, false, true},
        {"no final line feed (truncated after a whole line)", common + a.substr(0, a.size() - 1), {65}, false, true},
        {"truncated inside a char line", common + a + a.substr(0, 30), {65}, false, false},
        {"no common line", a, {}, true, false},
        {"empty file", "", {}, true, false},
        {"empty line before common", "\n" + common + a, {}, true, false},
        {"empty line before the chars", common + "\n" + a, {}, false, true},
        {"later id replaces earlier", common + a + "char id=65 x=1 y=0 width=8 height=12 xoffset=1 yoffset=2 xadvance=3\n",
         {65}, false, true},
        {"id above 255", common + "char id=256 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n", {}, false, false},
        {"negative id", common + "char id=-1 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n", {}, false, false},
        {"negative width", common + "char id=66 x=0 y=0 width=-4 height=1 xoffset=0 yoffset=0 xadvance=1\n", {}, false, false},
        {"huge height", common + "char id=66 x=0 y=0 width=1 height=99999 xoffset=0 yoffset=0 xadvance=1\n", {}, false, false},
        {"rectangle off the page", common + "char id=66 x=60 y=0 width=8 height=1 xoffset=0 yoffset=0 xadvance=1\n", {}, false, false},
        {"huge advance", common + "char id=66 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=2147483647\n", {}, false, false},
        {"value beyond 32 bits", common + "char id=66 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=99999999999\n", {}, false, false},
        {"second page", common + "char id=66 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=1\n", {}, false, false},
        {"missing key", common + "char id=66 x=0 y=0 width=1 height=1 xoffset=0 xadvance=1\n", {}, false, false},
        {"bad number", common + "char id=66 x=0 y=0 width=1 height=1 xoffset=0 yoffset=1x xadvance=1\n", {}, false, false},
        {"double space keeps the line", common + "char id=66  x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n",
         {66}, false, false},
        {"bare word", common + "char id=66 x=0 y=0 oops width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n", {66}, false, false},
        {"negative page size", "common lineHeight=16 scaleW=-64 scaleH=32\n" + a, {}, true, false},
        {"zero page size", "common lineHeight=16 scaleW=0 scaleH=32\n" + a, {}, true, false},
        {"huge page size", "common lineHeight=16 scaleW=64 scaleH=900000\n" + a, {}, true, false},
        {"negative line height", "common lineHeight=-3 scaleW=64 scaleH=32\n" + a, {}, true, false},
        {"negative page count", "common lineHeight=16 scaleW=64 scaleH=32 pages=-1\n" + a, {}, true, false},
        {"huge page count", "common lineHeight=16 scaleW=64 scaleH=32 pages=70000\n" + a, {}, true, false},
        {"keys match with case", "common lineheight=16 scaleW=64 scaleH=32\n" + a, {}, true, false},
        {"a bad line among good ones", common + "char id=300 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n" + a,
         {65}, false, false},
        {"a second common shrinking the page under kept glyphs",
         common + a + "common lineHeight=16 scaleW=4 scaleH=4\n" + "char id=66 x=10 y=0 width=1 height=1 xoffset=0 "
                                                                   "yoffset=0 xadvance=1\n",
         {65, 66}, false, false},
        {"bytes above 127 and zeros", common + std::string("char \xff\xfe=1 id=66 x=0 y=0 width=1 height=1 xoffset=0 "
                                                           "yoffset=0 xadvance=1\n") + std::string("\0\x80\n", 3),
         {66}, false, true},
    };
    for (const Case& c : cases) {
        BitmapFont font;
        const BitmapFont::Report report = font.read(c.text);
        std::set<int> ids;
        // glyphs maps each code to its glyph, and only the keys are compared here.
        for (const auto& g : font.glyphs)
            ids.insert(g.first);
        EXPECT_EQ(ids, c.ids) << c.name;
        EXPECT_EQ(report.refused, c.refused) << c.name << ": " << report.describe("x");
        EXPECT_EQ(report.clean(), c.clean) << c.name << ": " << report.describe("x");
        // A refused description leaves the page width at 0, so nothing from its common line is
        // kept.
        if (c.refused)
            EXPECT_EQ(font.scaleW, 0u) << c.name;
        // Every unclean report's text must name the path passed to describe.
        if (!report.clean())
            EXPECT_NE(report.describe("gfx/fonts/bad.fnt").find("gfx/fonts/bad.fnt"), std::string::npos);
    }
}

// The builder's cache and its log, on real files under a data root.
class FontCacheTest : public testenv::LoggedCoreTest {
protected:
    void SetUp() override
    {
        LoggedCoreTest::SetUp();
        // The resource manager resolves paths against dataRoot, so the font paths below are
        // relative to it.
        resources = std::make_shared<eng::ResourceManager>(core, eng::Path(dataRoot));
    }
    void TearDown() override
    {
        resources.reset();
        LoggedCoreTest::TearDown();
    }
    std::shared_ptr<eng::ResourceManager> resources;
    TextBuilder builder;
};

TEST_F(FontCacheTest, EachFileIsReadOnceAndBadFilesAreLoggedOnceByName)
{
    testenv::writeFile(dataRoot + "/fonts/a.fnt", kFont);
    // The first request for a path reads and parses the file, and all six glyphs of kFont come
    // back.
    const BitmapFont& first = builder.font(resources, "fonts/a.fnt");
    EXPECT_EQ(first.glyphs.size(), 6u);
    // Changed on disk: the cached font stays.
    testenv::writeFile(dataRoot + "/fonts/a.fnt", "common lineHeight=1 scaleW=1 scaleH=1\n");
    EXPECT_EQ(builder.font(resources, "fonts/a.fnt").glyphs.size(), 6u);
    // Another path to the same file is another font, read now.
    EXPECT_EQ(builder.font(resources, "fonts/./a.fnt").glyphs.size(), 0u);
    EXPECT_EQ(builder.fonts.size(), 2u);

    testenv::writeFile(dataRoot + "/fonts/bad.fnt", "char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n");
    // Three requests each for a refused file and for an absent one: both return an empty font
    // every time.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(builder.font(resources, "fonts/bad.fnt").empty());
        EXPECT_TRUE(builder.font(resources, "fonts/missing.fnt").empty());
    }
    // Each failing path is logged once with its reason, no matter how often it is requested, and
    // the sound file's path never appears in the log.
    EXPECT_EQ(countCaptured("fonts/bad.fnt refused"), 1) << capturedText();
    EXPECT_EQ(countCaptured("fonts/missing.fnt could not be opened"), 1) << capturedText();
    EXPECT_EQ(countCaptured("fonts/a.fnt"), 0) << capturedText();
}

std::vector<std::string> generatedFonts(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            // readdir also yields "." and ".." and any other files, so only names longer than the
            // suffix and ending in ".fnt" are kept. An unreadable folder gives an empty list,
            // which the expected-name checks then report.
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".fnt") == 0)
                names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

// The generator and the reader agree: the five fonts of the data root read cleanly, carry the
// printable range, and those with the credits' Latin-1 letters have them.
TEST(GeneratedFonts, EveryFontReadsCleanlyWithThePrintableRange)
{
    const std::string folder = testenv::builtDataDir() + "/gfx/fonts/";
    const std::vector<std::string> names = generatedFonts(folder);
    const std::set<std::string> found(names.begin(), names.end());
    // All five names must be present, and any further .fnt files found are checked by the loop as
    // well.
    for (const char* expected : {"fnts.fnt", "fntm.fnt", "fntmb.fnt", "fntb.fnt", "fntxl.fnt"})
        EXPECT_TRUE(found.count(expected)) << expected << " missing from " << folder;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        BitmapFont font;
        const BitmapFont::Report report = font.read(testenv::readFile(folder + name));
        EXPECT_TRUE(report.clean()) << report.describe(name);
        EXPECT_GT(font.lineHeight, 0u);
        EXPECT_TRUE(testenv::fileExists(folder + name.substr(0, name.size() - 4) + "_0.png"));
        // The combo count's extra-large font may carry only what the counter shows.
        const bool counterOnly = name == "fntxl.fnt" && font.glyphs.size() < 95;
        // 95 is the number of codes from 32 to 126. An extra-large font with fewer glyphs than
        // that is held only to the space, '+', the digits and 'x'.
        std::string missing;
        for (int code = 32; code < 127; ++code)
            if (!font.glyphs.count(code) && (!counterOnly || std::string(" +0123456789x").find(char(code)) != std::string::npos))
                missing += char(code);
        EXPECT_TRUE(missing.empty()) << "printable bytes without a glyph: \"" << missing << "\"";
        // A glyph above 127 marks a font that carries Latin-1 letters, and then all seven listed
        // codes must be present.
        const bool latin = font.glyphs.upper_bound(127) != font.glyphs.end();
        if (latin) {
            for (int code : {0xC4, 0xD6, 0xDC, 0xE4, 0xE9, 0xF6, 0xFC})
                EXPECT_TRUE(font.glyphs.count(code)) << "Latin-1 code " << code;
        }
        // Every glyph's quad lies inside the page and below the pen's line at a sane place.
        for (const auto& entry : font.glyphs) {
            const ext::BitmapGlyph& g = entry.second;
            // Each page rectangle must fit inside scaleW x scaleH, and each advance must move the
            // pen forward.
            EXPECT_LE(static_cast<uint32_t>(g.x + g.width), font.scaleW) << entry.first;
            EXPECT_LE(static_cast<uint32_t>(g.y + g.height), font.scaleH) << entry.first;
            EXPECT_GT(g.xadvance, 0) << entry.first;
        }
        // Capitals without descenders and digits stand on one baseline.
        std::set<int> baselines;
        // A glyph's bottom edge is yoffset + height. Collecting them in a set leaves one entry per
        // distinct bottom edge.
        for (const char c : std::string("ABCDEFGHIKLMNOPRSTUVWXYZ0123456789"))
            if (font.glyphs.count(c))
                baselines.insert(font.glyphs.at(c).yoffset + font.glyphs.at(c).height);
        // Round letters may overshoot the line by one pixel, no more.
        ASSERT_FALSE(baselines.empty());
        // The set is ordered, so rbegin and begin hold the lowest and highest bottom edges on
        // screen.
        EXPECT_LE(*baselines.rbegin() - *baselines.begin(), 1) << "uneven baselines";
        eng::MeshFormat mesh;
        const TextSize size = TextBuilder::layout(font, "HELLO 0123", ext::TextAlignment::Default, mesh);
        EXPECT_EQ(mesh.vertexCount(), 40u); // the space has a quad too
        EXPECT_GT(size.x(), 0u);
        // With no line feed the height is the deepest bottom edge on the line, and it may pass
        // lineHeight by at most 2.
        EXPECT_LE(size.y(), font.lineHeight + 2) << "capitals and digits fit their line";
    }
}

} // namespace
