// Texts over the fills under them, in all sixteen palettes the game builds.
//
// The floor is 3:1 in relative luminance (the contrast ratio of the Web Content Accessibility
// Guidelines: the linear-light luminance of the lighter colour plus 0.05 over the darker's plus
// 0.05). That is the guidelines' least contrast for large or bold text and for the parts of a
// picture needed to understand it; the game's texts are bold-weight pixel glyphs 10 to 16
// pixels high, drawn without antialiasing, on a 600 x 400 view enlarged on screen.
//
// A text reads when its ink stands off the fill, or when what the game draws around the ink
// does and the ink stands off that: the font rings light ink (perceived luminance, as the font
// shader weighs it, at least one half) in black, and dark ink drawn over the world in the
// palette's lightest colour (vo::lightRingColour); some texts are stacked over dark copies of
// themselves as an outline.
//
// Who chooses the colours decides what is tested. Where the fill is our own art (a panel, a bar,
// a plate or a key cap of the menu sheet, read here from the sheet the build ships), its palette
// index is chosen so that every text on it reads in every palette; where no one index can carry
// all the texts on it, the index is one that does best, the least legible of those texts reading
// as well as it can. Where both the text's colour and its fill are colours the game is given to
// use (a text on the sky or on the lit projector's page), the look stands as it is: those pairs
// are listed below the floor in the output, and do not fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "../screens/TextBoxes.h"
#include "game/app/Volandros.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/hud/Text.h"

namespace {

constexpr double kFloor = 3.0;

double linear(float channel)
{
    const double c = std::clamp(static_cast<double>(channel), 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const eng::Vector4f& c)
{
    return 0.2126 * linear(c.x()) + 0.7152 * linear(c.y()) + 0.0722 * linear(c.z());
}

double contrast(const eng::Vector4f& a, const eng::Vector4f& b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The font shader's test for light ink: dot(colour, (0.299, 0.587, 0.114)) at least one half.
bool lightInk(const eng::Vector4f& c) { return 0.299f * c.x() + 0.587f * c.y() + 0.114f * c.z() >= 0.5f; }

std::string bytes(const eng::Vector4f& c)
{
    std::ostringstream out;
    out << "(" << std::lround(c.x() * 255) << ", " << std::lround(c.y() * 255) << ", " << std::lround(c.z() * 255)
        << ")";
    return out.str();
}

// A text as the game draws it: the palette index of its ink, of the dark copies stacked around
// it as an outline (-1: none), and whether it is drawn over the world (the heads-up pass, where
// dark ink gets the light ring).
struct TextInk {
    const char* what;
    int ink;
    int outline;
    bool overWorld;
};

// How well a text reads on a fill in one palette, and through what.
struct Reading {
    double ratio;
    const char* how;
};

Reading readingOf(const TextInk& text, int palette, int fill)
{
    vo::currentPaletteIndex() = static_cast<int8_t>(palette);
    const vo::Palette& p = vo::palettes[static_cast<size_t>(palette)];
    const eng::Vector4f& ink = p[static_cast<size_t>(text.ink)];
    const eng::Vector4f& under = p[static_cast<size_t>(fill)];
    Reading best{contrast(ink, under), "ink on fill"};
    const auto through = [&](const eng::Vector4f& edge, const char* how) {
        const double c = std::min(contrast(edge, under), contrast(ink, edge));
        if (c > best.ratio)
            best = {c, how};
    };
    if (lightInk(ink))
        through(eng::Vector4f(0.0f, 0.0f, 0.0f, 1.0f), "black ring");
    else if (text.overWorld)
        through(vo::lightRingColour(), "light ring");
    if (text.outline >= 0)
        through(p[static_cast<size_t>(text.outline)], "outline");
    return best;
}

std::string describe(const TextInk& text, int palette, int fill, const Reading& r)
{
    const vo::Palette& p = vo::palettes[static_cast<size_t>(palette)];
    std::ostringstream out;
    out << "palette " << palette << " " << vo::paletteNames[static_cast<size_t>(palette)] << ", " << text.what
        << ": ink " << text.ink << " " << bytes(p[static_cast<size_t>(text.ink)]) << " on fill " << fill << " "
        << bytes(p[static_cast<size_t>(fill)]) << " reads at " << r.ratio << ":1 (" << r.how << ")";
    return out.str();
}

// The least legible reading of any of the texts on a fill, over every palette.
double worstOn(const std::vector<TextInk>& texts, int fill)
{
    double worst = 1e9;
    for (int k = 0; k < vo::kPaletteCount; ++k)
        for (const TextInk& text : texts)
            worst = std::min(worst, readingOf(text, k, fill).ratio);
    return worst;
}

// A fill of our own art: the rectangle of a sprite frame of the menu sheet that lies under the
// texts, whose most common palette index is the fill; `standsOff`, when set, names the surface
// of this table it is drawn over and must be told from (that one's index is not a choice here).
struct Place {
    const char* sprite;
    int frame;
    int x, y, w, h;
};

struct Surface {
    const char* what;
    Place place;
    std::vector<TextInk> texts;
    const char* standsOff = nullptr;
};

const TextInk kPartLine{"a part line or the ranking's status", 7, -1, false};
const TextInk kDescription{"a row's description or the ranking's message", 5, -1, false};
const TextInk kPlaneName{"the plane's name between its dark copies", 5, 1, false};
const TextInk kMissionText{"the mission's text", 7, -1, false};

const std::vector<Surface>& surfaces()
{
    static const std::vector<Surface> all = {
        // The options' highlight bar, frame 1 of the full-view colours, under the selected row.
        {"the options' highlight bar", {"main_colors", 1, 0, 0, 1, 1}, {{"the selected row", 7, 1, false}}},
        // The banner behind the page headings: the page's own heading in the middle, the
        // neighbouring pages' at either side.
        {"the banner", {"title_bg_panel", 0, 28, 12, 216, 16},
         {{"a page's own heading", 7, -1, false}, {"a neighbouring page's heading", 5, -1, false}}},
        // The announcement and dialog panel: the title on its band; the hints, the prompt and a
        // new mode's name on its field.
        {"an announcement's band", {"unlock_mission_frame", 0, 20, 10, 200, 28}, {{"its title", 7, -1, false}}},
        {"an announcement's field", {"unlock_mission_frame", 0, 20, 55, 200, 90},
         {{"its hints and prompt", 5, -1, false}, {"a new mode's name", 7, -1, false}}},
        // Mission panels, their progress bar, and the panel of a mission done.
        {"a mission's panel", {"mission_frame", 0, 30, 4, 200, 18}, {kMissionText}},
        {"a mission's progress bar", {"mission_frame_progress", 0, 0, 0, 2, 2}, {kMissionText}, "a mission's panel"},
        {"a done mission's panel", {"mission_frame", 4, 30, 4, 200, 18}, {kMissionText}},
        // The screen on the right: the strip of the plane's name and the glass under the part
        // lines in the hangar and the ranking's status on the statistics page. The hangar draws
        // its page over the screen at the screen's depth, so the plate under the screen carries
        // the same face.
        {"the right screen's name strip", {"customize_scr_right", 0, 12, 3, 170, 13}, {kPlaneName}},
        {"the right screen's glass", {"customize_scr_right", 0, 20, 24, 150, 55}, {kPartLine, kDescription}},
        {"the name strip on the hangar's plate", {"customize_machinecenter", 0, 412, 7, 170, 13}, {kPlaneName}},
        {"the glass on the hangar's plate", {"customize_machinecenter", 0, 420, 28, 150, 55},
         {kPartLine, kDescription}},
        // The hangar's console: the title plate and the prompts' corner.
        {"the hangar's title plate", {"customize_machinebtm", 0, 256, 9, 100, 20}, {{"the title", 7, -1, false}}},
        {"the hangar's prompt plate", {"customize_machinebtm", 0, 476, 86, 110, 55}, {{"a prompt", 7, -1, false}}},
    };
    return all;
}

// Colours the game is given: both the text's and the fill's.
struct GivenPair {
    TextInk text;
    int fill;
};

const GivenPair kGivenPairs[] = {
    // The counters, prompts, pop-ups and messages over the world, on the sky.
    {{"a heads-up text over the sky", 1, -1, true}, 5},
    // The lit projector's page, and what the pages write on it.
    {{"a page's text on the lit projector", 7, -1, false}, 3},
    {{"the own leaderboard row on the lit projector", 5, -1, false}, 3},
    {{"a page's titles on the lit projector", 1, -1, false}, 3},
    // The credits rise over the sky on dark copies of themselves; the options' rows and title
    // stand over the sky the same way.
    {{"a credits heading over the sky", 3, 1, false}, 5},
    {{"a credits name or an options row over the sky", 7, 1, false}, 5},
    {{"the options' title over the sky", 6, 1, false}, 5},
};

class PaletteContrastTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vo::Volandros::loadPalettes();
        vo::gameData = std::make_shared<vo::GameData>();
    }
    void TearDown() override
    {
        vo::currentPaletteIndex() = 0;
        vo::gameData.reset();
    }

    // A sprite frame's palette indices (-1 where it shows nothing), row by row.
    static std::vector<int> indicesOf(const char* sprite, int frame, int& w, int& h)
    {
        const textboxes::MenuSprite s = textboxes::menuSprite(sprite, static_cast<Json::ArrayIndex>(frame));
        w = s.w;
        h = s.h;
        std::vector<int> indices;
        for (uint8_t grey : s.grey)
            indices.push_back(grey ? grey / 32 : -1);
        return indices;
    }

    // The most common palette index in a place, -1 when the sheet lacks it.
    static int fillOf(const Place& p)
    {
        int w = 0, h = 0;
        const std::vector<int> indices = indicesOf(p.sprite, p.frame, w, h);
        if (indices.empty() || p.x + p.w > w || p.y + p.h > h)
            return -1;
        std::array<int, 8> counts{};
        for (int y = p.y; y < p.y + p.h; ++y)
            for (int x = p.x; x < p.x + p.w; ++x)
                if (const int i = indices[static_cast<size_t>(y * w + x)]; i >= 0)
                    ++counts[static_cast<size_t>(i)];
        const auto most = std::max_element(counts.begin(), counts.end());
        return *most ? static_cast<int>(most - counts.begin()) : -1;
    }
};

// Each fill of our art under texts reaches the floor for every text on it in every palette, or,
// where no index could, is one of the indices that do best.
TEST_F(PaletteContrastTest, TextsOnOurArtReadInEveryPaletteOrAsWellAsAnyOneColourCan)
{
    const std::vector<Surface>& all = surfaces();
    for (const Surface& s : all) {
        const int fill = fillOf(s.place);
        ASSERT_GE(fill, 0) << s.what << ": no " << s.place.sprite << " frame " << s.place.frame << " around its texts";
        int taken = -1;
        for (const Surface& under : all)
            if (s.standsOff && std::string(s.standsOff) == under.what)
                taken = fillOf(under.place);
        EXPECT_NE(fill, taken) << s.what << " is colour " << fill << ", the colour of " << s.standsOff
                               << " it is drawn over";
        double best = 0.0;
        int bestIndex = -1;
        for (int i = 0; i < vo::kPaletteSize; ++i)
            if (const double w = worstOn(s.texts, i); i != taken && w > best) {
                best = w;
                bestIndex = i;
            }
        const double worst = worstOn(s.texts, fill);
        if (best >= kFloor) {
            for (int k = 0; k < vo::kPaletteCount; ++k)
                for (const TextInk& text : s.texts) {
                    const Reading r = readingOf(text, k, fill);
                    EXPECT_GE(r.ratio, kFloor) << s.what << ", " << describe(text, k, fill, r)
                                               << ", expected at least " << kFloor << ":1 (colour " << bestIndex
                                               << " reads in every palette)";
                }
            continue;
        }
        EXPECT_GE(worst, best - 1e-9) << s.what << " is colour " << fill << ", whose least legible text reads at "
                                      << worst << ":1; colour " << bestIndex << " would read at " << best << ":1";
        for (int k = 0; k < vo::kPaletteCount; ++k)
            for (const TextInk& text : s.texts) {
                const Reading r = readingOf(text, k, fill);
                if (r.ratio < kFloor)
                    std::cout << "below the floor, no one colour reads better on " << s.what << ": "
                              << describe(text, k, fill, r) << "\n";
            }
    }
}

// The marks on the key caps: in every palette the mark stands off the face, or its rim stands
// off both the face and the mark. Mark, rim and face are all our art's.
TEST_F(PaletteContrastTest, KeyCapMarksReadInEveryPalette)
{
    for (int f = 0; f < 5; ++f) {
        int w = 0, h = 0;
        const std::vector<int> cap = indicesOf("btns_keyboard_lrudf", f, w, h);
        ASSERT_TRUE(w == 16 && h == 16 && cap.size() == 256u) << "key cap frame " << f << " of the built menu sheet";
        const auto at = [&cap](int x, int y) { return cap[static_cast<size_t>(y * 16 + x)]; };
        // The face's inside, the mark at its middle and the rim, the third index found there.
        std::array<int, 8> counts{};
        for (int y = 2; y <= 10; ++y)
            for (int x = 3; x <= 12; ++x)
                if (at(x, y) >= 0)
                    ++counts[static_cast<size_t>(at(x, y))];
        const int mark = at(8, 6);
        const int face = static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
        ASSERT_TRUE(mark >= 0 && mark != face) << "frame " << f << ": the mark stands at the face's middle";
        counts[static_cast<size_t>(mark)] = counts[static_cast<size_t>(face)] = 0;
        const auto rimAt = std::max_element(counts.begin(), counts.end());
        const int rim = *rimAt ? static_cast<int>(rimAt - counts.begin()) : -1;
        for (int k = 0; k < vo::kPaletteCount; ++k) {
            const vo::Palette& p = vo::palettes[static_cast<size_t>(k)];
            double reads = contrast(p[static_cast<size_t>(mark)], p[static_cast<size_t>(face)]);
            if (rim >= 0)
                reads = std::max(reads, std::min(contrast(p[static_cast<size_t>(mark)], p[static_cast<size_t>(rim)]),
                                                 contrast(p[static_cast<size_t>(rim)], p[static_cast<size_t>(face)])));
            EXPECT_GE(reads, kFloor) << "palette " << k << " " << vo::paletteNames[static_cast<size_t>(k)]
                                     << ", key cap frame " << f << ": mark " << mark << " "
                                     << bytes(p[static_cast<size_t>(mark)]) << " rimmed in " << rim << " on face "
                                     << face << " " << bytes(p[static_cast<size_t>(face)]) << " reads at " << reads
                                     << ":1, expected at least " << kFloor << ":1";
        }
    }
}

// Pairs whose colours are both given: their look stands, and the ones below the floor are
// listed for whoever weighs them.
TEST_F(PaletteContrastTest, GivenPairsBelowTheFloorAreListed)
{
    int listed = 0;
    for (const GivenPair& pair : kGivenPairs)
        for (int k = 0; k < vo::kPaletteCount; ++k) {
            const Reading r = readingOf(pair.text, k, pair.fill);
            if (r.ratio < kFloor) {
                std::cout << "below the floor, colours as given: " << describe(pair.text, k, pair.fill, r) << "\n";
                ++listed;
            }
        }
    RecordProperty("givenPairsBelowTheFloor", listed);
}

} // namespace
