// Every text the game draws over a fill made to carry it (the bar of a selected row, the cap of
// a key, a panel, the lit projector's page), the credits' lines over the sky and every dark text
// over the world on its light ring reads in every palette
// the game ships, computed from the palettes the game builds.
//
// The floor is 3:1 in relative luminance (the contrast ratio of the Web Content Accessibility
// Guidelines: the linear-light luminance of the lighter colour plus 0.05 over the darker's plus
// 0.05). That is the guidelines' least contrast for large or bold text and for the parts of a
// picture needed to understand it; the game's texts are bold-weight pixel glyphs 10 to 16
// pixels high, drawn without antialiasing, on a 600 x 400 view enlarged on screen. The options'
// selected row in the second palette, which a player could not read, measured 2.2:1.
//
// A text reads when its ink stands off the fill, or when what the game draws around the ink
// does and the ink stands off that: the font shader rings light ink (perceived luminance, as the
// shader weighs it, at least one half) in black, and dark ink drawn over the world in the
// palette's lightest colour (vo::lightRingColour); some texts are stacked over dark copies of
// themselves in colour 1 as an outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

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
    out << "(" << std::lround(c.x() * 255) << ", " << std::lround(c.y() * 255) << ", " << std::lround(c.z() * 255) << ")";
    return out.str();
}

// A text over a fill: palette indices of its ink and of the fill, whether it is drawn over the
// world (the heads-up pass, where dark ink gets the light ring) and the index of the dark copies
// stacked around it as an outline (-1: none).
struct Pair {
    const char* where;
    int ink, fill;
    bool overWorld;
    int outline;
};

const Pair kPairs[] = {
    // Selected rows: the options' highlight bar ("main_colors" frame 1) under the row text.
    {"the options' selected row", 7, 1, false, 1},
    // Buttons: the key caps drawn in prompts, their face in colour 6 and the arrow or X in 0.
    {"a key's glyph on its cap", 0, 6, false, -1},
    // Panels. The announcement and dialog panel: the title on its band, the hints, the prompt
    // and the mode's name on its field.
    {"a panel's title on its band", 7, 2, false, -1},
    {"a panel's hints on its field", 5, 1, false, -1},
    {"a panel's mode name on its field", 7, 1, false, -1},
    // A mission panel's text on its plate, and on the plate of a mission done.
    {"a mission's text on its panel", 7, 1, false, -1},
    {"a done mission's text on its panel", 7, 2, false, -1},
    // The page headings on their banner.
    {"a page heading on the banner", 7, 1, false, -1},
    {"a page's other headings on the banner", 5, 1, false, -1},
    // The screen on the right (hangar part rows, the plane's name between dark copies, the
    // ranking's download status): glass of colour 1.
    {"a status line on the glass", 7, 1, false, -1},
    {"a message on the glass", 5, 1, false, -1},
    {"the plane's name on the glass", 5, 1, false, 1},
    // The hangar's prompts on their plate.
    {"a hangar prompt on its plate", 7, 2, false, -1},
    // The light ring: the counters, prompts, pop-ups and messages over the world, in colour 1
    // over the sky (colour 5).
    {"a heads-up text over the sky", 1, 5, true, -1},
    // The lit projector: its page is the background in colour 3, and the pages write on it
    // directly: the rows, scores and prompts in 7, the player's own leaderboard row in 5, the
    // column and list titles in 1.
    {"a page's text on the lit projector", 7, 3, false, -1},
    {"the own leaderboard row on the lit projector", 5, 3, false, -1},
    {"a page's titles on the lit projector", 1, 3, false, -1},
    // The credits rise over the sky in the menu pass (no light ring), each line over dark
    // copies of itself in colour 1: headings in 3, names in 7.
    {"a credits heading over the sky", 3, 5, false, 1},
    {"a credits name over the sky", 7, 5, false, 1},
};

class PaletteContrastTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vo::Volandros::loadPalettes();
        vo::gameData = std::make_shared<vo::GameData>();
    }
    void TearDown() override { vo::gameData.reset(); }
};

TEST_F(PaletteContrastTest, EveryTextReadsOnItsFillInEveryPalette)
{
    for (int k = 0; k < vo::kPaletteCount; ++k) {
        vo::currentPaletteIndex() = static_cast<int8_t>(k);
        const vo::Palette& palette = vo::palettes[static_cast<size_t>(k)];
        ASSERT_EQ(palette.size(), 8u);
        const eng::Vector4f black(0.0f, 0.0f, 0.0f, 1.0f);
        for (const Pair& pair : kPairs) {
            const eng::Vector4f& ink = palette[static_cast<size_t>(pair.ink)];
            const eng::Vector4f& fill = palette[static_cast<size_t>(pair.fill)];
            double best = contrast(ink, fill);
            std::string how = "ink on fill";
            const auto through = [&](const eng::Vector4f& edge, const char* what) {
                const double c = std::min(contrast(edge, fill), contrast(ink, edge));
                if (c > best) {
                    best = c;
                    how = what;
                }
            };
            if (lightInk(ink))
                through(black, "black ring");
            else if (pair.overWorld)
                through(vo::lightRingColour(), "light ring");
            if (pair.outline >= 0)
                through(palette[static_cast<size_t>(pair.outline)], "outline");
            EXPECT_GE(best, kFloor) << "palette " << k << " " << vo::paletteNames[static_cast<size_t>(k)] << ", "
                                    << pair.where << ": ink " << pair.ink << " " << bytes(ink) << " on fill "
                                    << pair.fill << " " << bytes(fill) << " reads at " << best << ":1 (" << how
                                    << "), expected at least " << kFloor << ":1";
        }
    }
    vo::currentPaletteIndex() = 0;
}

} // namespace
