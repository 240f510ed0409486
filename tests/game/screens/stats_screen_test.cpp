// The statistics page over a bare room under a lit projector: the time and unlock figures, the
// two columns of the statistics face with their kill rows and icons, the slide-in and the
// keys, the ranking face's download with every status the platform layer answers, the lists
// filled from the downloaded tables (names cut, cleaned and logged safely), and the ten-key
// sequence that unlocks everything.
#include <gtest/gtest.h>

#include <SDL.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/Log.h"
#include "game/framework/Achievements.h"
#include "game/framework/AchievementsImpl.h"
#include "game/framework/GameData.h"
#include "game/framework/Statistics.h"
#include "game/hud/Text.h"
#include "game/screens/Character.h"
#include "game/screens/ResultsScreen.h"
#include "game/screens/Projector.h"
#include "game/screens/StatsScreen.h"
#include "support/HeldKeys.h"
#include "support/TestEnv.h"

namespace {

// Engine key codes of the default bindings.
constexpr int kUp = 85, kDown = 86, kLeft = 83, kRight = 84, kFire = 24, kPause = 16;

// Fixture for the statistics-page tests. Each test gets a flight room, held keys installed as the
// engine's input state, the unlock sequence's counter at zero and the projector flag cleared. The
// projector is built by the first openPage and then reused by every later page the test opens.
class StatsScreenTest : public screenstest::ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        flights = useFlightRoom();
        held = std::make_shared<testenv::HeldKeys>();
        eng::setInputState(held);
        // The sequence position is static and outlives any page, so keys typed in an earlier test
        // would otherwise count toward the ten-key sequence here.
        vo::StatsScreen::sequencePosition() = 0;
        vo::projectorDown = 0;
    }
    void TearDown() override
    {
        // Input is detached before the base teardown so no later test reads this fixture's held
        // keys.
        vo::projectorDown = 0;
        eng::setInputState(nullptr);
        ScreensTest::TearDown();
    }
    // A key pressed in the next step.
    void pressKey(int key)
    {
        // The key is queued for the coming step only, so each call is one press read in exactly
        // one step.
        press(key);
        appStep();
    }
    // Fire held for a step, then let go; the release is sampled at the end of the second
    // step and read by the page in the third.
    void releaseFire()
    {
        // Three steps in all: held for the first, released for the second, whose end samples the
        // release, and read by the page in the third.
        held->keys = {SDLK_x};
        appStep();
        held->keys = {};
        appStep(2);
    }

    // A lit projector (the one there is, or a new one) showing the statistics page, made now
    // (before its first step). The platform layer is started and has found its boards.
    std::shared_ptr<vo::StatsScreen> openPage()
    {
        // The fixture's projector is passed on, and the check ties the page to that same
        // projector, so later assertions on projector state see the one the page drives.
        auto page = showStatsPage(projector);
        if (page)
            EXPECT_EQ(page->getProjector().lock(), projector);
        return page;
    }
    // Past the slide-in.
    std::shared_ptr<vo::StatsScreen> openSettledPage()
    {
        auto page = openPage();
        // The slide starts at 100 and drops by 30 a step (70, 40, 10, then clamped to 0), so four
        // steps are exactly enough to settle it.
        appStep(4);
        EXPECT_EQ(page->slide, 0);
        return page;
    }

    // Writable statistics, shared by all pages, so a test can set figures before the page reads
    // them.
    static vo::StatisticsBlock& block() { return vo::statistics->editBlock(); }
    // The platform fake whose status and scores the ranking face polls.
    static vo::AchievementsImpl& platform() { return vo::Achievements::instance()->getImpl(); }

    // What a text shows ("" for the blank an empty text is built as).
    static std::string text(const std::shared_ptr<vo::Text>& t)
    {
        if (!t)
            return "(none)";
        return t->getText() == " " ? "" : t->getText();
    }
    static std::string row(int rank, const std::string& name)
    {
        // The form of a list row: rank, a dot, a space and the name as the tables store it.
        return std::to_string(rank) + ". " + vo::LeaderboardScores::fillName(name);
    }

    // The missions of category c are records 30c .. 30c + 29; the first `done[c]` are done.
    static void completeMissions(int done0, int done1, int done2)
    {
        const int done[3] = {done0, done1, done2};
        // Record i belongs to category i / 30 and is done when its index inside the category is
        // below that category's count. With (5, 6, 7), records 0-4, 30-35 and 60-66 are done.
        for (int i = 0; i < vo::StatisticsBlock::kMissionCount; ++i) {
            vo::Mission& m = block().missions[static_cast<size_t>(i)];
            m.category = static_cast<uint8_t>(i / 30);
            m.done = (i % 30) < done[i / 30] ? 1 : 0;
        }
    }

    // Downloaded tables of n friends, m around the player and g global entries; the names are
    // "Friend k", "Near j", "Top i", the player's own name `own`.
    static vo::LeaderboardScores tables(int n, int m, int g, const std::string& own = "")
    {
        vo::LeaderboardScores s;
        s.userName = own.empty() ? "" : vo::LeaderboardScores::fillName(own);
        s.friendCount = n;
        s.aroundCount = m;
        s.globalCount = g;
        // The counts may exceed the rows that get filled (6 friends, 4 around, 10 global), which
        // lets a test report more entries than the page can show.
        for (int k = 0; k < std::min(n, 6); ++k)
            s.friends[size_t(k)] = {k + 1, vo::LeaderboardScores::fillName("Friend " + std::to_string(k)), 1000 - k};
        for (int j = 0; j < std::min(m, 4); ++j)
            s.around[size_t(j)] = {20 + j, vo::LeaderboardScores::fillName("Near " + std::to_string(j)), 500 - j};
        for (int i = 0; i < std::min(g, 10); ++i)
            s.global[size_t(i)] = {i + 1, vo::LeaderboardScores::fillName("Top " + std::to_string(i)), 9000 - i};
        return s;
    }

    // Goes to the ranking face and lets the request go out; the platform then answers
    // `status` with `scores` at the page's next look.
    void rankingFaceAnswering(const std::shared_ptr<vo::StatsScreen>& page, int status,
                              const vo::LeaderboardScores& scores)
    {
        // Fire must flip to the ranking face first. The answer is set only after the request step,
        // so the page's next look, and not the request itself, is what reads it.
        releaseFire();
        ASSERT_EQ(page->page, 1);
        appStep(); // the request goes out
        platform().scores = scores;
        platform().status = status;
    }

    std::shared_ptr<screenstest::FlightRoom> flights;
    std::shared_ptr<testenv::HeldKeys> held;
    std::shared_ptr<vo::Projector> projector;
};

TEST(StatsScreenFigures, UnlocksCountQuartersOfMissionsPlusLevelPerCategory)
{
    const struct {
        int c0, c1, c2, level;
        int32_t unlocks;
    } cases[] = {
        {0, 0, 0, 1, 0},    {3, 3, 3, 1, 3},    {2, 2, 2, 1, 0},     {5, 6, 7, 10, 11},
        {0, 0, 0, 10, 6},   {30, 30, 30, 10, 30}, {1, 0, 0, 3, 1},   {30, 0, 0, 1, 7},
    };
    // Each row gives done missions per category, the level and the expected unlocks. Level 10
    // alone yields 6, all ninety missions at level 10 reach 30, and 30 in one category at level 1
    // gives 7.
    for (const auto& c : cases)
        EXPECT_EQ(vo::StatsScreen::countUnlocks(c.c0, c.c1, c.c2, c.level), c.unlocks)
            << "missions " << c.c0 << ", " << c.c1 << ", " << c.c2 << " at level " << c.level;
}

TEST(StatsScreenFigures, NamesAreCutCleanedAndKeptInTheFontsCodePage)
{
    std::string accents;
    // Twenty-one two-byte UTF-8 sequences, 42 bytes. Shown, they become 20 single bytes of the
    // code page; logged, the cut keeps the first 20 sequences, which are the first 40 bytes.
    for (int i = 0; i < 21; ++i)
        accents += "\xc3\xa9";
    const std::string accentsLogged = accents.substr(0, 40);
    const struct {
        std::string name;
        std::string shown;  // in the fonts' single-byte code page
        std::string logged; // UTF-8
    } cases[] = {
        {"Ensign Pim", "Ensign Pim", "Ensign Pim"},
        {"Radio Operator Vesna Long", "Radio Operator Vesna", "Radio Operator Vesna"},
        {"line\nbreak\tand\x1b[31m", "line_break_and_[31m", "line_break_and_[31m"},
        {"Zo\xc3\xab \xc3\x85ngstr\xc3\xb6m", "Zo\xeb \xc5ngstr\xf6m", "Zo\xc3\xab \xc3\x85ngstr\xc3\xb6m"},
        {"\xe2\x98\x85 star \xf0\x9f\x9a\x80", "_ star _", "\xe2\x98\x85 star \xf0\x9f\x9a\x80"},
        {"Latin1 \xe9t\xe9", "Latin1 _t_", "Latin1 _t_"},
        {"cut \xc3", "cut _", "cut _"},
        {"<b>Rook & \"Co\"</b>", "<b>Rook & \"Co\"</b>", "<b>Rook & \"Co\"</b>"},
        {"twenty-two characters", "twenty-two character", "twenty-two character"},
        {accents, std::string(20, '\xe9'), accentsLogged},
        {"", "", ""},
        {std::string("nul\0byte", 8), "nul_byte", "nul_byte"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vo::StatsScreen::displayName(c.name), c.shown) << "name \"" << c.name << "\"";
        EXPECT_EQ(vo::StatsScreen::logName(c.name), c.logged) << "name \"" << c.name << "\"";
    }
}

TEST_F(StatsScreenTest, TheStatisticsFaceShowsTheLastRunBesideTheLifetimeTotals)
{
    vo::StatisticsBlock& s = block();
    s.previousScore = 1234;
    s.prevComboHighScore = 56;
    s.prevNumCombos = 7;
    s.prevNumKills = 89;
    // Times count 30 units a second: 1800 × 61 is 61 minutes and 30 × 5 is five seconds, shown as
    // 1:01:05. Likewise 108000 × 2 is two hours.
    s.prevTimePlayed = 1800 * 61 + 30 * 5; // 1:01:05
    s.highScore = 999999;
    s.highScoreSFMT = 5;
    // Above six digits, so the row shows 999999 and not the real value.
    s.lifetimeComboHighScore = 1000000;
    s.numLaunches = 12;
    s.lifetimeTimePlayed = 108000 * 2;
    s.currentLevel = 10;
    completeMissions(5, 6, 7);
    // Index 204 holds the best build score; 4000 at index 7 must lose to it.
    s.builds[3 * 64 + 1 * 8 + 4].bestScore = 4321;
    s.builds[7].bestScore = 4000;
    // Thirteen counters per run. The rows below merge some: the fifth row adds indices 5 and 6 (1
    // + 2 = 3; lifetime 100 + 20 = 120).
    s.numEnemyKills = {0, 3, 0, 0, 0, 1, 2, 0, 4, 0, 6, 0, 0};
    s.lifetimeNumEnemyKills = {0, 12345, 0, 7, 0, 100, 20, 0, 999990, 0, 60, 0, 0};
    vo::gameData->sfmt() = 1; // the best score shown is the normal mode's in both modes

    auto page = openPage();
    ASSERT_TRUE(page);
    const std::vector<std::string> last = {"SCORE:001234", "BEST COMBO:000056", "COMBOS:000007", "KILLS:000089",
                                           "TIME:1:01:05"};
    for (int r = 0; r < vo::StatsScreen::kLastRows; ++r)
        EXPECT_EQ(text(page->lastRow(r)), last[size_t(r)]) << "LAST row " << r;
    const std::vector<std::string> total = {"BEST SCORE:999999", "BEST COMBO:999999", "GAMES:000012",
                                            "KILLS:999999",      "TOTAL TIME:2:00:00",
                                            "BEST BUILD:004321", "UNLOCKS:000011"};
    for (int r = 0; r < vo::StatsScreen::kTotalRows; ++r)
        EXPECT_EQ(text(page->totalRow(r)), total[size_t(r)]) << "TOTAL row " << r;

    // Rows: fighters, boats, jets, big boats, aces, submarines, missiles, blimps.
    const std::vector<std::string> lastKills = {"x 3", "x 0", "x 0", "x 0", "x 3", "x 4", "x 6", "x 0"};
    const std::vector<std::string> totalKills = {"x 12345", "x 0", "x 0", "x 7", "x 120", "x 999990", "x 60", "x 0"};
    const std::vector<int> frames = {1, 0, 0, 4, 5, 6, 7, 0};
    for (int i = 0; i < vo::StatsScreen::kKillRows; ++i) {
        EXPECT_EQ(text(page->lastKills(i)), lastKills[size_t(i)]) << "last-run kills, row " << i;
        EXPECT_EQ(text(page->totalKills(i)), totalKills[size_t(i)]) << "lifetime kills, row " << i;
        EXPECT_EQ(page->killIconFrame(i), frames[size_t(i)]) << "icon of row " << i;
    }

    // The lifetime time runs while the page is open; the icons and the panel are drawn.
    s.lifetimeTimePlayed += 30 * 7;
    // One step is enough for the page to read the grown lifetime time: 2:00:00 plus 30 × 7 units
    // gives 2:00:07.
    appStep();
    EXPECT_EQ(text(page->totalRow(4)), "TOTAL TIME:2:00:07");
    EXPECT_EQ(undefinedSprites(), "");
}

TEST_F(StatsScreenTest, BestBuildShowsTheScoreOfTheBestBuild)
{
    const struct {
        std::vector<std::pair<int, uint32_t>> builds;
        const char* shown;
    } cases[] = {
        {{}, "BEST BUILD:000000"},
        {{{0, 17}}, "BEST BUILD:000017"},
        {{{5, 300}, {511, 2000}, {64, 1999}}, "BEST BUILD:002000"},
        {{{9, 1000000}}, "BEST BUILD:999999"},
        {{{9, 0xffffffffu}}, "BEST BUILD:999999"},
    };
    for (const auto& c : cases) {
        // All 512 builds are cleared first so each case sees only its own scores.
        for (auto& build : block().builds)
            build.bestScore = 0;
        for (const auto& [index, score] : c.builds)
            block().builds[size_t(index)].bestScore = score;
        auto page = openPage();
        ASSERT_TRUE(page);
        EXPECT_EQ(text(page->totalRow(5)), c.shown);
        // The page is destroyed and a step run so the next case's openPage builds a fresh page
        // that reads the changed builds.
        page->destroy();
        appStep();
    }
}

TEST_F(StatsScreenTest, HugeAndHostileCountersStayReadable)
{
    block().prevNumKills = -5;
    block().lifetimeNumEnemyKills.fill(INT_MAX);
    block().numEnemyKills.fill(-1);
    auto page = openPage();
    ASSERT_TRUE(page);
    // Thirteen times INT_MAX is about 27.9 billion, past 32 bits, yet the row still shows the cap.
    EXPECT_EQ(text(page->totalRow(3)), "KILLS:999999") << "the sum of thirteen counters past 32 bits";
    // Two INT_MAX counters sum to 4294967294 without signed overflow.
    EXPECT_EQ(text(page->totalKills(4)), "x 4294967294") << "two counters, as an unsigned sum";
    // A counter of -1 reads as the unsigned 4294967295.
    EXPECT_EQ(text(page->lastKills(0)), "x 4294967295");
}

TEST_F(StatsScreenTest, ThePageSlidesInAndReadsKeysFromItsFourthStep)
{
    auto page = openPage();
    ASSERT_TRUE(page);
    // A freshly made page has taken no step, so it is still fully out.
    EXPECT_EQ(page->slide, 100);
    std::vector<int> slides;
    held->keys = {SDLK_x};
    appStep();
    slides.push_back(page->slide);
    held->keys = {};
    appStep();
    slides.push_back(page->slide);
    // The third step still slides (to 10), so this Right is dropped, like the fire released one
    // step earlier.
    pressKey(kRight); // read while the page still slides: ignored, as is the fire release
    slides.push_back(page->slide);
    EXPECT_EQ(slides, (std::vector<int>{70, 40, 10}));
    EXPECT_EQ(page->page, 0);
    EXPECT_FALSE(page->destroyed);

    // The first settled step: Left is read, but it does nothing on this page.
    pressKey(kLeft);
    EXPECT_EQ(page->slide, 0);
    EXPECT_FALSE(page->destroyed) << "left is refused";
    EXPECT_EQ(page->page, 0);
    EXPECT_EQ(projector->getCurrentPage(), page);

    // Fire held across steps changes the face when it is let go, not when pressed.
    held->keys = {SDLK_x};
    appStep(3);
    EXPECT_EQ(page->page, 0);
    held->keys = {};
    appStep();
    EXPECT_EQ(page->page, 0) << "the release is sampled at the end of the step";
    appStep();
    EXPECT_EQ(page->page, 1) << "and read in the next";
    appStep(); // the face is laid out from the step after
    // The ranking face is laid out one step after the flip, shifted by 400.
    EXPECT_EQ(page->pageShift, 400);
    EXPECT_EQ(text(page->getRankPrompt()), "PRESS      STATS");
    EXPECT_EQ(projector->getCharacter()->state, vo::Character::Exiting) << "the presenter leaves on the ranking face";
    releaseFire();
    EXPECT_EQ(page->page, 0);
    appStep();
    EXPECT_EQ(page->pageShift, 0);
    EXPECT_EQ(text(page->getRankPrompt()), "PRESS      RANK");
}

TEST_F(StatsScreenTest, UpLaunchesAndRightGoesToTheResultsPage)
{
    auto page = openSettledPage();
    ASSERT_TRUE(page);
    // Right hands the projector to the results page, and the presenter's requested type is reset
    // to 0.
    pressKey(kRight);
    EXPECT_TRUE(page->destroyed);
    EXPECT_EQ(projector->page, vo::Projector::Results);
    EXPECT_TRUE(std::dynamic_pointer_cast<vo::ResultsScreen>(projector->getCurrentPage()));
    EXPECT_EQ(projector->getCharacter()->requestedType, 0);
    appStep(2);
    // Two steps later the page's own texts are gone too, since the page owns them.
    EXPECT_EQ(page->getStatusText()->destroyed, true) << "the page takes its texts";

    page = openSettledPage();
    ASSERT_TRUE(page);
    // Up raises the projector and sets up the next flight.
    pressKey(kUp);
    EXPECT_TRUE(page->destroyed);
    EXPECT_TRUE(projector->rising);
    EXPECT_EQ(flights->starts, 1) << "the next flight is set up";
}

TEST_F(StatsScreenTest, EveryStatusOfTheDownloadShowsInWords)
{
    const struct {
        int status;
        const char* shown;
        const char* message;
        bool polling;
    } cases[] = {
        {1, "SUCCESS", "", false},
        {6, "FAILED", "No internet connection.\nTry again later", true},
        {7, "FAILED", "Not signed into Steam", true},
        {11, "FAILED", "An unknown error occured.\nPlease try again later", false},
        {0, "WAITING", "Waiting for reply", false},
    };
    for (const auto& c : cases) {
        // A fresh platform layer per case, so one case's status and scores cannot carry into the
        // next.
        vo::Achievements::replaceInstance(std::make_shared<vo::Achievements>());
        auto page = openSettledPage();
        ASSERT_TRUE(page);
        EXPECT_EQ(text(page->getStatusText()), "LOADING...");
        EXPECT_EQ(text(page->getMessageText()), "Retrieving highscore");
        rankingFaceAnswering(page, c.status, tables(2, 1, 3));
        // Right after the request the status reads WAITING whatever answer is set; the page looks
        // at it 15 steps later.
        EXPECT_EQ(text(page->getStatusText()), "WAITING");
        appStep(15);
        EXPECT_EQ(text(page->getStatusText()), c.shown) << "status " << c.status;
        EXPECT_EQ(text(page->getMessageText()), c.message) << "status " << c.status;
        int left = -1;
        // Only statuses 6 and 7 leave alarm 0 set, so the page asks again; success, the unknown
        // error and waiting stop polling.
        EXPECT_EQ(page->getAlarm(0, left) && left >= 0, c.polling) << "status " << c.status << " polls again";
        // Lists fill only on success; otherwise the first friend row stays blank.
        EXPECT_EQ(text(page->friendName(0)), c.status == 1 ? row(1, "Friend 0") : "") << "status " << c.status;
        EXPECT_EQ(page->waiting, c.status == 1 ? 0 : 1);
        page->destroy();
        appStep();
    }
}

TEST_F(StatsScreenTest, WorkingAddsDotsThenSaysLoadingAndThePanelComesAndGoes)
{
    auto page = openSettledPage();
    ASSERT_TRUE(page);
    EXPECT_GE(page->panelOffset, 250) << "out of view on the statistics face";
    // Status 4 keeps the download running, which lets the status cycle.
    rankingFaceAnswering(page, 4, tables(0, 0, 0));
    std::vector<std::string> shown;
    for (int i = 0; i < 12; ++i) {
        appStep(15);
        shown.push_back(text(page->getStatusText()));
    }
    // Every 15 steps one more dot: WAITING with one to five dots, then LOADING with a space and
    // zero to four dots, repeating.
    EXPECT_EQ(shown, (std::vector<std::string>{"WAITING.", "WAITING..", "WAITING...", "WAITING....", "WAITING.....",
                                               "LOADING ", "LOADING .", "LOADING ..", "LOADING ...", "LOADING ....",
                                               "LOADING ", "LOADING ."}));
    EXPECT_EQ(text(page->getMessageText()), "Retrieving highscore from\nSteam Network...");
    EXPECT_EQ(page->panelOffset, 0) << "the panel is in while the download runs";

    platform().scores = tables(1, 0, 0);
    platform().status = 1;
    appStep(15);
    EXPECT_EQ(text(page->getStatusText()), "SUCCESS");
    std::vector<int> offsets;
    for (int i = 0; i < 10; ++i) {
        appStep();
        offsets.push_back(page->panelOffset);
    }
    // After success the panel leaves by 30 a step and stops at 270, nine steps later.
    EXPECT_EQ(offsets, (std::vector<int>{30, 60, 90, 120, 150, 180, 210, 240, 270, 270}));
}

TEST_F(StatsScreenTest, TheListsTakeTheFirstRowsAndKeepOlderRowsBeyondANewCount)
{
    auto page = openSettledPage();
    ASSERT_TRUE(page);
    // More friends and global entries than rows; the player is the second row around them.
    const vo::LeaderboardScores first = tables(9, 4, 12, "Near 1");
    rankingFaceAnswering(page, 1, first);
    appStep(15);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(text(page->friendName(k)), std::to_string(k + 1) + ". " + first.friends[size_t(k)].name);
        EXPECT_EQ(text(page->friendScore(k)), std::to_string(1000 - k));
        EXPECT_EQ(page->friendName(k)->getColor(), 7);
    }
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(text(page->opponentName(j)), std::to_string(20 + j) + ". " + first.around[size_t(j)].name);
        // Colour 5 marks the row whose name equals the player's own; every other row is colour 7.
        EXPECT_EQ(page->opponentName(j)->getColor(), j == 1 ? 5 : 7) << "the player's own row, " << j;
        EXPECT_EQ(page->opponentScore(j)->getColor(), j == 1 ? 5 : 7);
    }
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(text(page->globalScore(i)), std::to_string(9000 - i));
    // The log reports the full counts, but only one friend line per shown row.
    EXPECT_EQ(countLines("Debug: Friends 9"), 1);
    EXPECT_EQ(countLines("Debug: Close 4"), 1);
    EXPECT_EQ(countStarting("Debug: Friend "), 6) << "one line per shown friend";

    // Back to the statistics face and again: a second download with fewer rows.
    releaseFire();
    vo::LeaderboardScores second = tables(2, 1, 1);
    second.friends[0].name = vo::LeaderboardScores::fillName("New Friend");
    rankingFaceAnswering(page, 1, second);
    appStep(15);
    EXPECT_EQ(text(page->friendName(0)), row(1, "New Friend"));
    // The second download fills only its own counts, so rows past them keep the first download's
    // text and colour.
    EXPECT_EQ(text(page->friendName(2)), row(3, "Friend 2")) << "kept from the first download";
    EXPECT_EQ(text(page->globalName(9)), row(10, "Top 9"));
    EXPECT_EQ(page->opponentName(1)->getColor(), 5) << "kept with its colour";
}

TEST_F(StatsScreenTest, ADownloadLeftForTheStatisticsFaceStillFillsTheListsWithThePanelOut)
{
    auto page = openSettledPage();
    ASSERT_TRUE(page);
    const auto presenter = projector->getCharacter();
    // Waits, up to 300 steps, for the presenter to come in, so the later check can tell that
    // leaving the ranking face does not bring her back.
    for (int i = 0; i < 300 && presenter->state != vo::Character::Idle; ++i)
        appStep();
    ASSERT_EQ(presenter->state, vo::Character::Idle) << "the Lady has come in";
    rankingFaceAnswering(page, 4, tables(0, 0, 0));
    // Back on the statistics face while the download is still running.
    releaseFire();
    EXPECT_EQ(page->page, 0);
    platform().scores = tables(3, 0, 0);
    platform().status = 1;
    appStep(15);
    EXPECT_EQ(text(page->friendName(2)), row(3, "Friend 2"));
    // The lists fill, but the panel stays out of view on this face.
    EXPECT_GE(page->panelOffset, 250);
    appStep(100);
    EXPECT_TRUE(presenter->state == vo::Character::Exiting || presenter->state == vo::Character::Hidden)
        << "the presenter does not come back: state " << presenter->state;
}

TEST_F(StatsScreenTest, OutsideNamesAreCutCleanedAndEscapedOnceInTheHtmlLog)
{
    // Lowered so the Debug friend lines checked below reach the log files.
    eng::Log::setFileThreshold(5);
    auto page = openSettledPage();
    ASSERT_TRUE(page);
    vo::LeaderboardScores s = tables(3, 0, 1);
    // Names as a platform could send them: markup, a line break that would forge a log line,
    // and more than twenty characters; the own name empty marks no row.
    s.friends[0].name = "<script>alert(1)</script>";
    s.friends[1].name = "Evil\nError: forged line";
    s.friends[2].name = "Zo\xc3\xab & \"Co\" <3";
    s.global[0].name = s.friends[0].name;
    rankingFaceAnswering(page, 1, s);
    appStep(15);

    // Cut to 20 characters after the rank: "<script>alert(1)</sc".
    EXPECT_EQ(text(page->friendName(0)), "1. <script>alert(1)</sc");
    // The line break becomes '_', so the name cannot start a forged log line.
    EXPECT_EQ(text(page->friendName(1)), "2. Evil_Error: forged l");
    EXPECT_EQ(text(page->friendName(2)), "3. Zo\xeb & \"Co\" <3");
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(page->friendName(k)->getColor(), 7) << "an empty own name matches no row";
    EXPECT_EQ(countLines("Debug: Friend <script>alert(1)</sc"), 1);
    EXPECT_EQ(countLines("Debug: Friend Evil_Error: forged l"), 1);
    EXPECT_EQ(countStarting("Error: forged"), 0) << "no forged line";

    const std::string html = testenv::readFile("eng_Log.html");
    const std::string txt = testenv::readFile("eng_Log.txt");
    EXPECT_NE(html.find("Friend &lt;script&gt;alert(1)&lt;/sc</td>"), std::string::npos)
        << testenv::linesWith(html, "Friend");
    EXPECT_NE(html.find("Friend Zo\xc3\xab &amp; &quot;Co&quot; &lt;3</td>"), std::string::npos)
        << testenv::linesWith(html, "Friend");
    EXPECT_EQ(html.find("<script>"), std::string::npos) << "no markup of a name reaches the HTML";
    // A double-escaped ampersand would show that the name was escaped once by the page and again
    // by the log.
    EXPECT_EQ(html.find("&amp;lt;"), std::string::npos) << "escaped once, not twice";
    EXPECT_NE(txt.find("Friend <script>alert(1)</sc\n"), std::string::npos) << "the text log keeps the name as it is";
    EXPECT_EQ(testenv::linesWith(txt, "forged"), testenv::linesWith(txt, "Friend Evil_Error: forged l"))
        << "the name's line break makes no line of its own";
}

TEST_F(StatsScreenTest, TheTenKeySequenceUnlocksEverything)
{
    const std::vector<int> sequence = {kDown, kLeft, kDown, kDown, kLeft, kLeft, kDown, kLeft, kDown, kPause};
    const auto type = [&](const std::vector<int>& keys) {
        for (int key : keys)
            pressKey(key);
    };
    block().currentLevel = 2;
    // Keys count during the slide-in too, unlike Right and Left.
    auto page = openPage(); // during the slide-in too
    ASSERT_TRUE(page);

    // A wrong key on the way starts again; the completing key alone does nothing.
    type({kDown, kLeft, kDown, kLeft});
    type({kPause});
    // Nine keys typed, then Right: the sequence breaks and Right keeps its usual meaning, leaving
    // level 2 untouched.
    type(std::vector<int>(sequence.begin(), sequence.begin() + 9));
    type({kRight});
    EXPECT_TRUE(page->destroyed) << "right still goes to the results page";
    EXPECT_EQ(countLines("Info: Cheat activated"), 0);
    EXPECT_EQ(block().currentLevel, 2);

    // A new page; the static position is shared with it.
    page = openPage();
    type(std::vector<int>(sequence.begin(), sequence.begin() + 9));
    type({kFire}); // fire breaks it too
    type({kPause});
    EXPECT_EQ(countLines("Info: Cheat activated"), 0);

    // Completing the sequence raises the level to the maximum, unlocks parts in more than one
    // category and resets the position, while the page stays open.
    type(sequence);
    EXPECT_EQ(countLines("Info: Cheat activated"), 1);
    EXPECT_EQ(block().currentLevel, vo::Statistics::kMaxLevel);
    EXPECT_TRUE(vo::statistics->isPartUnlocked(0, 5) && vo::statistics->isPartUnlocked(2, 4));
    EXPECT_EQ(vo::StatsScreen::sequencePosition(), 0);
    EXPECT_FALSE(page->destroyed);
}

} // namespace
