// The end of a run: the countdown that enemies, the nuke and (for a while) the flight controls
// hold off, the launch log of the plane combinations, and the first-time milestones with their
// cutscenes, played flags and achievements.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "../screens/ScreensFixture.h"
#include "game/framework/GameData.h"
#include "game/framework/Statistics.h"
#include "game/hud/BecomeGameOver.h"
#include "game/screens/Cutscenes.h"
#include "game/screens/Projector.h"

namespace {

// Builds on the screens fixture's room, key presses and log capture; alarmOf reads how many steps
// are left on an object's alarm 0 and fails the test if that alarm cannot be read.
class GameOverTest : public screenstest::ScreensTest {
protected:
    int alarmOf(const vo::Object& object)
    {
        int steps = 0;
        EXPECT_TRUE(object.getAlarm(0, steps));
        return steps;
    }
};

TEST_F(GameOverTest, PostponeTable)
{
    struct Row {
        const char* what;
        int left;   // steps on alarm 0
        int key;    // pressed this step (0: postponed by an enemy instead)
        int age;    // steps since the death
        int after;  // alarm 0 afterwards
    };
    const int fire = vo::inputBindings.fire;
    // Taken together, the rows show the rule: a postponement sets an alarm of 0 to 4 steps back to
    // 15, leaves 5 or more alone, and leaves a fired alarm (-1) as it is. An enemy postpones at
    // any age, a key only while the age is below kInputWindow, and Down never does.
    const Row rows[] = {
        {"enemy, 4 left", 4, 0, 0, 15},
        {"enemy, 5 left", 5, 0, 0, 5},
        {"enemy, 6 left", 6, 0, 0, 6},
        {"enemy, 0 left", 0, 0, 0, 15},
        {"enemy, alarm already fired", -1, 0, 0, -1},
        {"enemy, long after the death", 4, 0, 5000, 15},
        {"Fire, 4 left", 4, fire, 0, 15},
        {"Fire, 5 left", 5, fire, 0, 5},
        {"Fire, 6 left", 6, fire, 0, 6},
        {"Up, 4 left", 4, vo::inputBindings.up, 10, 15},
        {"Left, 4 left", 4, vo::inputBindings.left, 10, 15},
        {"Right, 4 left", 4, vo::inputBindings.right, 10, 15},
        {"Down does not count", 4, vo::inputBindings.down, 10, 4},
        {"Fire on the last step of the input window", 4, fire, vo::BecomeGameOver::kInputWindow - 1, 15},
        {"Fire after the input window", 4, fire, vo::BecomeGameOver::kInputWindow, 4},
    };
    // Each row uses a fresh chain, so no earlier row's alarm or age carries over.
    for (const Row& row : rows) {
        auto chain = room->create<vo::BecomeGameOver>(0.0f, 0.0f);
        EXPECT_EQ(alarmOf(*chain), 20) << "a new chain waits 20 steps";
        chain->setAlarm(0, row.left);
        chain->age = row.age;
        // The key path runs the chain's own step with the key held and then ends the step to drop
        // the press. The enemy path calls postpone directly.
        if (row.key) {
            press(row.key);
            chain->step();
            endStep();
        } else {
            chain->postpone();
        }
        EXPECT_EQ(alarmOf(*chain), row.after) << row.what;
        // Destroying the chain, clearing and stepping empties the room before the next row's chain
        // is made.
        chain->destroy();
        room->beginClear();
        step();
    }
}

// Key repeat is modelled as a press every step. Presses postpone only inside the input window, so
// the run still ends once the window has passed and the alarm has run down.
TEST_F(GameOverTest, HoldingFireForeverStillEndsTheRun)
{
    room->create<vo::BecomeGameOver>(0.0f, 0.0f);
    int steps = 0;
    // The 2000-step cap stops the loop if the game over never comes.
    while (room->count(vo::ObjectType::GameOver) == 0 && steps < 2000) {
        press(vo::inputBindings.fire); // key repeat: a press every step
        step();
        endStep();
        ++steps;
        // Checked one step before the window closes, while presses should still be holding the end
        // off.
        if (steps == vo::BecomeGameOver::kInputWindow - 1)
            EXPECT_EQ(room->count(vo::ObjectType::GameOver), 0) << "presses hold the end off at first";
    }
    EXPECT_GE(steps, vo::BecomeGameOver::kInputWindow);
    // Once the window has closed, the alarm set by the last press runs out, so the end comes
    // within 16 steps.
    EXPECT_LE(steps, vo::BecomeGameOver::kInputWindow + 16) << "the end comes 15 quiet steps after the window";
    EXPECT_EQ(room->count(vo::ObjectType::BecomeGameOver), 0);
    EXPECT_EQ(room->count(vo::ObjectType::Screen) > 0, true) << "the projector came";
}

TEST_F(GameOverTest, TheRunEndsTwentyStepsAfterTheDeathAndOpensTheProjector)
{
    // The game count of build 0 is read first, so the test can check it rises by one when the run
    // is banked.
    const int32_t games = vo::statistics->getBlock().builds[0].games;
    room->create<vo::BecomeGameOver>(0.0f, 0.0f);
    // A new chain's alarm starts at 20, so after 20 steps there is still no game over. It appears
    // on the 21st step.
    step(20);
    EXPECT_EQ(room->count(vo::ObjectType::GameOver), 0);
    EXPECT_EQ(room->count(vo::ObjectType::Screen), 0);
    step();
    EXPECT_EQ(room->count(vo::ObjectType::GameOver), 1);
    EXPECT_EQ(room->count(vo::ObjectType::BecomeGameOver), 0);
    EXPECT_TRUE(room->findFirst(vo::ObjectType::Screen)) << "the projector is made in the same step";
    EXPECT_EQ(vo::statistics->getBlock().builds[0].games, games + 1) << "the run is banked";
}

// Counts calls to startGame instead of starting a flight, so the test can see that a tutorial
// death asks for the next flight.
class TutorialRoom : public roomtest::BareRoom {
public:
    void startGame() override { ++starts; }
    int starts = 0;
};

TEST_F(GameOverTest, ATutorialDeathStartsTheNextFlightAtOnce)
{
    auto tutorial = std::make_shared<TutorialRoom>();
    room = tutorial;
    vo::currentRoom = room;
    vo::gameData->playTutorial() = 1;
    vo::gameData->unlockHangar(); // a milestone would be due
    room->create<vo::BecomeGameOver>(0.0f, 0.0f);
    // 21 steps bring the game over, as in the plain run above.
    step(21);
    EXPECT_EQ(tutorial->starts, 1);
    EXPECT_EQ(room->count(vo::ObjectType::Screen), 0) << "no projector";
    // Five more steps let the room's clearing remove everything, so no cutscene can be made
    // afterwards.
    step(5);
    EXPECT_EQ(room->size(), 0u) << "the game over went with the clearing";
    EXPECT_EQ(room->count(vo::ObjectType::Cutscenes), 0);
    EXPECT_FALSE(vo::gameData->isCutscenePlayed(1));
}

TEST_F(GameOverTest, TheLaunchLogStopsAtTheFirstCombinationNeverFlown)
{
    // A combination's index is body * 64 + engine * 8 + weapon. With five of each there are 125
    // combinations, and every one starts with 2 launches.
    auto& builds = vo::statistics->editBlock().builds;
    for (int b = 0; b < 5; ++b)
        for (int e = 0; e < 5; ++e)
            for (int w = 0; w < 5; ++w)
                builds[static_cast<size_t>(b * 64 + e * 8 + w)].games = 2;
    // With body-major order, bodies 0 and 1 cover 50 combinations. Body 2, engine 0 and weapons 0
    // to 3 then make 51 to 54, so index 131 is the 54th.
    builds[2 * 64 + 0 * 8 + 3].games = 0; // index 131, the 54th combination
    room->create<vo::GameOver>(0.0f, 0.0f);
    // The log stops after the first combination never flown, so it has 54 lines.
    EXPECT_EQ(countStarting("Info: Combination: "), 54) << capturedText();
    EXPECT_TRUE(logged("Info: Combination: 130 launched: 2"));
    EXPECT_TRUE(logged("Info: Combination: 131 launched: 0"));
    EXPECT_FALSE(achieved(vo::GameOver::kAchievementSeenItAll));

    builds[131].games = 1;
    room->create<vo::GameOver>(0.0f, 0.0f);
    // The count adds up across both game overs. Once every combination has flown, all 125 are
    // logged, ending at 4 * 64 + 4 * 8 + 4 = 292.
    EXPECT_EQ(countStarting("Info: Combination: "), 54 + 125);
    EXPECT_TRUE(logged("Info: Combination: 292 launched: 2")) << "the last: body 4, engine 4, weapon 4";
    EXPECT_TRUE(achieved(vo::GameOver::kAchievementSeenItAll));
}

TEST_F(GameOverTest, MilestoneTable)
{
    // Indices into the per-category enemy kill counts.
    enum Kill { BigBoat = 3, Ace = 5, Submarine = 7, Blimp = 9 };
    struct Row {
        const char* what;
        std::vector<int> kills;   // kill categories of this run
        std::vector<int> played;  // cutscene flags already set
        bool hangar;              // hangar unlocked
        bool allParts;            // every part unlocked
        bool sfmtUnlocked;
        std::vector<int> scenes;  // playing, then queued
        std::vector<int> achievements; // granted by the check itself
        int unlockEvents;         // new play mode announcements
    };
    const Row rows[] = {
        {"nothing reached", {}, {}, false, false, false, {}, {}, 0},
        {"first big boat and blimp", {Blimp, BigBoat}, {}, false, false, false, {2, 5}, {}, 1},
        {"blimp again", {Blimp}, {5}, false, false, true, {}, {0}, 0},
        {"first blimp with the mode already open", {Blimp}, {}, false, false, true, {5}, {}, 0},
        {"ace and submarine", {Ace, Submarine}, {}, false, false, false, {3, 4}, {}, 0},
        {"first part", {}, {}, true, false, false, {1}, {}, 0},
        {"all parts at once", {}, {}, true, true, false, {1, 6}, {}, 0},
        {"every milestone once more", {BigBoat, Ace, Submarine, Blimp}, {1, 2, 3, 4, 5, 6}, true, true, true, {},
         {4, 5, 6, 0, 7, 1}, 0},
        {"all parts played, first part not", {}, {6}, true, true, false, {1}, {7, 1}, 0},
    };
    // Each row starts from new achievements and game data, so flags and grants from earlier rows
    // cannot leak in.
    for (const Row& row : rows) {
        vo::Achievements::replaceInstance(std::make_shared<vo::Achievements>());
        makeGameData();
        vo::gameData->playTutorial() = 0;
        for (int k : row.kills)
            vo::statistics->editBlock().numEnemyKills[static_cast<size_t>(k)] = 1;
        for (int f : row.played)
            vo::gameData->setCutscenePlayed(f);
        if (row.hangar)
            vo::gameData->unlockHangar();
        if (row.allParts)
            vo::statistics->editBlock().unlockChecksum = 0x1f1f1f;
        if (row.sfmtUnlocked)
            vo::gameData->unlockSfmt();

        room->create<vo::GameOver>(0.0f, 0.0f);
        int steps = 0;
        // The 10-step cap stops the loop if the game over never leaves.
        while (room->count(vo::ObjectType::GameOver) > 0 && steps < 10) {
            step();
            ++steps;
        }
        EXPECT_EQ(steps, 3) << row.what << ": the check runs two steps after the game over";

        std::vector<int> scenes;
        auto cutscenes = std::dynamic_pointer_cast<vo::Cutscenes>(room->findFirst(vo::ObjectType::Cutscenes));
        // The playing scene comes first and the queued ones after it, in queue order, to compare
        // with the row.
        if (cutscenes) {
            scenes.push_back(cutscenes->current());
            scenes.insert(scenes.end(), cutscenes->queued().begin(), cutscenes->queued().end());
        }
        EXPECT_EQ(scenes, row.scenes) << row.what;
        for (int scene : row.scenes)
            EXPECT_TRUE(vo::gameData->isCutscenePlayed(scene)) << row.what << ": flag of " << scene;
        std::vector<int> granted;
        // Achievement ids are probed in this fixed order, so the granted list is compared in that
        // order.
        for (int id : {4, 5, 6, 0, 7, 1, 2, 3, 8, 9, 10, 11})
            if (achieved(id))
                granted.push_back(id);
        EXPECT_EQ(granted, row.achievements) << row.what;
        // The play mode counts as unlocked if it already was, or if this check announced it.
        EXPECT_EQ(vo::gameData->isSfmtUnlocked(), row.sfmtUnlocked || row.unlockEvents > 0) << row.what;
        const std::vector<vo::UnlockEvent> expected(static_cast<size_t>(row.unlockEvents),
                                                    vo::UnlockEvent{vo::UnlockEvent::PlayMode, 0, 0});
        const std::vector<vo::UnlockEvent> queued(vo::statistics->unlockEvents.begin(),
                                                  vo::statistics->unlockEvents.end());
        EXPECT_EQ(queued, expected) << row.what;

        // The scene that plays grants its achievement at once.
        if (cutscenes) {
            step();
            EXPECT_TRUE(achieved(vo::Cutscenes::achievementOf(row.scenes.front()))) << row.what;
        }
        // Destroying everything and clearing leaves the room empty for the next row.
        room->destroyAll();
        room->beginClear();
        step();
    }
}

} // namespace
