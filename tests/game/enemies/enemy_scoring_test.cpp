// Kill scoring: what one dead enemy gives the combo, the score, its pop-up, the statistics and
// the spawn difficulty, and when the room lets it score (removal pass, clearing, teardown,
// a stray owner).
#include <gtest/gtest.h>

#include "ScoringFixture.h"
#include "game/hud/BecomeGameOver.h"

namespace {

using enemytest::ScoringTest;
using vo::ObjectType::Fighter;

// Points are min(combo after the kill, 20) times the weight, truncated toward zero. With 24
// before, the 25th kill is capped: 20 x 7.5 = 150. The 3rd kill at 2.3 gives 6.8999 in float,
// which becomes 6. An untargeted kill leaves the combo as it is, so from 0 it scores 0 and the
// pop-up is empty, and mid-combo at 5 it scores 5 x 3 = 15.
TEST_F(ScoringTest, PointsAreTheCappedComboTimesTheWeightTruncated)
{
    struct Case {
        const char* name;
        int comboBefore;
        float weight;
        bool targeted;
        int points;
        const char* popup;
        int comboAfter;
    };
    const Case cases[] = {
        {"25th kill of a combo, weight 7.5: capped at 20", 24, 7.5f, true, 150, "150", 25},
        {"3rd kill, weight 2.3: 6.8999 truncated", 2, 2.3f, true, 6, "6", 3},
        {"first kill of a combo scores once the weight", 0, 4.0f, true, 4, "4", 1},
        {"plane gone, no combo running: nothing shown", 0, 4.0f, false, 0, "", 0},
        {"plane gone mid-combo: the combo scores without growing", 5, 3.0f, false, 15, "15", 5},
        {"20th kill: exactly the cap", 19, 1.5f, true, 30, "30", 20},
    };
    int kills = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->fighterData.difficultyweight = c.weight;
        back->comboCount = c.comboBefore;
        // comboScore is zeroed so that afterwards it holds only this kill's points.
        back->comboScore = 0;
        // runScore grows across cases, so each case checks only the difference.
        const int32_t runBefore = back->runScore;
        kill(enemy(Fighter, eng::Vector2f(70.0f, -120.0f), c.targeted));
        ++kills;
        EXPECT_EQ(back->runScore - runBefore, c.points);
        EXPECT_EQ(back->comboScore, c.points);
        EXPECT_EQ(back->getComboCount(), c.comboAfter);
        const auto popup = lastPopup();
        ASSERT_TRUE(popup);
        EXPECT_EQ(shown(popup), c.popup);
        EXPECT_EQ(popup->getAnchor(), eng::Vector2f(70.0f, -120.0f)) << "the pop-up starts where the enemy died";
        EXPECT_EQ(fighterKills(), kills) << "every kill is counted, worth points or not";
        if (c.targeted)
            EXPECT_EQ(back->comboTimer, vo::BackController::comboTime);
        popup->destroy();
        // The old pop-up is destroyed and flushed, so lastPopup in the next case finds only the
        // new one.
        room->update();
    }
}

TEST_F(ScoringTest, TwentyFiveKillsInOneComboEndOnAHundredAndFifty)
{
    app->fighterData.difficultyweight = 7.5f;
    int32_t expected = 0;
    for (int i = 1; i <= 25; ++i) {
        kill(enemy(Fighter));
        // Each term is truncated on its own, as the game does it: odd counts at 7.5 lose half a
        // point each, so adding the exact products would come out too high.
        expected += static_cast<int32_t>(static_cast<float>(std::min(i, 20)) * 7.5f);
    }
    EXPECT_EQ(back->getComboCount(), 25);
    EXPECT_EQ(shown(lastPopup()), "150");
    EXPECT_EQ(back->comboScore, expected);
    // No pop-up is removed during the run, so all 25 are still in the room.
    EXPECT_EQ(room->count(vo::ObjectType::ScoreText), 25);
}

TEST_F(ScoringTest, EachKillRaisesTheSpawnDifficultyFasterBelow240)
{
    auto coordinator = room->create<vo::SpawnCoordinator>(0.0f, 0.0f);
    struct Case {
        float before;
        float weight;
        float after;
    };
    // Across these cases a kill adds 3 plus a sixth of the weight, then 3 more if the total is
    // still below 240: 234 at weight 0 goes to 237 and then 240, while 237 goes to 240 and stops.
    const Case cases[] = {
        {230.0f, 30.0f, 241.0f}, // 235 is below 240: 3 more
        {239.0f, 6.0f, 243.0f},  // 243 is not below 240
        {234.0f, 0.0f, 240.0f},  // 237, then 3 more
        {237.0f, 0.0f, 240.0f},  // exactly 240 is not below it
        {0.0f, 6.0f, 7.0f},
    };
    for (const Case& c : cases) {
        coordinator->difficulty = c.before;
        app->fighterData.difficultyweight = c.weight;
        kill(enemy(Fighter));
        EXPECT_NEAR(coordinator->difficulty, c.after, 1e-4) << c.before << " after a kill of weight " << c.weight;
    }
}

TEST_F(ScoringTest, AnEnemyThatLeavesAliveScoresNothing)
{
    auto coordinator = room->create<vo::SpawnCoordinator>(0.0f, 0.0f);
    coordinator->difficulty = 10.0f;
    auto survivor = enemy(Fighter);
    survivor->destroy(); // health still 10, as a timed-out missile
    room->update();
    EXPECT_EQ(room->count(vo::ObjectType::ScoreText), 0);
    EXPECT_EQ(back->getComboCount(), 0);
    EXPECT_EQ(fighterKills(), 0);
    // Neither the difficulty nor any count moves, because the enemy left with health above zero.
    EXPECT_EQ(coordinator->difficulty, 10.0f);
}

TEST_F(ScoringTest, AStrayOwnerDoesNotDelayTheScore)
{
    app->fighterData.difficultyweight = 5.0f;
    std::shared_ptr<enemytest::TestEnemy> stray = enemy(Fighter);
    kill(stray);
    // The kill scores while the room removes the enemy, even though this shared pointer still owns
    // it.
    EXPECT_EQ(back->runScore, 5) << "scored in the removal pass, though the test still holds the enemy";
    EXPECT_EQ(fighterKills(), 1);
    EXPECT_EQ(room->count(vo::ObjectType::Fighter), 0);
    ASSERT_TRUE(lastPopup());

    // The room of the kill is gone and another is current when the stray owner lets go.
    auto next = std::make_shared<roomtest::BareRoom>();
    vo::currentRoom = next;
    // Letting go of the last owner later must not score again or create anything in the room that
    // is now current.
    stray.reset();
    EXPECT_EQ(back->runScore, 5) << "scored once";
    EXPECT_EQ(fighterKills(), 1);
    EXPECT_EQ(next->size(), 0u) << "nothing lands in the next room";
    // The global is pointed back at the fixture's room so teardown finds it.
    vo::currentRoom = room;
}

TEST_F(ScoringTest, PopUpsMadeInTheRemovalPassJoinTheRoom)
{
    // Several kills in one step: each release makes a pop-up (and its text) while the pass is
    // still removing the others.
    app->fighterData.difficultyweight = 2.0f;
    std::vector<std::shared_ptr<enemytest::TestEnemy>> wave;
    for (int i = 0; i < 12; ++i)
        wave.push_back(enemy(Fighter, eng::Vector2f(10.0f * i, -50.0f)));
    for (const auto& e : wave) {
        // Health 0 before destroy is what makes each removal count as a kill.
        e->health = 0.0f;
        e->destroy();
    }
    // With the test holding no owners, all twelve are released inside the one removal pass.
    wave.clear();
    room->update();
    EXPECT_EQ(room->count(Fighter), 0);
    EXPECT_EQ(room->count(vo::ObjectType::ScoreText), 12);
    EXPECT_EQ(room->count(vo::ObjectType::Generic), 12) << "one text per pop-up";
    EXPECT_EQ(back->getComboCount(), 12);
    // The 12th kill of the combo at weight 2 gives 24.
    EXPECT_EQ(shown(lastPopup()), "24");
    // The pop-ups made during the pass live on: the next step moves them.
    const eng::Vector2f before = lastPopup()->getAnchor();
    room->update();
    // Pop-ups rise by one unit each step, which proves the ones made during the pass were really
    // added to the room.
    EXPECT_EQ(lastPopup()->getAnchor().y(), before.y() - 1.0f);
}

TEST_F(ScoringTest, ClearingForANewFlightScoresOnlyTheDead)
{
    app->fighterData.difficultyweight = 3.0f;
    auto alive = enemy(Fighter);
    auto dead = enemy(Fighter);
    // Only this enemy counts as dead, so the clearing pass scores one kill of weight 3 on a combo
    // of one, for 3.
    dead->health = 0.0f; // shot in this step, not yet destroyed by its own step
    alive.reset();
    dead.reset();
    room->destroyAll();
    room->beginClear();
    room->update();
    EXPECT_EQ(fighterKills(), 1);
    EXPECT_EQ(back->runScore, 3);
}

TEST_F(ScoringTest, TeardownScoresNothingAndLeavesTheNextRoomAlone)
{
    app->fighterData.difficultyweight = 3.0f;
    auto dead = enemy(Fighter);
    dead->health = -2.0f;
    dead.reset();
    // The old room is released by the switch to the next one.
    auto next = std::make_shared<roomtest::BareRoom>();
    // The weak pointer expiring shows that reassigning room destroyed the old room, and its dead
    // enemy went with it unscored.
    std::weak_ptr<roomtest::BareRoom> old = room;
    room = next;
    vo::currentRoom = next;
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(next->size(), 0u);
    EXPECT_EQ(fighterKills(), 0);
    EXPECT_EQ(back->runScore, 0);
}

TEST_F(ScoringTest, ARoomCurrentThroughABorrowedReferenceIsDroppedBeforeItsSetGoes)
{
    app->fighterData.difficultyweight = 3.0f;
    auto borrowed = std::make_shared<roomtest::BareRoom>();
    // The aliasing constructor gives a pointer with no owner, so currentRoom does not keep the
    // borrowed room alive.
    vo::currentRoom = std::shared_ptr<vo::Room>(std::shared_ptr<vo::Room>(), borrowed.get());
    {
        // kNextType is read at creation, so it must be set before create.
        enemytest::TestEnemy::kNextType = Fighter;
        auto dead = borrowed->create<enemytest::TestEnemy>(eng::Vector2f(0.0f, 0.0f));
        dead->health = 0.0f;
    }
    borrowed.reset();
    // Destroying the room must clear the global that pointed into it, and must do so before its
    // objects are released, since no kill is scored.
    EXPECT_FALSE(vo::currentRoom) << "the torn-down room is no longer current";
    EXPECT_EQ(fighterKills(), 0);
    vo::currentRoom = room;
}

TEST_F(ScoringTest, ADyingEnemyHoldsOffTheGameOver)
{
    auto transition = room->create<vo::BecomeGameOver>(0.0f, 0.0f);
    // The game-over alarm is set to 3 steps, and the kill is expected to push it out to
    // kPostponeTo.
    transition->setAlarm(0, 3);
    kill(enemy(Fighter));
    int steps = 0;
    ASSERT_TRUE(transition->getAlarm(0, steps));
    EXPECT_EQ(steps, vo::BecomeGameOver::kPostponeTo);
    EXPECT_EQ(fighterKills(), 1) << "and is still scored";
}

} // namespace
