// The whole program from a run's end through the results page and the hangar to the next
// flight: the run's three unlock events are announced one per fire release, Right opens the
// hangar, one card is turned on each drum and confirmed, Up launches, and the new plane flies
// the chosen parts, which the save keeps.
//
// With VOLANDROS_SHOTS naming a folder, the window is written there (PPM) with an announcement
// up, on the results page, and in the hangar at the page level and in two part rows, for a look.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ScreensRunFixture.h"
#include "engine/Window.h"
#include "engine/platform/InputEvent.h"
#include "game/app/Volandros.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/InputBindings.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/framework/Statistics.h"
#include "game/player/Player.h"
#include "game/screens/CustomizeScreen.h"
#include "game/screens/MissionUnlockMsg.h"
#include "game/screens/Projector.h"
#include "game/screens/ResultsScreen.h"
#include "support/ProgramRunTest.h"
#include "support/WindowPixels.h"

namespace {

using screenstest::shot;

class HangarRunTest : public screenstest::ScreensRunTest {
protected:
    // A key pressed in the window: the event pump of the next frame delivers it and the step
    // after that sees it.
    void press(int key)
    {
        ASSERT_TRUE(pushKey(eng::keyToSdlKey(key), false));
        run(2);
    }

    // Fire held for two frames, then let go.
    void releaseFire()
    {
        held->keys.insert(eng::keyToSdlKey(vo::inputBindings.fire));
        run(2);
        held->keys.clear();
        run(2); // sampled as released, then seen by the next step
    }

    int messages() const { return room()->count(vo::ObjectType::MissionUnlockMsg); }
};

TEST_F(HangarRunTest, AnnouncementsThenTheHangarThenTheNextPlaneFliesTheChosenParts)
{
    startApp();
    ASSERT_TRUE(vo::window && room()) << "needs a display";
    ASSERT_TRUE(vo::gameData && vo::statistics);
    // A player past the tutorial with every first five parts and the second mode unlocked, the
    // first part of each category selected.
    vo::gameData->playTutorial() = 0;
    vo::gameData->unlockHangar();
    vo::gameData->unlockSfmt();
    for (int i = 0; i < vo::GameData::kCutsceneCount; ++i)
        vo::gameData->setCutscenePlayed(i);
    vo::StatisticsBlock& block = vo::statistics->editBlock();
    block.unlockChecksum = 0x001f1f1f;
    block.selectedPlanePartBEW = {0, 0, 0};

    run(90);
    auto projector = launchAndLoseFlight(20);
    ASSERT_TRUE(projector) << "the game over brought the projector";
    // What the run queued, replaced by three known events before the page opens.
    vo::statistics->unlockEvents.clear();
    vo::statistics->queueUnlockEvent(vo::UnlockEvent{vo::UnlockEvent::LevelUp, 3, 30000});
    vo::statistics->queueUnlockEvent(vo::UnlockEvent{vo::UnlockEvent::Part, 0, 2});
    vo::statistics->queueUnlockEvent(vo::UnlockEvent{vo::UnlockEvent::Palette, 1, 0});

    runUntil([&] { return projector->getCurrentPage() != nullptr; }, 400);
    auto results = std::dynamic_pointer_cast<vo::ResultsScreen>(projector->getCurrentPage());
    ASSERT_TRUE(results) << "the results page opened";
    run(30);
    EXPECT_EQ(messages(), 1) << "the first event shows at once";
    shot("results_announcement");

    const uint8_t mode = vo::gameData->sfmt();
    for (int release = 1; release <= 3; ++release) {
        releaseFire();
        EXPECT_EQ(messages(), release < 3 ? 1 : 0) << "after release " << release;
        EXPECT_EQ(vo::statistics->unlockEvents.size(), static_cast<size_t>(release < 2 ? 1 : 0));
        run(10);
    }
    EXPECT_EQ(vo::gameData->sfmt(), mode) << "the release that closes the last panel keeps the mode";
    EXPECT_FALSE(results->destroyed);
    run(20);
    shot("results");

    press(vo::inputBindings.right);
    EXPECT_TRUE(results->destroyed);
    results.reset(); // the page takes its texts and panels when the room lets go of it
    auto hangar = std::dynamic_pointer_cast<vo::CustomizeScreen>(projector->getCurrentPage());
    ASSERT_TRUE(hangar) << "Right opened the hangar";
    EXPECT_EQ(projector->page, vo::Projector::Hangar);
    run(10);
    shot("hangar");

    press(vo::inputBindings.fire);
    EXPECT_EQ(hangar->getRow(), vo::CustomizeScreen::WeaponRow);
    for (int drum = 0; drum < 3; ++drum) {
        press(vo::inputBindings.right);
        EXPECT_EQ(hangar->getValues()[static_cast<size_t>(drum)], 2) << "drum " << drum << " turned to part 1";
        run(8);
        if (drum == 0)
            shot("hangar_weapon_row");
        if (drum == 1)
            shot("hangar_body_row");
        if (drum < 2)
            press(vo::inputBindings.down);
    }
    press(vo::inputBindings.fire);
    EXPECT_EQ(hangar->getRow(), vo::CustomizeScreen::PageLevel) << "confirmed";
    const uint8_t* chosen = vo::statistics->selectedParts();
    EXPECT_EQ(std::vector<int>(chosen, chosen + 3), (std::vector<int>{1, 1, 1})) << "body, engine, weapon";
    run(10);

    press(vo::inputBindings.up);
    EXPECT_TRUE(hangar->destroyed);
    hangar.reset();
    EXPECT_TRUE(projector->rising) << "Up launched";
    runUntil([&] { return room()->count(vo::ObjectType::Screen) == 0; }, 100);
    run(40);
    held->keys = {SDLK_UP};
    runUntil([&] { return room()->count(vo::ObjectType::Player) == 1; }, 300);
    held->keys = {};
    auto next = std::dynamic_pointer_cast<vo::Player>(room()->findFirst(vo::ObjectType::Player));
    ASSERT_TRUE(next) << "the next flight launched";
    EXPECT_EQ(next->bodyName, vo::gameData->getBodyName(1));
    EXPECT_EQ(next->engineName, vo::gameData->getEngineName(1));
    EXPECT_EQ(next->weaponName, vo::gameData->getWeaponName(1));
    const std::string launched = "Plane launched: " + vo::gameData->getBodyName(1) + " / " +
                                 vo::gameData->getEngineName(1) + " / " + vo::gameData->getWeaponName(1);
    next.reset();
    run(5);

    app->end();
    app.reset();
    const std::string log = testenv::readFile("eng_Log.txt");
    EXPECT_NE(log.find(launched), std::string::npos) << "expected in the log: " << launched;
    EXPECT_EQ(logProblems(log), "") << "log lines naming a problem";

    // The save written at the end keeps the choice.
    vo::GameData stored;
    ASSERT_EQ(stored.load(), vo::GameData::Loaded);
    ASSERT_TRUE(vo::statistics);
    const uint8_t* kept = vo::statistics->selectedParts();
    EXPECT_EQ(std::vector<int>(kept, kept + 3), (std::vector<int>{1, 1, 1}));
}

} // namespace
