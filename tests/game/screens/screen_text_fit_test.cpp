// The screens' texts laid out with the generated fonts of the data root, the way the text
// builder lays them out, at the places the screens put them: each stays inside the 600 x 400
// view and clear of its neighbours (the next column, the key icon drawn in a prompt's blanks,
// the panel around it). The widest strings are laid out at the places the screens give them;
// the ranking face, every start-up dialog and every unlock panel are made by the game itself,
// and what they show is checked as a player sees it: no two texts meet, none leaves the view,
// and a text on a panel stays in its place there (the field between the rules, the title band),
// as read from the panel's pixels in the built atlas. A font drawn wider than the layouts
// expect fails here by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "MeasuringFonts.h"
#include "ScreensFixture.h"
#include "TextBoxes.h"
#include "engine/render/MeshFormat.h"
#include "game/app/Volandros.h"
#include "game/framework/Achievements.h"
#include "game/framework/AchievementsImpl.h"
#include "game/framework/GameData.h"
#include "game/framework/JsonPropertyTree.h"
#include "game/framework/Statistics.h"
#include "game/hud/BitmapFont.h"
#include "game/hud/TextAlignment.h"
#include "game/hud/TextBuilder.h"
#include "game/screens/CreditText.h"
#include "game/screens/Credits.h"
#include "game/screens/MissionUnlockMsg.h"
#include "game/screens/Projector.h"
#include "game/screens/ResultsScreen.h"
#include "game/screens/SaveNotice.h"
#include "game/screens/SplashDialog.h"
#include "game/screens/StatsScreen.h"
#include "support/HeldKeys.h"
#include "support/TestEnv.h"

namespace {

using ext::BitmapFont;
using textboxes::Box;
using textboxes::Shown;
namespace Align = ext::TextAlignment;

constexpr float kViewWidth = 600.0f;
constexpr float kViewHeight = 400.0f;
// Key icons ("btns_keyboard_lrudf") are 16 x 16 around their centre.
constexpr float kKeyHalf = 8.0f;
// The dark ring around a glyph may reach one pixel past the pen: before a left-aligned text,
// after a right-aligned one.
constexpr float kRing = 1.0f;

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
    ext::TextBuilder::layout(textboxes::shippedFont(font), text, alignment, mesh);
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

// The screens themselves over a bare 600 x 400 room, with the shipped fonts measuring and the
// shipped part names, descriptions and palette names: what they show is checked as a player
// sees it.
class ScreenTextFitTest : public screenstest::ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        // A resource manager of its own: the fixture's has already read (and kept) the lack of
        // a global.json.
        manager = std::make_shared<eng::ResourceManager>(core, eng::Path(dataRoot));
        manager->addAllocator(std::make_shared<vo::JsonPropertyTreeResourceAllocator>(), vo::kJsonPropertyTreeType);
        makeGameData(testenv::readFile(testenv::builtDataDir() + "/res/global.json"));
        vo::gameData->playTutorial() = 0;
        parts = std::make_shared<vo::JsonPropertyTreeResource>(eng::Path("res/player.json"));
        ASSERT_TRUE(parts->parse(testenv::readFile(testenv::builtDataDir() + "/res/player.json"), "res/player.json"));
        vo::playerDataTree = parts;
        vo::resourceManager = manager;
        vo::textBuilder = screenstest::measuringBuilder(manager);
        vo::Volandros::loadPalettes();
    }
    void TearDown() override
    {
        vo::textBuilder.reset();
        vo::resourceManager.reset();
        ScreensTest::TearDown();
    }

    Box view() const
    {
        const eng::Vector2f o = room->getViewOrigin();
        return {o.x(), o.y(), o.x() + kViewWidth, o.y() + kViewHeight};
    }

    // The texts shown now: inside the view, none meeting another. `where` names the screen.
    std::vector<Shown> expectApartInsideTheView(const std::string& where)
    {
        const std::vector<Shown> shown = textboxes::shownTexts(*room, view());
        EXPECT_FALSE(shown.empty()) << where << ": nothing shown";
        for (const Shown& s : shown)
            EXPECT_TRUE(s.box.inside(view())) << where << ": " << s.describe() << " leaves the view "
                                              << view().describe();
        const std::string met = textboxes::overlaps(shown);
        EXPECT_TRUE(met.empty()) << where << ": texts on top of each other:\n" << met;
        return shown;
    }

    // Every shown text either keeps off the panel drawn at `at` or stands inside one place of
    // it (the field between two rules, the title band), clear of the rules and the rim.
    static void expectInPlaces(const std::string& where, const std::vector<Shown>& shown,
                               const textboxes::PanelArt& panel, const eng::Vector2f& at)
    {
        const Box frame = panel.frameAt(at.x(), at.y());
        for (const Shown& s : shown) {
            if (!s.box.overlaps(frame))
                continue;
            const Box place = panel.placeFor(s.box, at.x(), at.y());
            EXPECT_TRUE(!place.empty() && s.box.inside(place))
                << where << ": " << s.describe() << " crosses a rule or the rim of " << panel.name << " at "
                << frame.describe() << "; its place there is " << place.describe() << " (rules on rows "
                << panel.rules() << ")";
        }
    }

    std::shared_ptr<vo::JsonPropertyTreeResource> parts;
};

// A panel, filled, after its line has been typed out.
class PanelTextFitTest : public ScreenTextFitTest {
protected:
    std::shared_ptr<vo::MissionUnlockMsg> show(const vo::UnlockEvent& event, const vo::SplashDialog& dialog = {})
    {
        auto panel = room->create<vo::MissionUnlockMsg>(0.0f, 0.0f);
        panel->showEvent(event, dialog.title, dialog.lines[0], dialog.lines[1], dialog.lines[2], dialog.prompt);
        step(30);
        return panel;
    }
    void expectPanelFits(const std::string& where, const std::shared_ptr<vo::MissionUnlockMsg>& panel)
    {
        static const textboxes::PanelArt frame("unlock_mission_frame");
        const std::vector<Shown> shown = expectApartInsideTheView(where);
        expectInPlaces(where, shown, frame, panel->getPosition());
        panel->destroy();
        step(2);
    }
};

TEST_F(PanelTextFitTest, EveryStartUpDialogKeepsItsLinesApartInsideThePanel)
{
    ASSERT_GE(vo::SplashDialog::all().size(), 7u);
    // The marks filled as widely as the game fills them: a deep save folder and an entry in it
    // fitted to the line, the last name a damaged save is kept under, a long reason.
    ASSERT_TRUE(vo::textBuilder);
    const ext::BitmapFont& font = vo::textBuilder->font(vo::resourceManager, "gfx/fonts/fntm.fnt");
    const std::string deep = "/srv/players/a-player-with-a-rather-long-name/.local/share/.VOLANDROS";
    const std::string folder = vo::SaveNotice::fitPath(font, deep, vo::SaveNotice::kLineWidth);
    const std::string entry = vo::SaveNotice::fitPath(font, deep + "/save.0.0.96e.tmp", vo::SaveNotice::kLineWidth);
    for (const vo::SplashDialog& listed : vo::SplashDialog::all()) {
        const vo::SplashDialog dialog = listed.withKilobytes(vo::gameData->getRequiredSpace() / 1024u)
                                            .with(vo::SplashDialog::kFolderMark, folder)
                                            .with(vo::SplashDialog::kFileMark, "save.0.0.96e.bad1000")
                                            .with(vo::SplashDialog::kEntryMark, entry)
                                            .with(vo::SplashDialog::kReasonMark, "Operation not permitted");
        expectPanelFits("dialog \"" + dialog.title + "\"", show({vo::UnlockEvent::FreeDialog, 0, 0}, dialog));
    }
}

TEST_F(PanelTextFitTest, EveryUnlockPanelKeepsItsTextsApartInsideThePanel)
{
    struct Case {
        std::string where;
        vo::UnlockEvent event;
    };
    std::vector<Case> cases = {
        {"level up to 10", {vo::UnlockEvent::LevelUp, 10, 9999999}},
        {"play mode", {vo::UnlockEvent::PlayMode, 0, 0}},
        {"hangar", {vo::UnlockEvent::Hangar, 0, 0}},
    };
    const char* const categories[3] = {"weapon", "body", "engine"};
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 6; ++b)
            cases.push_back({std::string(categories[a]) + " " + std::to_string(b), {vo::UnlockEvent::Part, a, b}});
        cases.push_back({std::string("random ") + categories[a], {vo::UnlockEvent::RandomChoice, a, 5}});
    }
    for (int n = 1; n < vo::kPaletteCount; ++n)
        cases.push_back({"palette " + vo::paletteNames[static_cast<size_t>(n)],
                         {vo::UnlockEvent::Palette, (n - 1) / 5, (n - 1) % 5}});
    for (const Case& c : cases)
        expectPanelFits(c.where, show(c.event));
}

// The results page under an unlock panel: the announcement line clears the page's heading
// banner and the headings on it.
TEST_F(PanelTextFitTest, TheAnnouncementLineClearsTheResultsBanner)
{
    static const textboxes::PanelArt banner("title_bg_panel");
    // The page as it stands, its origin at the view's.
    const eng::Vector2f bannerAt = room->getViewOrigin() + vo::ResultsScreen::bannerOffset();
    const Box bannerBox = banner.drawnAt(bannerAt.x(), bannerAt.y());
    for (const vo::UnlockEvent& event : {vo::UnlockEvent{vo::UnlockEvent::LevelUp, 3, 30000},
                                         vo::UnlockEvent{vo::UnlockEvent::Part, 0, 1},
                                         vo::UnlockEvent{vo::UnlockEvent::Palette, 2, 4}}) {
        auto panel = show(event);
        ASSERT_FALSE(panel->messageText.empty());
        const Shown line = textboxes::shownOf(*panel->outlineTexts[0]);
        EXPECT_EQ(line.text, panel->messageText);
        EXPECT_FALSE(line.box.overlaps(bannerBox))
            << line.describe() << " stands on the results banner " << bannerBox.describe();
        for (const vo::ResultsScreen::Heading& heading : vo::ResultsScreen::headings()) {
            const eng::Vector2f at = room->getViewOrigin() + heading.at;
            const Box box =
                textboxes::textBox(textboxes::fontName(heading.font), heading.text, at.x(), at.y(), Align::Left | Align::Top);
            EXPECT_FALSE(line.box.overlaps(box)) << line.describe() << " stands on the heading \"" << heading.text
                                                 << "\" over " << box.describe();
        }
        panel->destroy();
        step(2);
    }
}

// The ranking face with the widest rows the lists take, after the download (the status panel
// gone): the lists, the titles, the tab and the prompts apart and inside the view; then the
// status panel with each of its messages, its texts inside its screen.
class RankingTextFitTest : public ScreenTextFitTest {
protected:
    void SetUp() override
    {
        ScreenTextFitTest::SetUp();
        useFlightRoom();
        held = std::make_shared<testenv::HeldKeys>();
        eng::setInputState(held);
    }
    void TearDown() override
    {
        eng::setInputState(nullptr);
        ScreenTextFitTest::TearDown();
    }
    // The statistics page on a lit projector, past its slide-in, turned to its ranking face
    // with the request sent.
    std::shared_ptr<vo::StatsScreen> rankingFace()
    {
        std::shared_ptr<vo::Projector> projector;
        auto page = showStatsPage(projector);
        appStep(4);
        held->keys = {SDLK_x};
        appStep();
        held->keys = {};
        appStep(3);
        EXPECT_EQ(page->page, 1);
        return page;
    }
    static vo::AchievementsImpl& platform() { return vo::Achievements::instance()->getImpl(); }

    std::shared_ptr<testenv::HeldKeys> held;
};

TEST_F(RankingTextFitTest, TheWidestListsKeepApartFromThePromptsAndTheBanner)
{
    auto page = rankingFace();
    ASSERT_TRUE(page);
    // Wide letters, the longest ranks of each list and the largest scores.
    const std::string wide = vo::LeaderboardScores::fillName("Maximilian Woodhouse");
    vo::LeaderboardScores tables;
    tables.friendCount = vo::LeaderboardScores::kFriendRows;
    tables.aroundCount = vo::LeaderboardScores::kAroundRows;
    tables.globalCount = vo::LeaderboardScores::kGlobalRows;
    for (auto& e : tables.friends)
        e = {999, wide, 99999999};
    for (auto& e : tables.around)
        e = {99999, wide, 99999999};
    for (size_t i = 0; i < tables.global.size(); ++i)
        tables.global[i] = {static_cast<int>(i) + 1, wide, 99999999};
    platform().scores = tables;
    platform().status = 1;
    appStep(40);
    ASSERT_TRUE(page->globalScore(9));
    ASSERT_EQ(page->globalScore(9)->getText(), "99999999");
    ASSERT_GE(page->panelOffset, 250) << "the status panel has slid out";

    const std::vector<Shown> shown = expectApartInsideTheView("ranking face");
    static const textboxes::PanelArt banner("title_bg_panel");
    expectInPlaces("ranking face", shown, banner, page->getBanner()->getPosition());
}

TEST_F(RankingTextFitTest, EveryDownloadMessageStaysOnTheStatusScreen)
{
    auto page = rankingFace();
    ASSERT_TRUE(page);
    static const textboxes::PanelArt screen("customize_scr_right");
    for (int status : {4, 6, 7, 11}) {
        platform().status = status;
        appStep(60);
        ASSERT_TRUE(page->getStatusText() && page->getMessageText());
        const Box frame = screen.frameAt(page->getStatusPanel()->getPosition().x(), page->getStatusPanel()->getPosition().y());
        ASSERT_TRUE(frame.inside(view())) << "the status panel is in, at " << frame.describe();
        const std::vector<Shown> own = {textboxes::shownOf(*page->getStatusText()),
                                        textboxes::shownOf(*page->getMessageText())};
        for (const Shown& s : own) {
            const Box place = screen.placeFor(s.box, page->getStatusPanel()->getPosition().x(), page->getStatusPanel()->getPosition().y());
            EXPECT_TRUE(s.box.inside(frame) && s.box.inside(place))
                << "status " << status << ": " << s.describe() << " leaves the status screen " << frame.describe()
                << ", its glass " << place.describe();
        }
        EXPECT_TRUE(textboxes::overlaps(own).empty()) << "status " << status << ":\n" << textboxes::overlaps(own);
    }
}

} // namespace
