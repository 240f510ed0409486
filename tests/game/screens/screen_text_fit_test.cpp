// The screens' widest texts laid out with the generated fonts of the data root, the way the text
// builder lays them out, at the places the screens put them: each stays inside the 600 x 400
// view and clear of its neighbours (the next column, the key icon drawn in a prompt's blanks,
// the panel around it). A font drawn wider than the layouts expect fails here by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/MeshFormat.h"
#include "game/hud/BitmapFont.h"
#include "game/hud/TextAlignment.h"
#include "game/hud/TextBuilder.h"
#include "game/screens/CreditText.h"
#include "game/screens/Credits.h"
#include "support/TestEnv.h"

namespace {

using ext::BitmapFont;
namespace Align = ext::TextAlignment;

constexpr float kViewWidth = 600.0f;
// Key icons ("btns_keyboard_lrudf") are 16 x 16 around their centre.
constexpr float kKeyHalf = 8.0f;
// The dark ring around a glyph may reach one pixel past the pen: before a left-aligned text,
// after a right-aligned one.
constexpr float kRing = 1.0f;

const BitmapFont& shipped(const std::string& name)
{
    static std::map<std::string, BitmapFont> fonts;
    auto found = fonts.find(name);
    if (found == fonts.end()) {
        BitmapFont font;
        const std::string path = testenv::builtDataDir() + "/gfx/fonts/" + name + ".fnt";
        const BitmapFont::Report report = font.read(testenv::readFile(path));
        EXPECT_TRUE(report.clean()) << report.describe(path);
        found = fonts.emplace(name, std::move(font)).first;
    }
    return found->second;
}

// Horizontal extent, in view pixels, of the quads of bytes [from, to) of a one-line text
// anchored at x; every byte of a line makes one quad (a blank's is empty but still counted).
struct Span {
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
};

Span span(const std::string& font, const std::string& text, float x, uint8_t alignment, size_t from = 0,
          size_t to = std::string::npos)
{
    eng::MeshFormat mesh;
    ext::TextBuilder::layout(shipped(font), text, alignment, mesh);
    const auto& positions = mesh.positions();
    EXPECT_EQ(positions.size(), 4 * text.size()) << "every byte of \"" << text << "\" should be drawn";
    Span s;
    to = std::min(to, positions.size() / 4);
    for (size_t q = from; q < to; ++q)
        for (size_t corner = 0; corner < 4; ++corner) {
            s.left = std::min(s.left, x + positions[4 * q + corner].x());
            s.right = std::max(s.right, x + positions[4 * q + corner].x());
        }
    return s;
}

std::string describe(const Span& s)
{
    std::ostringstream out;
    out << "[" << s.left << ", " << s.right << "]";
    return out.str();
}

TEST(ScreenTextFit, TextsStayInsideTheirRoom)
{
    const uint8_t left = Align::Default;
    const uint8_t right = Align::Right | Align::Top;
    const uint8_t centred = Align::CenterX | Align::Top;
    const uint8_t rightMiddle = Align::Right | Align::CenterY;
    struct Case {
        const char* where;
        const char* font;
        std::string text;
        float x;
        uint8_t alignment;
        float minLeft, maxRight;  // the room the text has
    };
    const std::vector<Case> cases = {
        // Results page: the headings sit between the key icons at 184 and 416 and the title at 258.
        {"results stats heading", "fntm", "STATS", 194, left, 192, 258},
        {"results hangar heading", "fntm", "HANGAR", 360, left, 300, 416 - kKeyHalf},
        // Statistics face: two right-aligned columns, the first ends where the second may start.
        {"stats last column", "fntm", "BEST COMBO:999999", 240, right, 0, 240 + kRing},
        {"stats last time", "fntm", "TIME:99:59:59", 240, right, 0, 240 + kRing},
        {"stats total column", "fntm", "BEST SCORE:999999", 460, right, 244, 460 + kRing},
        {"stats total time", "fntm", "TOTAL TIME:9999:59:59", 460, right, 244, 460 + kRing},
        {"stats total build", "fntm", "BEST BUILD:999999", 460, right, 244, 460 + kRing},
        {"stats last title", "fntm", "LAST", 255, right, 0, 434},
        {"stats total title", "fntm", "TOTAL", 475, right, 260, kViewWidth},
        {"stats kill count left", "fntm", "x 999999", 300, left, 300 - kRing, 498 - kKeyHalf},
        {"stats kill count right", "fntm", "x 999999", 520, left, 520 - kRing, kViewWidth},
        // Ranking face: the name column meets the scores right-aligned at 290 and 580.
        {"ranking friend name", "fntm", "Maximilian Woodhouse", 20, left, 0, 290 - 72},
        {"ranking friend score", "fntm", "2147483647", 290, right, 220, 290 + kRing},
        {"ranking global name", "fntm", "Maximilian Woodhouse", 310, left, 300, 580 - 72},
        {"ranking global score", "fntm", "2147483647", 580, right, 510, 580 + kRing},
        {"ranking opponents title", "fntm", "DIRECT OPPONENTS", 155, centred, 0, 300},
        {"ranking global title", "fntm", "BEST GLOBAL", 445, centred, 300, kViewWidth},
        // HUD and options: prompts right-aligned near the right edge.
        {"hud hangar prompt", "fntm", "PRESS [DOWN] HANGAR", 578, rightMiddle, 300, kViewWidth},
        {"hud options prompt", "fntm", "PRESS [O] OPTIONS", 578, rightMiddle, 300, kViewWidth},
        {"hud mode prompt", "fntm", "PRESS [X] NORMAL", 578, rightMiddle, 300, kViewWidth},
        {"hud score", "fntm", "999999", 40, left, 0, 300},
        {"options back hint", "fntm", "PRESS [O] BACK", 550, rightMiddle, 300, kViewWidth},
        {"options title", "fntmb", "OPTIONS", 300, centred, 0, kViewWidth},
        {"options palette row", "fntm", "color palette (16/x): ELACSYERG", 300, centred, 0, kViewWidth},
        {"options volume row", "fntm", "music volume: 100%", 300, centred, 0, kViewWidth},
        {"options controls row", "fntm", "customize controls", 300, centred, 0, kViewWidth},
        // Unlock panel: 240 wide from x = 180, texts centred on its middle.
        {"unlock hint", "fntm", "score a total of 10000000 points", 300, centred, 184, 416},
        {"unlock hint line 2", "fntm", "to get to the next level", 300, centred, 184, 416},
        {"unlock message", "fntmb", "NEW WEAPON UNLOCKED!", 300, centred, 184, 416},
        {"unlock palette message", "fntmb", "NEW COLOR PALETTE", 300, centred, 184, 416},
        {"unlock prompt", "fntm", "PRESS [X]", 300, centred, 184, 416},
        // The panel's title in the big font: the unlock titles and the start-up dialogs' titles.
        {"unlock title", "fntb", "RANDOM WEAPON", 300, centred, 184, 416},
        {"unlock mode title", "fntb", "MODE UNLOCKED", 300, centred, 184, 416},
        {"dialog created title", "fntb", "SAVE FILE CREATED", 300, centred, 184, 416},
        {"dialog create title", "fntb", "CREATE SAVE FILE", 300, centred, 184, 416},
        {"dialog loaded title", "fntb", "LOADED SAVE FILE", 300, centred, 184, 416},
        {"dialog error title", "fntb", "!!! ERROR  !!!", 300, centred, 184, 416},
        {"dialog space title", "fntb", "!! NO SPACE !!", 300, centred, 184, 416},
        // Hangar: the part rows start at 417 beside the plane.
        {"hangar engine row", "fntmb", "ENGINE: SUBMARINE", 417, left, 417, kViewWidth},
        {"hangar plane name", "fntmb", "'RATTLING SWORDFISH'", 404, centred, 300, kViewWidth},
    };
    for (const Case& c : cases) {
        const Span s = span(c.font, c.text, c.x, c.alignment);
        EXPECT_TRUE(s.left >= c.minLeft && s.right <= c.maxRight)
            << c.where << ": \"" << c.text << "\" in " << c.font << " at " << c.x << " expected within ["
            << c.minLeft << ", " << c.maxRight << "], drawn over " << describe(s);
    }
}

// The menu prompts leave six blanks where a key icon is drawn: "PRESS" must end before the key
// and the word after it start behind the key, and the whole line stay inside the view.
TEST(ScreenTextFit, PromptsLeaveRoomForTheirKey)
{
    struct Case {
        const char* where;
        const char* text;
        float x, keyCentre;
    };
    const std::vector<Case> cases = {
        {"results launch", "PRESS      LAUNCH", 480, 524},
        {"results hangar", "PRESS      HANGAR", 480, 524},
        {"results stats", "PRESS      STATS", 480, 524},
        {"results normal", "PRESS      NORMAL", 480, 524},
        {"results sfmt", "PRESS      SFMT", 480, 524},
        {"stats launch", "PRESS      LAUNCH", 480, 524},
        {"stats result", "PRESS      RESULT", 480, 524},
        {"stats ranking", "PRESS      RANKING", 480, 524},
        {"stats rank", "PRESS      RANK", 480, 524},
        {"hangar launch", "PRESS      LAUNCH", 483, 527},
        {"hangar result", "PRESS      RESULT", 483, 527},
        {"hangar confirm", "PRESS      CONFIRM", 483, 527},
    };
    const uint8_t left = Align::Default;
    for (const Case& c : cases) {
        const std::string text = c.text;
        const size_t word = text.find_first_not_of(' ', text.find(' '));
        const Span press = span("fntm", text, c.x, left, 0, 5);
        const Span after = span("fntm", text, c.x, left, word);
        const float keyLeft = c.keyCentre - kKeyHalf, keyRight = c.keyCentre + kKeyHalf;
        EXPECT_LE(press.right, keyLeft) << c.where << ": \"PRESS\" at " << c.x << " expected to end by the key's left edge "
                                        << keyLeft << ", drawn over " << describe(press);
        EXPECT_GE(after.left, keyRight) << c.where << ": \"" << text.substr(word) << "\" expected to start after the key's right edge "
                                        << keyRight << ", drawn over " << describe(after);
        EXPECT_LE(after.right, kViewWidth) << c.where << ": \"" << text << "\" expected to end inside the view ("
                                           << kViewWidth << "), drawn over " << describe(after);
    }
}

// Every name line of the built-in credits, drawn in the medium font centred on the view, fits it.
TEST(ScreenTextFit, CreditsLinesFitTheView)
{
    std::istringstream lines(vo::Credits::text());
    std::string line;
    int checked = 0;
    while (std::getline(lines, line)) {
        if (line.empty() || vo::CreditText::isHeading(line))
            continue;
        const char* font = "fntm";
        const Span s = span(font, line, kViewWidth / 2, Align::CenterX | Align::Top);
        EXPECT_TRUE(s.left >= 0 && s.right <= kViewWidth)
            << "credits line \"" << line << "\" in " << font << " expected within [0, " << kViewWidth
            << "], drawn over " << describe(s);
        ++checked;
    }
    EXPECT_GT(checked, 10) << "credits lines read";
}

} // namespace
