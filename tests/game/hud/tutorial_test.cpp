// The training in a bare room with the real plane, player controller and practice enemies:
// the six typed steps with what advances each, the spawn difficulty it holds, the practice
// enemies it sends, the instruction typed out at the bottom of the view, and the end that
// clears the save's tutorial flag.
#include <gtest/gtest.h>

#include <SDL.h>

#include <set>
#include <string>
#include <vector>

#include "../enemies/EnemyFixture.h"
#include "game/enemies/Boat.h"
#include "game/enemies/Fighter.h"
#include "game/enemies/SpawnCoordinator.h"
#include "game/framework/SpawnSettings.h"
#include "game/hud/MissionText.h"
#include "game/hud/Text.h"
#include "game/hud/TextAlignment.h"
#include "game/hud/Tutorial.h"

namespace {

class TutorialTest : public enemytest::EnemyTest {
protected:
    void SetUp() override
    {
        EnemyTest::SetUp();
        addSprite("fighter_wings", 1, 24, 24);
        addSprite("fighter_body", 1, 24, 24);
        // A fighter that flies and shoots now and then (the plane's creation reads the records
        // afresh from the absent file).
        enemytest::flyingFighter(app->fighterData);
        vo::gameData->playTutorial() = 1;
        vo::MissionText::stackOffset = 0.0f;
        tutorial = room->create<vo::Tutorial>(0.0f, 0.0f);
    }
    void TearDown() override
    {
        tutorial.reset();
        coordinator.reset();
        vo::MissionText::stackOffset = 0.0f;
        EnemyTest::TearDown();
    }

    // One step as the game room runs it: the update, then the instruction laid out. The
    // fixture's plane flies straight on, so it is held in the middle of the sky, away from the
    // sea and space.
    void advance(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            if (auto plane = std::dynamic_pointer_cast<vo::Player>(room->findFirst(vo::ObjectType::Player)))
                plane->setPosition(0.0f, -400.0f);
            stepOnce();
            const std::vector<std::weak_ptr<vo::Object>> list = room->getObjectsOfType(vo::ObjectType::Tutorial);
            for (const auto& entry : list)
                if (auto t = std::dynamic_pointer_cast<vo::Tutorial>(entry.lock()))
                    t->layoutTexts();
        }
    }

    // Steps with the keys held until the tutorial leaves its step; the number taken (bound + 1
    // when it stayed).
    int untilNextStep(const std::set<int>& keys, int bound = 400)
    {
        const int32_t from = tutorial->tutorialStep;
        held->keys = keys;
        for (int n = 1; n <= bound; ++n) {
            advance();
            if (tutorial->tutorialStep != from)
                return n;
        }
        return bound + 1;
    }

    // The launch as the submarine does it: the plane, then a coordinator aimed at it whose own
    // checks never come in these tests.
    std::shared_ptr<vo::Player> launchPlane()
    {
        auto plane = planePlease();
        enemytest::flyingFighter(app->fighterData);
        coordinator = room->create<vo::SpawnCoordinator>(0.0f, 0.0f);
        coordinator->useSettings(&noSpawns);
        coordinator->setTarget(plane);
        coordinator->setAlarm(0, 1 << 30);
        return plane;
    }

    // Puts the tutorial into a step as its own progress would.
    void enter(int32_t step)
    {
        tutorial->tutorialStep = step;
        tutorial->stepCounter = 0;
        tutorial->typingCounter = vo::Tutorial::kTypingDelay;
    }

    std::shared_ptr<vo::Fighter> firstFighter() const
    {
        return std::dynamic_pointer_cast<vo::Fighter>(room->findFirst(vo::ObjectType::Fighter));
    }

    // Takes the practice enemies out without a kill, so that nothing shoots the plane.
    void clearEnemies()
    {
        for (int type : {vo::ObjectType::Fighter, vo::ObjectType::Boat})
            for (const auto& entry : std::vector<std::weak_ptr<vo::Object>>(room->getObjectsOfType(type)))
                if (auto enemy = entry.lock())
                    enemy->destroy();
    }

    vo::SpawnSettings noSpawns;
    std::shared_ptr<vo::Tutorial> tutorial;
    std::shared_ptr<vo::SpawnCoordinator> coordinator;
};

TEST_F(TutorialTest, MakesSixCopiesOfTheInstructionOutlineThenFace)
{
    const auto& texts = tutorial->getTexts();
    for (size_t i = 0; i < texts.size(); ++i) {
        auto text = texts[i].lock();
        ASSERT_TRUE(text) << "copy " << i;
        EXPECT_EQ(text->getFontPath(), "gfx/fonts/fntmb.fnt") << "copy " << i;
        EXPECT_EQ(text->getAlignment(), 34) << "copy " << i << ": centred, on its bottom edge";
        EXPECT_EQ(text->getColor(), i == 5 ? 7 : 1) << "copy " << i;
        EXPECT_FLOAT_EQ(text->depth, i == 5 ? 0.5505f : 0.505f) << "copy " << i;
    }
    EXPECT_EQ(tutorial->stepTexts,
              (std::array<std::string, 6>{{"PRESS [UP] TO VROM", "USE THE ARROW KEYS TO TURN", "PRESS [X] TO FIRE",
                                           "LET GO OF [UP] TO STALL", "STOP FIRING TO REPAIR WHEN DAMAGED",
                                           "GOOD LUCK, VROMER"}}));

    // Its removal takes the copies with it.
    std::weak_ptr<vo::Text> copy = texts[5];
    tutorial->destroy();
    tutorial.reset();
    advance();
    ASSERT_FALSE(copy.expired());
    EXPECT_TRUE(copy.lock()->destroyed);
    advance();
    EXPECT_TRUE(copy.expired());
}

TEST_F(TutorialTest, TheInstructionTypesOutAfterTenStepsAtTheBottomOfTheView)
{
    // The view's top-left corner is (-300, -200) in a room without a camera; 400 high.
    const std::string launchText = "PRESS [UP] TO VROM";
    struct Row {
        int steps;         // updates so far
        size_t characters; // shown
    };
    const Row rows[] = {{1, 0}, {10, 0}, {11, 1}, {12, 2}, {20, 10}, {28, 18}, {60, 18}};
    int done = 0;
    for (const Row& row : rows) {
        advance(row.steps - done);
        done = row.steps;
        for (size_t i = 0; i < 6; ++i) {
            auto text = tutorial->getTexts()[i].lock();
            ASSERT_TRUE(text);
            EXPECT_EQ(text->getText(), launchText.substr(0, row.characters)) << "after " << row.steps << ", copy " << i;
        }
    }
    const float x[] = {300.0f, 301.0f, 299.0f, 301.0f, 299.0f, 300.0f};
    const float y[] = {-1.0f, 0.0f, 0.0f, 2.0f, 2.0f, 0.0f};
    for (size_t i = 0; i < 6; ++i) {
        const eng::Vector2f at = tutorial->getTexts()[i].lock()->getPosition();
        EXPECT_EQ(at, eng::Vector2f(-300.0f + x[i], 200.0f + y[i] - 170.0f)) << "launch step, copy " << i;
    }

    // A new step starts typing again, lifted only 32 above the bottom.
    launchPlane();
    advance();
    ASSERT_EQ(tutorial->tutorialStep, 1);
    EXPECT_EQ(tutorial->getTexts()[0].lock()->getText(), "");
    advance(11);
    for (size_t i = 0; i < 6; ++i) {
        auto text = tutorial->getTexts()[i].lock();
        EXPECT_EQ(text->getText(), "U") << "copy " << i;
        EXPECT_EQ(text->getPosition(), eng::Vector2f(-300.0f + x[i], 200.0f + y[i] - 32.0f)) << "copy " << i;
    }
}

TEST_F(TutorialTest, WalksThroughTheSixStepsHoldingTheDifficulty)
{
    // Step 0 waits for the plane, whatever is held.
    held->keys = {SDLK_LEFT, SDLK_RIGHT, SDLK_x};
    advance(200);
    EXPECT_EQ(tutorial->tutorialStep, 0);
    EXPECT_EQ(countOf(vo::ObjectType::Fighter), 0);

    // Launch: the next update moves on and sends a fighter and a boat at the plane.
    auto plane = launchPlane();
    const float maxHealth = plane->getMaxHealth();
    EXPECT_EQ(maxHealth, 100.0f);
    clearLog();
    held->keys = {};
    advance();
    EXPECT_EQ(tutorial->tutorialStep, 1);
    EXPECT_EQ(tutorial->stepCounter, 0);
    EXPECT_EQ(tutorial->typingCounter, -10);
    EXPECT_EQ(coordinator->difficulty, 30.0f);
    ASSERT_EQ(countOf(vo::ObjectType::Fighter), 1);
    ASSERT_EQ(countOf(vo::ObjectType::Boat), 1);
    EXPECT_EQ(firstFighter()->target.lock(), plane);
    auto boat = std::dynamic_pointer_cast<vo::Boat>(room->findFirst(vo::ObjectType::Boat));
    ASSERT_TRUE(boat);
    EXPECT_EQ(boat->target.lock(), plane);
    EXPECT_EQ(testenv::linesWith(capturedText(), "TUTORIAL"),
              "Verbose: TUTORIAL: Spawning vo::ObjectType::Fighter \n"
              "Verbose: TUTORIAL: Spawning vo::ObjectType::Boat \n");
    boat->destroy();
    boat.reset();

    // Step 1: both ways, done on the 121st step.
    held->keys = {SDLK_LEFT};
    advance(30);
    EXPECT_NE(tutorial->turnedLeft, tutorial->turnedRight) << "one way so far";
    EXPECT_EQ(untilNextStep({SDLK_RIGHT}), 91) << "more than 120 steps in the step";
    EXPECT_TRUE(tutorial->turnedLeft && tutorial->turnedRight);
    EXPECT_EQ(coordinator->difficulty, 30.0f);

    // Step 2: fire held once and a kill (the practice fighter shot down).
    held->keys = {SDLK_x, SDLK_LEFT};
    advance(5);
    EXPECT_TRUE(tutorial->fired);
    auto fighter = firstFighter();
    ASSERT_TRUE(fighter);
    fighter->health = 0.0f;
    fighter.reset();
    advance();
    EXPECT_EQ(vo::statistics->getBlock().prevNumKills, 1);
    EXPECT_EQ(countOf(vo::ObjectType::Fighter), 0);
    EXPECT_GT(coordinator->difficulty, 30.0f) << "the kill raised it";
    advance(2);
    EXPECT_EQ(coordinator->difficulty, 30.0f) << "held again at the next step";
    clearLog();
    EXPECT_EQ(untilNextStep({SDLK_LEFT}), 121 - 8);
    EXPECT_EQ(tutorial->stepCounter, 0);
    ASSERT_EQ(countOf(vo::ObjectType::Fighter), 1) << "one more practice fighter";
    EXPECT_EQ(firstFighter()->target.lock(), plane);
    EXPECT_EQ(testenv::linesWith(capturedText(), "TUTORIAL"), "Verbose: TUTORIAL: Spawning vo::ObjectType::Fighter \n");
    clearEnemies();

    // Step 3: thrust let go on four steps, and no thrust when the 150 steps are over.
    for (int i = 0; i < 4; ++i) {
        held->keys = {SDLK_UP, SDLK_LEFT};
        advance(3);
        held->keys = {SDLK_LEFT};
        advance(3);
    }
    EXPECT_EQ(tutorial->thrustReleases, 4);
    EXPECT_EQ(untilNextStep({SDLK_LEFT}), 151 - 24);
    EXPECT_EQ(coordinator->difficulty, 30.0f) << "set before the step changed";
    advance();
    EXPECT_EQ(coordinator->difficulty, 60.0f) << "the repair step lets more in";

    // Step 4: damaged, then back at full health without firing.
    plane->health = maxHealth - 10.0f;
    advance();
    EXPECT_EQ(tutorial->damaged, 1);
    EXPECT_EQ(untilNextStep({SDLK_LEFT}), 149) << "more than 150 steps in the step";
    EXPECT_GE(plane->health, maxHealth);
    EXPECT_EQ(coordinator->difficulty, 60.0f);

    // Step 5: the farewell ends the tutorial after 180 steps.
    EXPECT_EQ(tutorial->currentText(), "GOOD LUCK, VROMER");
    const std::array<std::weak_ptr<vo::Text>, 6> copies = tutorial->getTexts();
    tutorial.reset();
    advance();
    EXPECT_EQ(coordinator->difficulty, 30.0f);
    advance(179);
    EXPECT_EQ(room->count(vo::ObjectType::Tutorial), 1);
    EXPECT_EQ(vo::gameData->playTutorial(), 1);
    advance();
    EXPECT_EQ(room->count(vo::ObjectType::Tutorial), 0) << "gone on the 181st step";
    EXPECT_EQ(vo::gameData->playTutorial(), 0) << "the next flight has no tutorial";
    EXPECT_EQ(coordinator->difficulty, 120.0f);
    auto message = std::dynamic_pointer_cast<vo::MissionText>(room->findFirst(vo::ObjectType::MissionText));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->message, "TRAINING COMPLETE!");
    EXPECT_EQ(message->kind, 1);
    EXPECT_EQ(message->screenX, 35.0f + 12.0f);
    EXPECT_EQ(message->screenY, 61.0f);
    for (const auto& copy : copies)
        EXPECT_TRUE(copy.expired() || copy.lock()->destroyed) << "the instruction goes with it";
}

// Each step's own conditions, one at a time from the start of the step.
TEST_F(TutorialTest, TurningOneWayStaysInTheTurnStep)
{
    launchPlane();
    advance();
    clearEnemies();
    EXPECT_EQ(untilNextStep({SDLK_LEFT}, 300), 301) << "one way only";
    // Keys are sampled at the end of a step and read in the next.
    EXPECT_EQ(untilNextStep({SDLK_RIGHT}, 2), 2) << "the other way after 120 steps moves on at once";
}

TEST_F(TutorialTest, TheFireStepNeedsFireHeldOnceAndAKillInEitherOrder)
{
    launchPlane();
    advance();
    clearEnemies();
    enter(2);
    // A kill before any firing (a rammed enemy) ...
    auto fighter = std::dynamic_pointer_cast<vo::Fighter>(room->create<vo::Fighter>(0.0f, 0.0f));
    fighter->health = 0.0f;
    EXPECT_EQ(untilNextStep({}, 200), 201) << "no fire yet";
    EXPECT_EQ(vo::statistics->getBlock().prevNumKills, 1);
    // ... counts as soon as fire has been held once.
    EXPECT_EQ(untilNextStep({SDLK_x}, 2), 2);
    EXPECT_EQ(tutorial->tutorialStep, 3);

    // Fire without a kill stays.
    enter(2);
    clearEnemies();
    vo::statistics->editBlock().prevNumKills = 0;
    EXPECT_EQ(untilNextStep({SDLK_x}, 200), 201) << "no kill";
}

TEST_F(TutorialTest, TheStallStepCountsReleasesAndWaitsForNoThrust)
{
    launchPlane();
    advance();
    clearEnemies();
    enter(3);
    const auto release = [&] {
        held->keys = {SDLK_UP, SDLK_LEFT};
        advance(2);
        held->keys = {SDLK_LEFT};
        advance(2);
    };
    for (int i = 0; i < 3; ++i)
        release();
    EXPECT_EQ(tutorial->thrustReleases, 3);
    EXPECT_EQ(untilNextStep({SDLK_LEFT}, 200), 201) << "three releases are not enough";
    held->keys = {SDLK_UP, SDLK_LEFT};
    advance(2);
    EXPECT_EQ(untilNextStep({SDLK_UP, SDLK_LEFT}, 100), 101) << "thrust held";
    EXPECT_EQ(untilNextStep({SDLK_LEFT}, 3), 2) << "the release is counted on the step after the key went up";
    EXPECT_EQ(tutorial->thrustReleases, 4);
}

TEST_F(TutorialTest, TheRepairStepNeedsDamageThenFullHealthWithoutFiring)
{
    auto plane = launchPlane();
    advance();
    clearEnemies();
    enter(4);
    EXPECT_EQ(untilNextStep({SDLK_LEFT}, 300), 301) << "never damaged";
    EXPECT_EQ(tutorial->damaged, 0);

    // Damaged early in the step, healed, then firing past the 150 steps.
    enter(4);
    plane->health = plane->getMaxHealth() - 1.0f;
    held->keys = {SDLK_LEFT};
    advance();
    EXPECT_EQ(tutorial->damaged, 1);
    advance(5);
    ASSERT_GE(plane->health, plane->getMaxHealth()) << "healed";
    EXPECT_EQ(untilNextStep({SDLK_x, SDLK_LEFT}, 200), 201) << "firing";
    EXPECT_EQ(untilNextStep({SDLK_LEFT}, 3), 2) << "the fire key read at the end of the step";
    EXPECT_EQ(tutorial->tutorialStep, 5);
}

TEST_F(TutorialTest, WithoutPlaneOrCoordinatorOnlyTheFarewellMovesOn)
{
    // No plane: step 0 waits, and the repair step has nothing to read.
    for (int32_t step : {0, 4}) {
        enter(step);
        tutorial->damaged = 1;
        EXPECT_EQ(untilNextStep({SDLK_LEFT}, 200), 201) << "step " << step;
    }
    enter(5);
    advance(180);
    EXPECT_EQ(countOf(vo::ObjectType::Tutorial), 1);
    advance();
    EXPECT_EQ(countOf(vo::ObjectType::Tutorial), 0);
    EXPECT_EQ(vo::gameData->playTutorial(), 0);
    EXPECT_EQ(countOf(vo::ObjectType::MissionText), 1);
}

} // namespace
