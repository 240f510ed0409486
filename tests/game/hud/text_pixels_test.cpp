// Texts drawn by the game on a real window (Xvfb) and read back: the colour and the shadow's
// offset in two palettes, a palette change recolouring within one step, the cutoff at the sea
// line, the combo pop-up anchored at its bottom-right, every font side by side with the dark
// ring around its light ink (written to the file named by TEXT_SCREENSHOT, when set, for a
// look), and every letter's ink whole where glyph boxes overlap, at whole and half-pixel places.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/StbImage.h"
#include "engine/scene/Group.h"
#include "engine/scene/Transform.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/hud/BackController.h"
#include "game/hud/BitmapFont.h"
#include "game/hud/ComboText.h"
#include "game/hud/MissionText.h"
#include "game/hud/Text.h"
#include "support/GameWindowTest.h"
#include "support/WindowPixels.h"

namespace {

using testpixels::bytesOf;
using testpixels::near;
using testpixels::Rgb;
using testpixels::text;

struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN, count = 0;
    void add(int x, int row)
    {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, row);
        bottom = std::max(bottom, row);
        ++count;
    }
    std::string describe() const
    {
        return std::to_string(count) + " px in x " + std::to_string(left) + ".." + std::to_string(right) + ", rows " +
               std::to_string(top) + ".." + std::to_string(bottom);
    }
};

// A font as the game ships it: its glyphs, and which pixels of its page are ink (alpha at or
// above one half; the ring and the empty page below).
struct FontInk {
    ext::BitmapFont font;
    int width = 0, height = 0;
    std::vector<bool> ink;
    bool inkAt(int x, int y) const { return ink[static_cast<size_t>(y) * width + x]; }
};

FontInk readFontInk(const std::string& name)
{
    FontInk f;
    const std::string base = testenv::builtDataDir() + "/gfx/fonts/" + name;
    f.font.read(testenv::readFile(base + ".fnt"));
    const std::string png = testenv::readFile(base + "_0.png");
    int channels = 0;
    std::string rgba;
    if (eng::stb::load(reinterpret_cast<const unsigned char*>(png.data()), static_cast<int>(png.size()), &f.width,
                       &f.height, &channels, 64u << 20, rgba) &&
        channels == 4)
        for (size_t i = 3; i < rgba.size(); i += 4)
            f.ink.push_back(static_cast<uint8_t>(rgba[i]) >= 128);
    return f;
}

// The view's top-left corner sits at world (0, -400): world (x, y) is pixel (x, y + 400), all
// of it sky above the sea line (row 400, below the view).
class TextPixelsTest : public testenv::GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        // Only the texts of a test are drawn over the sky.
        clearOpening();
        setPalette(0);
    }
    void TearDown() override
    {
        setPalette(0);
        GameWindowTest::TearDown();
    }
    void setPalette(int index)
    {
        if (vo::gameData)
            vo::gameData->lastColorPaletteID() = static_cast<int8_t>(index);
        vo::backgroundColour = vo::palettes[static_cast<size_t>(index)][5];
    }
    // The water's sway held at one moment, so frames can be compared.
    void stillAt(float x, float y)
    {
        vo::shaderTime = 0.0f;
        frameAt(x, y);
    }
    void frame() { stillAt(0.0f, -400.0f); }
    std::shared_ptr<vo::Text> makeText(float x, float y, const std::string& font, const std::string& words,
                                       bool shadow = false)
    {
        auto made = room->create<vo::Text>(x, y);
        if (shadow)
            made->addShadow();
        made->setFont("gfx/shaders/font.shader", "gfx/fonts/" + font + ".fnt", "gfx/fonts/" + font + "_0.png",
                      eng::Hash("text"));
        made->setText(words);
        return made;
    }
    Box boxOf(const Rgb& colour, int x0 = 0, int x1 = 600, int r0 = 0, int r1 = 400) const
    {
        Box box;
        for (int row = r0; row < r1; ++row)
            for (int x = x0; x < x1; ++x)
                if (near(at(x, row), colour))
                    box.add(x, row);
        return box;
    }
    Rgb colour(int palette, int index) const { return bytesOf(vo::palettes[static_cast<size_t>(palette)][index]); }
};

TEST_F(TextPixelsTest, ColourAndShadowFollowThePaletteWithinOneStep)
{
    auto words = makeText(100.0f, -300.0f, "fntb", "HHH", true);
    const int palettes[2] = {0, 3};
    for (int p : palettes) {
        SCOPED_TRACE("palette " + std::to_string(p));
        const Rgb front = colour(p, 7), back = colour(p, 1), sky = colour(p, 5);
        ASSERT_FALSE(near(front, back) || near(front, sky) || near(back, sky)) << "the palette tells them apart";
        setPalette(p);
        // One step after the change the text has its new colour.
        frame();
        const Box ink = boxOf(front, 60, 300, 60, 160);
        const Box shade = boxOf(back, 60, 300, 60, 160);
        ASSERT_GT(ink.count, 20) << ink.describe() << " front " << text(front) << " seen " << text(at(110, 105));
        ASSERT_GT(shade.count, 4) << shade.describe();
        // Top-left corner at (100, -300): pixel (100, 100), the glyph's offsets inside it.
        EXPECT_GE(ink.left, 100);
        EXPECT_GE(ink.top, 100);
        EXPECT_LT(ink.right, 100 + static_cast<int>(words->getSize().x()));
        EXPECT_LT(ink.bottom, 100 + static_cast<int>(words->getSize().y()));
        // The shadow: the same columns, two rows lower.
        EXPECT_EQ(shade.left, ink.left) << shade.describe() << " / " << ink.describe();
        EXPECT_EQ(shade.right, ink.right) << shade.describe() << " / " << ink.describe();
        EXPECT_EQ(shade.bottom, ink.bottom + 2) << shade.describe() << " / " << ink.describe();
    }
}

// When a text rebuilds (a new group) and when it does not; what hiding, the empty text and a
// late shadow do on screen.
TEST_F(TextPixelsTest, RebuildsOnlyForTextFontOrColourAndShowsAgainAfterOne)
{
    auto words = makeText(100.0f, -300.0f, "fntm", "SAME");
    // Hiding before the first build does nothing.
    words->setVisible(false);
    frame();
    const Rgb front = colour(0, 7);
    const auto group = words->getGroup();
    ASSERT_TRUE(group);
    EXPECT_GT(boxOf(front, 60, 300, 60, 160).count, 10);
    const ext::TextSize size = words->getSize();

    words->setText("SAME");
    words->setAlignment(12); // kept for the next rebuild, moves nothing now
    frame();
    EXPECT_EQ(words->getGroup(), group) << "the same text causes no rebuild";
    EXPECT_GE(boxOf(front, 60, 300, 60, 160).left, 100);

    words->setVisible(false);
    frame();
    EXPECT_EQ(boxOf(front, 60, 300, 60, 160).count, 0) << "hidden";
    words->setColor(7);
    frame();
    EXPECT_EQ(boxOf(front, 60, 300, 60, 160).count, 0) << "the same colour changes nothing";
    words->setColor(6);
    frame();
    EXPECT_NE(words->getGroup(), group) << "a new colour rebuilds";
    words->setColor(7);
    frame();
    const Box shown = boxOf(front, 0, 300, 60, 160);
    EXPECT_GT(shown.count, 10) << "a rebuild shows the text again";
    EXPECT_LT(shown.right, 100) << "with the alignment set before it: " << shown.describe();

    words->setText("");
    frame();
    EXPECT_EQ(words->getText(), " ");
    EXPECT_FALSE(words->getGroup());
    EXPECT_EQ(words->getSize(), size) << "the empty text keeps the last size";
    EXPECT_EQ(boxOf(front, 0, 300, 60, 160).count, 0);

    // A shadow added after the font and text gets them only from later calls on its parent.
    auto late = makeText(100.0f, -250.0f, "fntb", "LATE");
    late->addShadow();
    frame();
    const Rgb back = colour(0, 1);
    EXPECT_EQ(boxOf(back, 60, 300, 140, 200).count, 0) << "an empty shadow draws nothing";
    late->setText("LATER");
    frame();
    EXPECT_EQ(boxOf(back, 60, 300, 140, 200).count, 0) << "text without a font";
    late->setFont("gfx/shaders/font.shader", "gfx/fonts/fntb.fnt", "gfx/fonts/fntb_0.png", eng::Hash("text"));
    frame();
    EXPECT_GT(boxOf(back, 60, 300, 140, 200).count, 4) << "both have reached it";
    EXPECT_FLOAT_EQ(late->getShadow()->depth, late->depth - 0.001f);
}

TEST_F(TextPixelsTest, CutoffModeOneHidesWhatLiesBelowTheSeaLine)
{
    // The view straddles the sea line: world y 0 is row 200.
    const float ox = 0.0f, oy = -200.0f;
    stillAt(ox, oy);
    const testpixels::Frame empty = pixels;
    auto words = makeText(100.0f, -6.0f, "fntb", "HHHHHH");
    stillAt(ox, oy);
    const testpixels::Frame uncut = pixels;
    words->setCutoff(1);
    stillAt(ox, oy);
    const testpixels::Frame cut = pixels;
    int above = 0, belowUncut = 0, belowCut = 0;
    for (int x = 90; x < 250; ++x) {
        for (int row = 190; row < 200; ++row)
            above += uncut.at(x, row) != empty.at(x, row) && cut.at(x, row) == uncut.at(x, row);
        for (int row = 201; row < 215; ++row) {
            belowUncut += uncut.at(x, row) != empty.at(x, row);
            belowCut += cut.at(x, row) != empty.at(x, row);
        }
    }
    EXPECT_GT(above, 20) << "the part above the sea line shows in both modes";
    EXPECT_GT(belowUncut, 10) << "mode 2 draws below the sea line";
    EXPECT_EQ(belowCut, 0) << "mode 1 draws nothing below it";
}

TEST_F(TextPixelsTest, ComboPopUpSitsWithItsBottomRightOnTheAnchor)
{
    auto combo = room->create<vo::ComboText>(400.0f, -150.0f);
    combo->build("+1500", "gfx/fonts/fntmb");
    ASSERT_TRUE(combo->getGroup());
    frame();
    // Risen one unit; inside the view nothing is clamped.
    EXPECT_EQ(combo->getAnchor(), eng::Vector2f(400.0f, -151.0f));
    const eng::Vector3f placed = eng::getPosition(combo->getGroup());
    EXPECT_EQ(placed, eng::Vector3f(400.0f + combo->getOffset().x(), -151.0f + combo->getOffset().y(), 1.0f));
    const Box ink = boxOf(colour(0, 7), 300, 500, 150, 300);
    ASSERT_GT(ink.count, 10) << ink.describe();
    EXPECT_LT(ink.right, 400);
    EXPECT_LT(ink.bottom, 400 - 151);
    EXPECT_GE(ink.bottom, 400 - 151 - 3) << "the lowest glyph ends on the anchor's row";
    // Alarm 3 turns it to colour 1.
    frame();
    frame();
    frame();
    EXPECT_EQ(combo->getColor(), 1);
    EXPECT_GT(boxOf(colour(0, 1), 300, 500, 150, 300).count, 10);
}

// Dark text over dark sky: a heads-up text edges its dark ink with the palette's lightest
// colour, so no ink pixel meets the sky, and the ring follows a palette change within a step;
// the same text on a menu page stays unringed, and a shadow gets no ring of its own.
TEST_F(TextPixelsTest, DarkTextOverTheWorldIsRingedInThePalettesLightestColour)
{
    struct Case {
        const char* name;
        int palette, ink, sky, ring;  // palette indices: text, sky and the expected ring
    };
    const Case cases[] = {
        {"original, ink the colour of the space band", 0, 1, 1, 7},
        {"ember, black on the red sky", 7, 1, 5, 2},
        {"rose, dark red on darker red", 3, 1, 2, 7},
    };
    auto hud = makeText(100.0f, -300.0f, "fntb", "HUD 42");
    hud->setColor(1);
    auto menu = makeText(100.0f, -200.0f, "fntb", "MENU 42");
    menu->setFont("gfx/shaders/font.shader", "gfx/fonts/fntb.fnt", "gfx/fonts/fntb_0.png", eng::Hash("menu"));
    menu->setColor(1);
    auto shadowed = makeText(300.0f, -300.0f, "fntb", "LIT", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setPalette(c.palette);
        vo::backgroundColour = vo::palettes[static_cast<size_t>(c.palette)][static_cast<size_t>(c.sky)];
        frame();
        const Rgb ink = colour(c.palette, c.ink), sky = colour(c.palette, c.sky), ring = colour(c.palette, c.ring);
        ASSERT_EQ(text(at(5, 5)), text(sky)) << "the sky behind the texts";
        ASSERT_FALSE(near(ring, ink) || near(ring, sky)) << "the ring stands apart from ink and sky";

        const ext::TextSize size = hud->getSize();
        const int right = 100 + static_cast<int>(size.x()), bottom = 100 + static_cast<int>(size.y());
        const Box edge = boxOf(ring, 90, right + 10, 90, bottom + 10);
        EXPECT_GT(edge.count, 60) << "ring " << text(ring) << ": " << edge.describe();
        EXPECT_GE(edge.left, 99) << edge.describe();
        EXPECT_LE(edge.right, right) << edge.describe();
        // Where ink and sky differ, every ink pixel is walled off from the sky by the ring.
        if (!near(ink, sky)) {
            const Box drawn = boxOf(ink, 90, right + 10, 90, bottom + 10);
            EXPECT_GT(drawn.count, 60) << drawn.describe();
            int open = 0;
            for (int row = 90; row < bottom + 10; ++row)
                for (int x = 90; x < right + 10; ++x)
                    if (near(at(x, row), ink))
                        for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                            open += near(at(x + dx, row + dy), sky);
            EXPECT_EQ(open, 0) << "ink pixels beside the sky";
        }
        // On a menu page the dark text keeps its plain look.
        if (!near(ink, sky))
            EXPECT_GT(boxOf(ink, 90, 400, 190, 240).count, 60) << "the menu text is drawn";
        EXPECT_EQ(boxOf(ring, 90, 400, 190, 240).count, 0) << boxOf(ring, 90, 400, 190, 240).describe();
        // The shadow under a light text draws no ring; the light text's own ring stays black.
        if (c.ring != 7) {
            EXPECT_EQ(boxOf(ring, 290, 400, 90, 140).count, 0) << boxOf(ring, 290, 400, 90, 140).describe();
            EXPECT_GT(boxOf(colour(c.palette, 0), 290, 400, 90, 140).count, 20);
        }
    }
    if (const char* out = std::getenv("TEXT_SCREENSHOT"))
        pixels.writePpm((std::string(out) + "-dark.ppm").c_str());
}

// Every font, every alignment column, one palette: a look at the glyphs and their baselines.
TEST_F(TextPixelsTest, EveryFontDrawsCrispGlyphsOnEvenBaselines)
{
    const char* fonts[] = {"fnts", "fntm", "fntmb", "fntb", "fntxl"};
    float y = -392.0f;
    for (const char* font : fonts) {
        const std::string name = font;
        const std::string sample = name == "fntxl" ? "+1234567890 x12" : name + ": THE QUICK FOX, 0123456789 \xc4\xd6\xdc\xe9\xe7 !?";
        auto line = makeText(8.0f, y, font, sample, name == "fntb");
        y += static_cast<float>(name == "fntxl" ? 44 : 22);
    }
    auto left = makeText(300.0f, y + 4.0f, "fntm", "LEFT");
    auto centre = makeText(300.0f, y + 24.0f, "fntm", "CENTRE");
    centre->setAlignment(10);
    auto right = makeText(300.0f, y + 44.0f, "fntm", "RIGHT");
    right->setAlignment(12);
    // Two mission messages, typed in and done blinking, stacked under the lines.
    vo::MissionText::stackOffset = 0.0f;
    vo::MissionText::show("NEW HIGHSCORE", 8.0f, 330.0f, 0);
    vo::MissionText::show("COMPLETED: DOWN 20 FIGHTERS", 8.0f, 330.0f, 1);
    for (int i = 0; i < 30; ++i)
        frame();
    const Box ink = boxOf(colour(0, 7));
    EXPECT_GT(ink.count, 500) << ink.describe();
    // Right of the face icons (at x 1..15), in front of their outline: the typed words at x 20.
    const Box message = boxOf(colour(0, 7), 16, 300, 325, 370);
    EXPECT_GT(message.count, 50) << message.describe();
    EXPECT_GE(message.left, 20) << message.describe();
    EXPECT_LE(message.left, 22) << message.describe();
    EXPECT_GE(message.top, 330) << message.describe();
    EXPECT_GE(message.bottom, 350) << "the second message stands a row of 20 lower: " << message.describe();
    // Crisp: every pixel of the text rows is the ink, its black ring, the shadow or the sky,
    // nothing between; the ring hugs the light ink, so the text reads on the pale sky.
    const Rgb allowed[] = {colour(0, 7), colour(0, 0), colour(0, 1), colour(0, 5)};
    int blended = 0, ring = 0, looseRing = 0;
    for (int row = 0; row < 320; ++row)
        for (int x = 0; x < 600; ++x) {
            bool known = false;
            for (const Rgb& c : allowed)
                known = known || near(at(x, row), c);
            blended += !known;
            if (!near(at(x, row), colour(0, 0)))
                continue;
            ++ring;
            bool touches = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    touches = touches || (x + dx >= 0 && x + dx < 600 && row + dy >= 0 &&
                                          near(at(x + dx, row + dy), colour(0, 7)));
            looseRing += !touches;
        }
    EXPECT_EQ(blended, 0) << "pixels of no palette colour";
    EXPECT_GT(ring, ink.count / 2) << "the light text has no dark ring";
    EXPECT_EQ(looseRing, 0) << "ring pixels away from the ink";
    // The centred and right-aligned words end where the alignment puts them.
    const Box rightInk = boxOf(colour(0, 7), 200, 400, static_cast<int>(y + 444), static_cast<int>(y + 460));
    EXPECT_LT(rightInk.right, 300);
    EXPECT_GE(rightInk.right, 296) << rightInk.describe();

    if (const char* out = std::getenv("TEXT_SCREENSHOT"))
        pixels.writePpm(out);
}

// Glyph boxes overlap where a narrow letter follows a wide one (the medium "k", 7 pixels wide
// with its ring, advances 5), and a text centred on an odd width stands on a half pixel, as the
// options rows' prompts do. In every font, at a whole place, half a pixel right and down, and
// centred: each letter's ink is on screen where the font puts it, whole, on the whole pixels of
// one of the text's two nearest places, and no other pixel of the text is ink.
TEST_F(TextPixelsTest, EveryLettersInkShowsWholeWhereGlyphBoxesOverlap)
{
    using ext::TextAlignment::CenterX;
    using ext::TextAlignment::Top;
    const char* const words[] = {"skip", "Pause", "kill", "fill", "Wi"};
    struct Placement {
        const char* name;
        float dx, dy;
        uint8_t alignment;
    };
    const Placement placements[] = {
        {"at a whole pixel", 0.0f, 0.0f, ext::TextAlignment::Default},
        {"half a pixel right and down", 0.5f, 0.5f, ext::TextAlignment::Default},
        {"centred on a whole pixel", 0.0f, 0.0f, CenterX | Top},
    };
    const Rgb ink = colour(0, 7);
    for (const char* fontName : {"fnts", "fntm", "fntmb", "fntb", "fntxl"}) {
        SCOPED_TRACE(fontName);
        const FontInk font = readFontInk(fontName);
        ASSERT_FALSE(font.font.empty()) << "no glyphs";
        ASSERT_EQ(font.ink.size(), static_cast<size_t>(font.width) * font.height) << "no page";
        // Where each text's block begins (its top-left corner before the pixels), and its texts.
        struct Placed {
            std::string word;
            const Placement* placement;
            float left, top;
        };
        std::vector<Placed> placed;
        std::vector<std::shared_ptr<vo::Text>> texts;
        int row = 6;
        for (const Placement& p : placements) {
            int x = 6;
            for (const std::string word : words) {
                int width = 0;
                for (char c : word)
                    width += font.font.glyphFor(static_cast<uint8_t>(c))->xadvance;
                const bool centred = p.alignment & CenterX;
                const float anchor = static_cast<float>(centred ? x + (width + 1) / 2 : x) + p.dx;
                auto text = room->create<vo::Text>(anchor, static_cast<float>(row) + p.dy - 400.0f);
                text->setMenuFont(fontName);
                text->setAlignment(p.alignment);
                text->setText(word);
                texts.push_back(text);
                placed.push_back({word, &p, centred ? anchor - static_cast<float>(width) / 2.0f : anchor,
                                  static_cast<float>(row) + p.dy});
                x += width + 12;
            }
            row += static_cast<int>(font.font.lineHeight) + 8;
        }
        frame();

        for (const Placed& t : placed) {
            SCOPED_TRACE("\"" + t.word + "\" " + t.placement->name);
            // Each letter's ink pixels, from the text's top-left pixel.
            std::vector<std::vector<std::pair<int, int>>> letters;
            int pen = 0;
            Box inkBox;
            for (char c : t.word) {
                const ext::BitmapGlyph& g = *font.font.glyphFor(static_cast<uint8_t>(c));
                letters.emplace_back();
                for (int y = 0; y < g.height; ++y)
                    for (int x = 0; x < g.width; ++x)
                        if (font.inkAt(g.x + x, g.y + y)) {
                            letters.back().emplace_back(pen + g.xoffset + x, g.yoffset + y);
                            inkBox.add(pen + g.xoffset + x, g.yoffset + y);
                        }
                pen += g.xadvance;
            }
            // The text's top-left pixel: of the nearest whole places, the one its ink shows at most.
            int bestSeen = -1, px = 0, py = 0;
            for (const int cx : {static_cast<int>(std::floor(t.left)), static_cast<int>(std::ceil(t.left))})
                for (const int cy : {static_cast<int>(std::floor(t.top)), static_cast<int>(std::ceil(t.top))}) {
                    int seen = 0;
                    for (const auto& letter : letters)
                        for (const auto& [x, y] : letter)
                            seen += near(at(cx + x, cy + y), ink);
                    if (seen > bestSeen) {
                        bestSeen = seen;
                        px = cx;
                        py = cy;
                    }
                }
            // The text as the font draws it and as the screen shows it, ink '#', two pixels
            // around its ink, for messages; ink there that no letter has is stray.
            const int x0 = inkBox.left - 2, y0 = inkBox.top - 2;
            const int w = inkBox.right - x0 + 3, h = inkBox.bottom - y0 + 3;
            std::vector<std::string> wanted(h, std::string(w, '.'));
            for (const auto& letter : letters)
                for (const auto& [x, y] : letter)
                    wanted[y - y0][x - x0] = '#';
            std::string pictures;
            int stray = 0;
            for (int y = 0; y < h; ++y) {
                std::string shown(w, '.');
                for (int x = 0; x < w; ++x)
                    if (near(at(px + x0 + x, py + y0 + y), ink)) {
                        shown[x] = '#';
                        stray += wanted[y][x] != '#';
                    }
                pictures += wanted[y] + "   " + shown + "\n";
            }
            for (size_t i = 0; i < letters.size(); ++i) {
                int seen = 0;
                for (const auto& [x, y] : letters[i])
                    seen += near(at(px + x, py + y), ink);
                EXPECT_EQ(seen, static_cast<int>(letters[i].size()))
                    << "letter '" << t.word[i] << "' (" << i + 1 << " of " << t.word.size() << ") shows " << seen
                    << " of its " << letters[i].size() << " ink pixels, the text at pixel (" << px << ", " << py
                    << ") for (" << t.left << ", " << t.top << "); the font's ink, then the screen's:\n"
                    << pictures;
            }
            EXPECT_EQ(stray, 0) << "ink pixels no letter has, the text at pixel (" << px << ", " << py
                                << "); the font's ink, then the screen's:\n"
                                << pictures;
        }
        for (const auto& text : texts)
            text->destroy();
    }
}

} // namespace
