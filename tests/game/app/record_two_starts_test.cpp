// The whole program on the assembled data root, started twice in one temporary per-user
// folder: the first start creates the save record, a flight and a few settings change it, the
// shutdown saves it, and the second start finds all of it again.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "game/app/Volandros.h"
#include "game/framework/Achievements.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/framework/Statistics.h"
#include "support/ProgramRunTest.h"

namespace {

class RecordTwoStartsTest : public testenv::ProgramRunTest {
protected:
    // Ends the application, which runs the shutdown that saves the record and writes the log, then
    // drops it before the next start.
    void endApp()
    {
        app->end();
        app.reset();
    }
    // Lets the test body call the shared log filter without the namespace; an empty result means
    // no line contains the text.
    static std::string linesWith(const std::string& log, const std::string& text) { return testenv::linesWith(log, text); }
};

TEST_F(RecordTwoStartsTest, TheGameKeepsItsRecordAcrossTwoStarts)
{
    startApp();
    ASSERT_TRUE(vo::window && app->getRoom()) << "needs a display";
    ASSERT_TRUE(vo::gameData && vo::statistics);
    EXPECT_EQ(vo::gameData->saveReady, 1);
    EXPECT_TRUE(testenv::fileExists(vo::GameData::savePath())) << "the first start creates the record";
    // A newly created record has the tutorial flag at 1; clearing it, palette 5 and music volume
    // 60 are the changes the second start must find.
    EXPECT_EQ(vo::gameData->playTutorial(), 1);
    vo::gameData->playTutorial() = 0; // as the tutorial's end does
    vo::gameData->lastColorPaletteID() = 5;
    vo::gameData->record()[vo::GameData::kBgmVolume] = 60;

    run(30);
    held->keys = {SDLK_UP};
    // Up is held for at most 300 single frames until the room holds a player; the assert below
    // stops the test if none launched.
    for (int frames = 0; app->getRoom()->count(vo::ObjectType::Player) == 0 && frames < 300; ++frames)
        run(1);
    ASSERT_EQ(app->getRoom()->count(vo::ObjectType::Player), 1);
    held->keys = {};
    run(60);
    EXPECT_EQ(vo::statistics->getBlock().numLaunches, 1);
    vo::statistics->editBlock().highScore = 31337;
    // Kept so the second start can show its play time never fell below what the first run reached.
    const uint32_t played = vo::statistics->getBlock().lifetimeTimePlayed;
    EXPECT_GT(played, 60u);
    endApp();
    // The log is read only after the shutdown, which writes it.
    const std::string first = testenv::readFile("eng_Log.txt");
    EXPECT_NE(first.find("Plane launched: standard / standard / guns"), std::string::npos)
        << linesWith(first, "Plane launched");
    EXPECT_NE(first.find("Active Mission: wep [0,0,"), std::string::npos) << linesWith(first, "Active Mission");
    EXPECT_EQ(linesWith(first, "Signature check failed"), "");

    startApp();
    ASSERT_TRUE(vo::gameData && vo::statistics);
    EXPECT_EQ(vo::gameData->saveReady, 1);
    EXPECT_EQ(vo::gameData->playTutorial(), 0);
    EXPECT_EQ(vo::gameData->lastColorPaletteID(), 5);
    EXPECT_EQ(vo::gameData->record()[vo::GameData::kBgmVolume], 60);
    const vo::StatisticsBlock& b = vo::statistics->getBlock();
    EXPECT_EQ(b.numLaunches, 1);
    EXPECT_EQ(b.highScore, 31337);
    // At least, not equal: the second start may add play time of its own before this check.
    EXPECT_GE(b.lifetimeTimePlayed, played);
    EXPECT_GT(b.missions[0].target, 0) << "the missions of res/global.json";
    run(5);
    endApp();

    const std::string log = testenv::readFile("eng_Log.txt");
    // Both starts' logs are searched together, so a problem in either fails the check.
    for (const char* problem : {"Save file", "Signature check failed", "Game data: ", "Steam: SteamAPI_Init"})
        EXPECT_EQ(linesWith(first + log, problem), "") << problem;
    EXPECT_NE(log.find("Steam: no connection to steam server"), std::string::npos);
}

} // namespace
