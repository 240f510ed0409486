// The menu and nuke sheets as the build ships them: every sprite the screens ask for by name
// with at least the frames they step through, frames inside the atlas that show something and
// really animate, and pivots that put each piece where the screens place it on the 600 x 400
// view (computed the way the batch shader places a frame).
#include <algorithm>
#include <cmath>

#include "AtlasCheck.h"
#include "MenuSprites.h"
#include "engine/render/PipelineDescription.h"
#include "game/screens/Credits.h"

namespace {

using atlascheck::Need;
using atlascheck::Sheet;
using atlascheck::Sprite;

// The data inventory of "gfx/menusprites.json".
const std::vector<Need> menuSheetInventory = {
    // Full-view colours, loading bar and projector frame.
    {"main_colors", 8}, {"loading_frame", 3}, {"projector_top", 1}, {"projector_bg", 1},
    {"projector_btm", 1}, {"projector_btm_rope", 1}, {"sfmt_projector_bg", 1}, {"projector_lightedge", 2},
    // Mission panels, announcements and messages.
    {"mission_frame", 5}, {"mission_frame_progress", 1}, {"customize_weapons_mis", 6},
    {"customize_bodies_mis", 6}, {"customize_engines_mis", 6}, {"skulls_stuff", 1}, {"level_badges", 10},
    {"unlock_mission_frame", 1}, {"stiplle_lines", 1}, {"menu_wings", 2}, {"sfmt_unlock", 1},
    {"save_icon", 1}, {"minifaces", 3}, {"unlock_weapons", 7}, {"unlock_bodies", 7}, {"unlock_engines", 7},
    {"unlock_hangar", 1}, {"unlock_palette", 1},
    // The hangar.
    {"customize_machinecenter", 1}, {"customize_machinebtm", 1}, {"customize_machinetop", 1},
    {"customize_scr_right", 1}, {"customize_buttons", 5}, {"customize_buttons_chain", 1},
    {"customize_weapons", 7}, {"customize_bodies", 7}, {"customize_engines", 7}, {"new_blink", 1},
    {"btns_keyboard_lrudf", 5},
    // Results and statistics pages.
    {"title_bg_panel", 1}, {"plane_icon_body", 6}, {"plane_icon_engine", 6}, {"plane_icon_weapon", 6},
    {"enemy_icons", 18},
    // The splash sequence.
    {"tarrowby_logo", 1}, {"kelvarn_logo", 1},
};

// The nuke plays all 18 frames of its blast.
const std::vector<Need> nukeSheetInventory = {{"nuke", 18}};

struct SheetCase {
    const char* json;
    const char* texture;
    const char* filter;
    const std::vector<Need>* inventory;
};

void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.json; }

const SheetCase sheetCases[] = {
    {"gfx/menusprites.json", "gfx/textures/diffuse/sheet2grey.png", "menu", &menuSheetInventory},
    {"gfx/nukesprites.json", "gfx/textures/diffuse/nuke.png", "nuke", &nukeSheetInventory},
};

const Sheet& loaded(const char* json)
{
    static std::map<std::string, Sheet> sheets;
    auto it = sheets.find(json);
    if (it == sheets.end())
        it = sheets.emplace(json, Sheet::load(json)).first;
    return it->second;
}

// --- Checks every sheet passes -------------------------------------------------------------

class BuiltSheet : public ::testing::TestWithParam<SheetCase> {
protected:
    const Sheet& sheet() const { return loaded(GetParam().json); }
};

TEST_P(BuiltSheet, NamesItsTextureShaderAndPassAndIsAOneChannel2048By1024Atlas)
{
    const Sheet& s = sheet();
    ASSERT_TRUE(s.loaded()) << "no " << GetParam().json << " or its texture in the built data root";
    EXPECT_EQ(GetParam().texture, s.json["texture"].asString());
    EXPECT_EQ("gfx/shaders/batch.shader", s.json["shader"].asString());
    EXPECT_EQ(GetParam().filter, s.json["filter"].asString());
    EXPECT_NE("gm", s.json["style"].asString()) << "plain layout expected";
    EXPECT_EQ(2048, s.width);
    EXPECT_EQ(1024, s.height);
    EXPECT_EQ(1, s.channels);
}

TEST_P(BuiltSheet, HoldsEveryNameTheGameAsksForWithEnoughFrames)
{
    atlascheck::expectInventory(sheet(), *GetParam().inventory);
}

TEST_P(BuiltSheet, EveryFrameLiesInsideTheAtlasShowsSomethingAndOnlyPaletteLevels)
{
    atlascheck::expectFramesInsideVisibleAndOnPalette(sheet());
}

TEST_P(BuiltSheet, NoTwoFramesShareAtlasPixels) { atlascheck::expectNoSharedPixels(sheet()); }

// A frame the screens step through that repeats another shows a frozen animation or the wrong
// part, level or enemy. The full-view colours are not stepped through: each screen picks its
// own, and two of them may be one colour.
TEST_P(BuiltSheet, NoTwoFramesOfASpriteAreTheSame)
{
    const Sheet& s = sheet();
    ASSERT_TRUE(s.loaded());
    for (const auto& [name, sp] : s.sprites)
        for (size_t a = 0; a < sp.frames.size() && name != "main_colors"; ++a)
            for (size_t b = a + 1; b < sp.frames.size(); ++b) {
                bool same = true;
                for (int y = 0; y < sp.h && same; ++y)
                    for (int x = 0; x < sp.w && same; ++x)
                        same = s.at(sp, a, x, y) == s.at(sp, b, x, y);
                EXPECT_FALSE(same) << name << " frames " << a << " and " << b << " are identical";
            }
}

INSTANTIATE_TEST_SUITE_P(MenuAndNuke, BuiltSheet, ::testing::ValuesIn(sheetCases),
                         [](const auto& info) { return std::string(info.param.filter); });

// --- Placement on the view ------------------------------------------------------------------

struct Rect {
    double left, top, right, bottom;
};

// Where the batch shader puts a frame drawn at (x, y) with a scale: the frame's rectangle
// around its pivot, the pivot offset from the centre as the sheet reader derives it.
Rect placed(const Sprite& s, double x, double y, double sx = 1, double sy = 1)
{
    const int ox = s.cx - s.w / 2, oy = s.cy - s.h / 2;
    double l = x + (-s.w * 0.5 - ox) * sx, r = x + (s.w * 0.5 - ox) * sx;
    double t = y + (-s.h * 0.5 - oy) * sy, b = y + (s.h * 0.5 - oy) * sy;
    return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

// The columns and rows of a frame that show something, as a rectangle of frame pixels.
Rect drawnBox(const Sheet& sheet, const Sprite& s, size_t frame)
{
    Rect box{1e9, 1e9, -1e9, -1e9};
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            if (sheet.at(s, frame, x, y)) {
                box.left = std::min<double>(box.left, x);
                box.top = std::min<double>(box.top, y);
                box.right = std::max<double>(box.right, x + 1);
                box.bottom = std::max<double>(box.bottom, y + 1);
            }
    return box;
}

std::ostream& operator<<(std::ostream& o, const Rect& r)
{
    return o << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

class MenuSheet : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(menu().loaded()); }
    static const Sheet& menu() { return loaded("gfx/menusprites.json"); }
    static const Sprite& get(const char* name) { return menu().sprites.at(name); }
};

// The full-view colours: frame k is palette colour k (the loading screen, the splash, the
// cutscenes and the lit projector pick them by number), but for frame 1, the options' highlight
// bar, which is colour 2: the selected row's text reads on it in every palette.
TEST_F(MenuSheet, MainColoursFrameKIsPaletteIndexKButTheBarIsTwo)
{
    const Sprite& s = get("main_colors");
    ASSERT_EQ(8u, s.frames.size());
    const int expected[8] = {0, 2, 2, 3, 4, 5, 6, 7};
    for (size_t k = 0; k < 8; ++k)
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                EXPECT_EQ(expected[k] * 32 + 16, menu().at(s, k, x, y)) << "frame " << k << " pixel " << x << "," << y;
}

// Each row: a sprite, where and how a screen draws it, and the part of the view it must cover
// exactly (the view's own rectangle for a backdrop; the loading room's view is centred on 0, 0).
TEST_F(MenuSheet, StretchedPiecesCoverWhatTheScreensStretchThemOver)
{
    struct Case {
        const char* name;
        double x, y, sx, sy;
        Rect expected;
    };
    const Case cases[] = {
        // Loading and splash backdrops at the centred view's origin.
        {"main_colors", 0, 0, 600, 400, {-300, -200, 300, 200}},
        // The options highlight bar: 300 wide centred on the row, the row's height about it.
        {"main_colors", 300, 109, 300, 18, {150, 100, 450, 118}},
        // The projector's dark backdrop from the view top down to the screen's edge (drop 150).
        {"projector_bg", 0, 0, 1200, 300, {-600, -150, 600, 150}},
        // The mission bar from x 26 of its panel: empty, then full up to the skull counter.
        {"mission_frame_progress", 26, 2, 1, 10, {26, 2, 28, 22}},
        {"mission_frame_progress", 26, 2, 118, 10, {26, 2, 262, 22}},
        // The drum belt stretched across a drum of radius 52.
        {"customize_buttons_chain", 300, 140, 104, 1, {248, 122, 352, 158}},
    };
    for (const Case& c : cases) {
        const Rect r = placed(get(c.name), c.x, c.y, c.sx, c.sy);
        EXPECT_DOUBLE_EQ(c.expected.left, r.left) << c.name << " covers " << r;
        EXPECT_DOUBLE_EQ(c.expected.top, r.top) << c.name << " covers " << r;
        EXPECT_DOUBLE_EQ(c.expected.right, r.right) << c.name << " covers " << r;
        EXPECT_DOUBLE_EQ(c.expected.bottom, r.bottom) << c.name << " covers " << r;
    }
    // The scan lines stretched from the view origin reach over the whole view.
    const Rect lines = placed(get("stiplle_lines"), 0, 0, 1200, 1);
    EXPECT_TRUE(lines.left <= 0 && lines.top <= 0 && lines.right >= 600 && lines.bottom >= 400) << lines;
}

// The loading bar is drawn 132 left of the centred view's middle and stretched from there by
// the loading progress: its fill must start at the pivot and, unstretched, end as far right
// of the middle, inside the plate's slot.
TEST_F(MenuSheet, LoadingBarGrowsFromItsPivotAcrossTheCentreOfTheView)
{
    const Sprite& s = get("loading_frame");
    ASSERT_GE(s.frames.size(), 3u);
    const Rect fill = drawnBox(menu(), s, 1);
    EXPECT_EQ(s.cx, fill.left) << "the fill starts " << fill.left - s.cx << " px from the pivot";
    EXPECT_EQ(s.cx + 264, fill.right) << "a full bar reaches " << -132 + fill.right - s.cx;
    // The plate leaves the slot open where the fill goes, so the empty part shows the backdrop.
    for (int y = static_cast<int>(fill.top); y < fill.bottom; ++y)
        for (int x = static_cast<int>(fill.left); x < fill.right; ++x)
            ASSERT_EQ(0, menu().at(s, 0, x, y)) << "the plate covers the slot at " << x << "," << y;
}

// The frame pieces as the projector and the hangar place them (view origin at 0, 0): every
// piece must show up inside the view where it belongs.
TEST_F(MenuSheet, FramePiecesLandInsideTheViewWhereTheScreensPlaceThem)
{
    struct Case {
        const char* name;
        double x, y, sx, sy;
        Rect within;  // the drawn pixels must lie inside
    };
    const Case cases[] = {
        {"projector_top", 0, 0, 1, 1, {0, 0, 600, 60}},
        {"projector_lightedge", 0, 0, 1, 1, {0, 0, 40, 400}},
        {"projector_lightedge", 600, 0, -1, 1, {560, 0, 600, 400}},
        // The screen's bottom bar and cord hang from the lower edge of the dark backdrop.
        {"projector_btm", 0, 200, 1, 1, {0, 180, 600, 230}},
        {"projector_btm_rope", 0, 200, 1, 1, {250, 195, 350, 260}},
        // The special backdrop rises from the bottom centre.
        {"sfmt_projector_bg", 300, 400, 1, 1, {0, 0, 600, 400}},
        // The hangar machine: the upper jaw drawn flipped from the view top, the band behind
        // the drums from 110 down, the console from 243 down, the screen on the right edge.
        {"customize_machinetop", 300, 6, 1, -1, {0, 0, 600, 130}},
        {"customize_machinecenter", 0, 110, 1, 1, {0, 100, 600, 260}},
        {"customize_machinebtm", 300, 243, 1, 1, {0, 230, 600, 400}},
        {"customize_scr_right", 600, 130, 1, 1, {380, 100, 600, 240}},
        // The announcement panel, centred in the view; the page header banner.
        {"unlock_mission_frame", 180, 120, 1, 1, {150, 100, 450, 300}},
        {"title_bg_panel", 300, 119, 1, 1, {150, 95, 450, 145}},
        // A mission panel: its own box, from its pivot to the skull counter at 264, 23.
        {"mission_frame", 168, 296, 1, 1, {168, 296, 168 + 290, 296 + 32}},
        {"skulls_stuff", 168 + 264, 296 + 23, 1, 1, {168 + 240, 296, 168 + 290, 296 + 32}},
        // The splash logos in the middle of the centred view.
        {"tarrowby_logo", 0, 0, 1, 1, {-300, -200, 300, 200}},
        {"kelvarn_logo", 0, 0, 1, 1, {-300, -200, 300, 200}},
    };
    for (const Case& c : cases) {
        const Sprite& s = get(c.name);
        const Rect frame = placed(s, c.x, c.y, c.sx, c.sy);
        for (size_t f = 0; f < s.frames.size(); ++f) {
            const Rect d = drawnBox(menu(), s, f);
            // The drawn box in view coordinates (mirrored by a negative scale).
            const double l = c.sx > 0 ? frame.left + d.left * c.sx : frame.right + d.right * c.sx;
            const double r = c.sx > 0 ? frame.left + d.right * c.sx : frame.right + d.left * c.sx;
            const double t = c.sy > 0 ? frame.top + d.top * c.sy : frame.bottom + d.bottom * c.sy;
            const double b = c.sy > 0 ? frame.top + d.bottom * c.sy : frame.bottom + d.top * c.sy;
            const Rect v{l, t, r, b};
            EXPECT_TRUE(v.left >= c.within.left && v.top >= c.within.top && v.right <= c.within.right &&
                        v.bottom <= c.within.bottom)
                << c.name << " frame " << f << " lands at " << v << ", expected inside " << c.within;
        }
    }
}

// The statistics page draws each kill icon, then its frame + 9 two pixels lower behind it as a
// drop shadow: that frame must be the same outline in one dark index.
TEST_F(MenuSheet, EnemyIconShadowsAreDarkCopiesOfTheirIcons)
{
    const Sprite& s = get("enemy_icons");
    ASSERT_GE(s.frames.size(), 18u);
    for (size_t k = 0; k < 9; ++k)
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) {
                const int icon = menu().at(s, k, x, y), shadow = menu().at(s, k + 9, x, y);
                ASSERT_EQ(icon != 0, shadow != 0) << "icon " << k << " pixel " << x << "," << y;
                if (shadow)
                    ASSERT_EQ(16, shadow) << "shadow " << k + 9 << " pixel " << x << "," << y;
            }
}

// --- The nuke --------------------------------------------------------------------------------

// Played unscaled from where the plane blew up: the flash starts on the pivot, the blast grows
// past it, and the last frames break up into far fewer pixels than the peak.
TEST(NukeSheet, BlastStartsOnThePivotGrowsThenBreaksUp)
{
    const Sheet& sheet = loaded("gfx/nukesprites.json");
    ASSERT_TRUE(sheet.loaded());
    ASSERT_TRUE(sheet.has("nuke"));
    const Sprite& s = sheet.sprites.at("nuke");
    ASSERT_GE(s.frames.size(), 6u);
    const Rect first = drawnBox(sheet, s, 0);
    EXPECT_TRUE(first.left < s.cx && s.cx < first.right && first.top < s.cy && s.cy < first.bottom)
        << "frame 0 draws " << first << " around a pivot at " << s.cx << "," << s.cy;
    std::vector<int> counts;
    for (size_t f = 0; f < s.frames.size(); ++f) {
        int n = 0;
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                n += sheet.at(s, f, x, y) != 0;
        counts.push_back(n);
    }
    const size_t peak = static_cast<size_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
    EXPECT_GT(counts[peak], counts[0] * 2) << "the blast never grows much past its first frame";
    EXPECT_LT(peak, counts.size() - 1);
    EXPECT_LT(counts.back() * 4, counts[peak]) << "last frame " << counts.back() << " px, peak " << counts[peak];
    // The blast fills a good part of the 600 x 400 view at its widest.
    Rect widest{0, 0, 0, 0};
    for (size_t f = 0; f < s.frames.size(); ++f) {
        const Rect d = drawnBox(sheet, s, f);
        if (d.right - d.left > widest.right - widest.left)
            widest = d;
    }
    EXPECT_GE(widest.right - widest.left, 200) << widest;
}

// One set of studio names: the splash shows the publisher's logo, then the maker's, and the
// credits open with the maker's name and then the publisher's, spelt as the logos spell them.
TEST(StudioNames, TheCreditsNameTheStudiosTheLogosShow)
{
    const std::vector<std::string> lines = eng::splitString(vo::Credits::text(), '\n');
    ASSERT_GE(lines.size(), 3u);
    const auto fullName = [](const datagen::Studio& s) { return std::string(s.name) + " " + s.kind; };
    const datagen::Studio& publisher = datagen::studios()[0];
    const datagen::Studio& maker = datagen::studios()[1];
    EXPECT_EQ(std::string(publisher.logo), "tarrowby_logo") << "the splash shows this logo first";
    EXPECT_EQ(std::string(maker.logo), "kelvarn_logo");
    EXPECT_NE(lines[0].find(fullName(maker)), std::string::npos)
        << "the credits open with \"" << lines[0] << "\", expected the maker's name \"" << fullName(maker) << "\"";
    EXPECT_NE(lines[2].find(fullName(publisher)), std::string::npos)
        << "the credits' second line is \"" << lines[2] << "\", expected the publisher's name \"" << fullName(publisher)
        << "\"";
    // The publisher's block of names is headed with its name, the maker's with its own.
    EXPECT_NE(std::find(lines.begin(), lines.end(), fullName(publisher)), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(maker.name)), lines.end());
}

} // namespace
