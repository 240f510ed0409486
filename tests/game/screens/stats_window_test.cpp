// The whole program in a real window under a stepping clock: a flight launched with Up and
// lost, the projector down with its first page, then the statistics page (opened through the
// projector as the results page's Left does) with the run and the lifetime figures, and its
// ranking face with the platform layer answering 1 (the three lists filled from a prepared
// leaderboard file, the player's own row in its own colour), 6 and 11 (their messages). Up
// then launches the next flight. The frames are read back; with STATS_SHOTS naming a folder
// they are written there (PPM) for a look. The log names no error but the one the failing
// platform reports, no unknown sprite and no refused file; the names that reach the HTML log
// are escaped.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ScreensRunFixture.h"
#include "engine/File.h"
#include "engine/Log.h"
#include "engine/Window.h"
#include "game/app/Volandros.h"
#include "game/framework/Achievements.h"
#include "game/framework/AchievementsImpl.h"
#include "game/framework/AudioController.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/JsonPropertyTree.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/framework/Sound.h"
#include "game/framework/Statistics.h"
#include "game/hud/Text.h"
#include "game/player/Player.h"
#include "game/screens/Projector.h"
#include "game/screens/StatsScreen.h"
#include "support/ProgramRunTest.h"
#include "support/WindowPixels.h"

namespace {

// The player's name as the platform layer reads it, and the prepared leaderboard around it.
const char* const kPilot = "Test Pilot";
const char* const kBoards =
    "Normal rival 412000 Admiral Kestrel\n"
    "Normal rival 287500 Wrenna Holt\n"
    "Normal friend 196300 Deckhand Oskar\n"
    "Normal rival 151000 Captain Mirabel Quay\n"
    "Normal you 120000 Test Pilot\n"
    "Normal friend 74250 <b>Rook & \"Co\"</b> of the Long Name Fleet\n"
    "Normal rival 52000 Zo\xc3\xab \xc3\x85ngstr\xc3\xb6m\n"
    "Normal rival 31400 Petty Officer Lund\n"
    "Normal friend 18750 Ensign Pim\n"
    "Normal rival 9600 Cook Amadou\n"
    "Normal rival 4200 Radio Operator Vesna\n"
    "Normal rival 1500 Stowaway\n"
    "SFMT rival 100 Admiral Kestrel\n";

class StatsWindowTest : public screenstest::ScreensRunTest {
protected:
    void SetUp() override
    {
        const char* user = std::getenv("USER");
        savedUser = user ? user : "";
        hadUser = user != nullptr;
        setenv("USER", kPilot, 1);
        unsetenv("VOLANDROS_PLATFORM");
        ScreensRunTest::SetUp();
        vo::Achievements::replaceInstance(nullptr);
    }
    void TearDown() override
    {
        ScreensRunTest::TearDown();
        vo::Achievements::replaceInstance(nullptr);
        unsetenv("VOLANDROS_PLATFORM");
        if (hadUser)
            setenv("USER", savedUser.c_str(), 1);
        else
            unsetenv("USER");
    }


    // A key pressed and let go through the window's event queue; read in the next step.
    void press(SDL_Keycode key)
    {
        ASSERT_TRUE(pushKey(key));
        run(2);
    }
    // Fire held for a frame and let go; the page swaps its face two frames later.
    void swapFace()
    {
        held->keys = {SDLK_x};
        run(1);
        held->keys = {};
        run(2);
    }

    testpixels::Frame frame() const { return testpixels::Frame::read(600, 400); }
    void shot(const testpixels::Frame& f, const char* name) const
    {
        if (const char* folder = std::getenv("STATS_SHOTS"))
            f.writePpm((std::string(folder) + "/" + name + ".ppm").c_str());
    }

    // Pixels of the frame's box near a palette colour.
    static int pixelsNear(const testpixels::Frame& f, const eng::Vector4f& colour, int x0, int y0, int x1, int y1)
    {
        const testpixels::Rgb want = testpixels::bytesOf(colour);
        int n = 0;
        for (int row = std::max(y0, 0); row < std::min(y1, 400); ++row)
            for (int x = std::max(x0, 0); x < std::min(x1, 600); ++x)
                n += testpixels::near(f.at(x, row), want);
        return n;
    }

    // The rows of a list as drawn: the text's left edge and top in the view (the page's
    // origin is the view's, less 0.1).
    static int viewX(const std::shared_ptr<vo::Text>& t, const eng::Vector2f& origin)
    {
        return static_cast<int>(t->getPosition().x() - origin.x());
    }
    static int viewY(const std::shared_ptr<vo::Text>& t, const eng::Vector2f& origin)
    {
        return static_cast<int>(t->getPosition().y() - origin.y());
    }

    std::shared_ptr<vo::StatsScreen> statsPage(const std::shared_ptr<vo::Projector>& projector) const
    {
        return std::dynamic_pointer_cast<vo::StatsScreen>(projector->getCurrentPage());
    }

    // A platform layer started afresh under the switches.
    static std::shared_ptr<vo::Achievements> freshPlatform(const char* switches)
    {
        setenv("VOLANDROS_PLATFORM", switches, 1);
        auto fresh = std::make_shared<vo::Achievements>();
        unsetenv("VOLANDROS_PLATFORM");
        vo::Achievements::replaceInstance(fresh);
        fresh->init();
        fresh->connect();
        return fresh;
    }

    std::string savedUser;
    bool hadUser = false;
};

TEST_F(StatsWindowTest, TheStatisticsPageAndItsRankingFaceWithEveryAnswerOfThePlatform)
{
    // The prepared per-user folder: a leaderboard file with the player's row.
    eng::File::createDirectory(eng::File::userDirectory(vo::saveFolderName));
    testenv::writeFile(vo::AchievementsImpl::leaderboardPath(), kBoards);

    startApp();
    ASSERT_TRUE(vo::window && room()) << "needs a display";
    ASSERT_TRUE(vo::gameData && vo::statistics);
    vo::gameData->playTutorial() = 0;
    // Every message reaches the log files, the names of the lists too.
    eng::Log::setFileThreshold(5);

    // A flight: launched with Up, then lost.
    run(60);
    auto projector = launchAndLoseFlight(30);
    ASSERT_TRUE(projector) << "the game over brings the projector";
    runUntil([&] { return projector->getCurrentPage() != nullptr; }, 600);
    ASSERT_TRUE(projector->getCurrentPage()) << "the first page";
    // Announcements of the run on the results page are dismissed with fire, as a player does
    // before leaving it.
    for (int i = 0; i < 20 && room()->count(vo::ObjectType::MissionUnlockMsg) > 0; ++i)
        swapFace();
    ASSERT_EQ(room()->count(vo::ObjectType::MissionUnlockMsg), 0);

    // Lifetime figures of a seasoned player beside the run just flown.
    vo::StatisticsBlock& s = vo::statistics->editBlock();
    s.lifetimeNumEnemyKills = {0, 812, 95, 14, 230, 9, 3, 6, 1, 2, 77, 0, 0};
    s.numEnemyKills[1] = 2;
    s.builds[1 * 64 + 2 * 8 + 3].bestScore = 54321;
    s.currentLevel = 4;
    const int launches = s.numLaunches;

    // The statistics page, as the results page's Left opens it.
    projector->showScreen(vo::Projector::Stats);
    auto page = statsPage(projector);
    ASSERT_TRUE(page);
    run(8);
    EXPECT_EQ(page->slide, 0);
    EXPECT_EQ(page->totalRow(2)->getText(), "GAMES:" + vo::toZeroPaddedString(launches, 6));
    EXPECT_EQ(page->totalRow(5)->getText(), "BEST BUILD:054321");
    EXPECT_EQ(page->totalRow(3)->getText(), "KILLS:001249");
    EXPECT_EQ(page->lastKills(0)->getText(), "x 2");
    EXPECT_EQ(page->totalKills(0)->getText(), "x 812");
    EXPECT_EQ(page->killIconFrame(7), 8) << "blimps were killed";
    const testpixels::Frame statsFace = frame();
    shot(statsFace, "stats_face");
    const vo::Palette palette = vo::getCurrentPalette();
    ASSERT_GE(palette.size(), 8u);
    const eng::Vector2f origin = room()->getViewOrigin();
    // The column texts in colour 7 and the column titles in colour 1.
    EXPECT_GT(pixelsNear(statsFace, palette[7], 150, 155, 560, 290), 800) << "the labelled rows";
    EXPECT_GT(pixelsNear(statsFace, palette[1], 200, 135, 480, 155), 40) << "LAST and TOTAL";

    // The ranking face: the platform answers 1 and the three lists fill.
    std::shared_ptr<vo::AudioController> sounds = vo::audio.lock();
    ASSERT_TRUE(sounds);
    const unsigned swaps = sounds->playCounts[vo::Sound::Swap];
    swapFace();
    EXPECT_EQ(page->page, 1);
    EXPECT_EQ(sounds->playCounts[vo::Sound::Swap], swaps + 1) << "the swap sound";
    const int waited = runUntil([&] { return page->getStatusText()->getText() == "SUCCESS"; }, 120);
    ASSERT_EQ(page->getStatusText()->getText(), "SUCCESS") << "after " << waited << " frames";
    EXPECT_LE(waited, 20) << "one look at the status every 15 steps";
    run(12); // the panel slides out
    EXPECT_GE(page->panelOffset, 250);
    const testpixels::Frame ranking = frame();
    shot(ranking, "ranking_face");

    const std::string own = "5. " + vo::LeaderboardScores::fillName(kPilot);
    const std::vector<std::shared_ptr<vo::Text>> ownRows = {page->globalName(4), page->friendName(1),
                                                            page->opponentName(2)};
    EXPECT_EQ(page->globalName(0)->getText(), "1. " + vo::LeaderboardScores::fillName("Admiral Kestrel"));
    EXPECT_EQ(page->globalScore(9)->getText(), "9600");
    EXPECT_EQ(page->friendName(0)->getText(), "3. " + vo::LeaderboardScores::fillName("Deckhand Oskar"));
    EXPECT_EQ(page->friendName(2)->getText(), "6. <b>Rook & \"Co\"</b> o");
    EXPECT_EQ(page->friendName(3)->getText(), "9. " + vo::LeaderboardScores::fillName("Ensign Pim"));
    EXPECT_EQ(page->opponentName(0)->getText(), "3. " + vo::LeaderboardScores::fillName("Deckhand Oskar"));
    EXPECT_EQ(page->opponentName(3)->getText(), "6. <b>Rook & \"Co\"</b> o");
    EXPECT_EQ(page->globalName(6)->getText(), "7. Zo\xeb \xc5ngstr\xf6m     ") << "in the fonts' code page";
    for (const auto& text : ownRows) {
        EXPECT_EQ(text->getText(), own);
        EXPECT_EQ(text->getColor(), 5) << "the player's own row";
    }
    EXPECT_EQ(page->globalName(3)->getColor(), 7);
    EXPECT_EQ(page->globalScore(4)->getColor(), 5);
    // On screen: the own row of the global list in colour 5, the row above it in colour 7.
    const std::shared_ptr<vo::Text> mine = page->globalName(4);
    const std::shared_ptr<vo::Text> above = page->globalName(3);
    const int mx = viewX(mine, origin), my = viewY(mine, origin), ay = viewY(above, origin);
    EXPECT_GT(pixelsNear(ranking, palette[5], mx, my, mx + 160, my + 16), 60) << "own row at " << mx << ", " << my;
    EXPECT_LT(pixelsNear(ranking, palette[5], mx, ay, mx + 160, ay + 16), 10);
    EXPECT_GT(pixelsNear(ranking, palette[7], mx, ay, mx + 160, ay + 16), 60);

    // The platform has no connection: status 6 is shown and polled again.
    std::shared_ptr<vo::Achievements> offline = freshPlatform("slow=100000");
    offline->getImpl().normalBoard = 1; // the boards were found; the download never comes back
    offline->getImpl().userStats = true;
    swapFace();
    EXPECT_EQ(page->page, 0);
    swapFace();
    EXPECT_EQ(page->page, 1);
    run(1);
    EXPECT_EQ(offline->getStatus(), vo::AchievementsImpl::Working);
    offline->getImpl().status = vo::AchievementsImpl::NoConnection;
    runUntil([&] { return page->getStatusText()->getText() == "FAILED"; }, 40);
    EXPECT_EQ(page->getStatusText()->getText(), "FAILED");
    EXPECT_EQ(page->getMessageText()->getText(), "No internet connection.\nTry again later");
    run(10);
    EXPECT_EQ(page->panelOffset, 0) << "the panel stays in";
    const testpixels::Frame noConnection = frame();
    shot(noConnection, "ranking_status6");
    const int px = viewX(page->getStatusText(), origin), py = viewY(page->getStatusText(), origin);
    EXPECT_GT(pixelsNear(noConnection, palette[7], px, py - 4, 600, py + 30), 150) << "FAILED at " << px << ", " << py;
    EXPECT_GT(pixelsNear(noConnection, palette[5], px, py + 32, 600, py + 70), 60) << "the message";
    int again = -1;
    EXPECT_TRUE(page->getAlarm(0, again) && again >= 0) << "polled again";
    EXPECT_EQ(page->globalName(4)->getText(), own) << "the lists keep the last download";

    // The boards are not found: the download fails at once with status 11.
    std::shared_ptr<vo::Achievements> failing = freshPlatform("noboard");
    run(3);
    swapFace();
    swapFace();
    run(1);
    EXPECT_EQ(failing->getStatus(), vo::AchievementsImpl::Failed);
    runUntil([&] { return page->getMessageText()->getText() != "Waiting for reply"; }, 40);
    EXPECT_EQ(page->getStatusText()->getText(), "FAILED");
    EXPECT_EQ(page->getMessageText()->getText(), "An unknown error occured.\nPlease try again later");
    run(10);
    const testpixels::Frame failed = frame();
    shot(failed, "ranking_status11");
    EXPECT_FALSE(page->getAlarm(0, again) && again >= 0) << "no more polling";
    EXPECT_EQ(page->panelOffset, 0);

    // Left is refused; Up launches the next flight.
    const unsigned denied = sounds->playCounts[vo::Sound::Deny];
    press(SDLK_LEFT);
    EXPECT_EQ(sounds->playCounts[vo::Sound::Deny], denied + 1);
    EXPECT_FALSE(page->destroyed);
    press(SDLK_UP);
    EXPECT_TRUE(page->destroyed);
    EXPECT_TRUE(projector->rising);
    page.reset();
    run(40);
    EXPECT_EQ(room()->count(vo::ObjectType::UVromer), 1) << "the next flight's submarine";
    for (int type : {int(vo::ObjectType::Generic), int(vo::ObjectType::Screen)})
        for (const auto& entry : std::vector<std::weak_ptr<vo::Object>>(room()->getObjectsOfType(type)))
            if (auto text = std::dynamic_pointer_cast<vo::Text>(entry.lock()))
                EXPECT_NE(text->getText(), "BEST GLOBAL") << "a text of the page outlived it";

    sounds.reset(); // the program's end releases every sound it played
    app->end();
    app.reset();
    const std::string log = testenv::readFile("eng_Log.txt");
    EXPECT_EQ(logProblems(log, {}, {"Failed to get Leaderboards handle"}), "") << "log lines naming a problem";
    EXPECT_NE(log.find("Friend Test Pilot"), std::string::npos) << testenv::linesWith(log, "Friend");
    const std::string html = testenv::readFile("eng_Log.html");
    EXPECT_NE(html.find("Friend &lt;b&gt;Rook &amp; &quot;Co&quot;&lt;/b&gt; o</td>"), std::string::npos)
        << testenv::linesWith(html, "Rook");
    EXPECT_EQ(html.find("<b>Rook"), std::string::npos) << "no markup of a name in the HTML log";
}

} // namespace
