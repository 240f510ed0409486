// The plane's flight step by held input and through its fields: boost states, the regime at
// the sea and space levels, the nose under water, the speed clamp, turning, healing and death.
#include <cmath>
#include <vector>

#include "PlayerFixture.h"
#include "game/enemies/Enemy.h"
#include "game/framework/Sound.h"
#include "game/hud/BecomeGameOver.h"
#include "game/player/NukeExplosion.h"
#include "game/world/FxExplosion.h"

namespace {

using playertest::PlayerTest;

// A table row for the boost transition: the thrust samples fed in order and the state expected
// after each one.
struct BoostRow {
    const char* name;
    std::vector<bool> thrust;
    std::vector<int> states;
};

// Traces the pure transition function from the rows: from 0, thrust gives 1; 1 moves to 2 whether
// or not thrust is held; 2 stays 2 under thrust and goes to 3 on release; 3 goes to 0 without
// thrust and back to 2 with it; 0 stays 0 without thrust.
TEST(BoostState, MovesOneStepPerSampleInBothDirections)
{
    const std::vector<BoostRow> rows = {
        {"hold from idle", {true, true, true}, {1, 2, 2}},
        {"release", {true, true, false, false}, {1, 2, 3, 0}},
        {"tap", {true, false, false}, {1, 2, 3}},
        {"press again in the end step", {true, true, false, true}, {1, 2, 3, 2}},
        {"idle stays", {false, false}, {0, 0}},
    };
    for (const BoostRow& row : rows) {
        int state = 0;
        for (size_t i = 0; i < row.thrust.size(); ++i) {
            state = vo::Player::nextBoostState(state, row.thrust[i]);
            EXPECT_EQ(row.states[i], state) << row.name << " at sample " << i;
        }
    }
}

// A fresh launch puts the plane at (0, -10) moving up at 12 with health 100 and plays the launch
// sound; the shown health ring's x equals the health after the first step.
TEST_F(PlayerTest, StartsAboveTheSeaFlyingUpWithFullHealth)
{
    auto plane = launch();
    EXPECT_FLOAT_EQ(100.0f, plane->health);
    EXPECT_EQ(eng::Vector2f(0.0f, -10.0f), plane->getPosition());
    EXPECT_EQ(eng::Vector2f(0.0f, -12.0f), plane->getVelocity());
    EXPECT_EQ(1u, sounds->playCounts[vo::Sound::Launch]) << "launch sound";
    stepOnce();
    EXPECT_FLOAT_EQ(100.0f, plane->healthRadius.x()) << "shown health from the first step";
}

// Holding up for three steps gives states 1, 2, 2; after the keys are cleared the first step still
// reports 2 and only the next two reach 3 and then 0.
TEST_F(PlayerTest, HeldUpBoostsWithOneStartSoundAndReleasePassesTheEndState)
{
    auto plane = launch();
    hold({SDLK_UP});
    std::vector<int> states;
    for (int i = 0; i < 3; ++i) {
        stepOnce();
        states.push_back(plane->boostState);
    }
    // The release is sampled at the end of the step, so the plane sees it one step later.
    held->keys.clear();
    for (int i = 0; i < 3; ++i) {
        stepOnce();
        states.push_back(plane->boostState);
    }
    EXPECT_EQ((std::vector<int>{1, 2, 2, 2, 3, 0}), states);
    // Each of the boost start and boost end sounds plays once, however many steps the key is held.
    EXPECT_EQ(1u, sounds->playCounts[vo::Sound::Boost]) << "boost start sound";
    EXPECT_EQ(1u, sounds->playCounts[vo::Sound::Unboost]) << "boost end sound";
}

// Each row places a plane with a given engine at a given height and health and records the health
// and the drip and poof counters expected after one flight step.
struct RegimeRow {
    const char* name;
    const char* engine;
    float y;
    float health;      // before the step
    float healthAfter; // after the flight step (no healing: fire not ready)
    // The drip counter starts at 40 under water and the poof counter at 30 in space; a 0 means the
    // regime did not start it.
    int drip;
    int poof;
};

// The regime comes from the position before the step: y = 0 is still air and any larger y is
// water; y = -1300 is still air and anything above it is space. Worked rows: water costs 2 (80 to
// 78) or 3 below a third (30 to 27); space costs 4 (80 to 76) or 5 below a third (20 to 15); the
// dry engine takes no water damage but still drips and still takes space damage.
TEST_F(PlayerTest, RegimeByPositionAtTheStartOfTheStep)
{
    // maxhealth 100; water 2 (3 below a third), space 4 (5 below a third).
    const std::vector<RegimeRow> rows = {
        {"exactly on the sea line is air", "original", 0.0f, 80.0f, 80.0f, 0, 0},
        {"just under water", "original", 0.01f, 80.0f, 78.0f, 40, 0},
        {"under water, low health", "original", 50.0f, 30.0f, 27.0f, 40, 0},
        {"waterproof engine", "dry", 50.0f, 80.0f, 80.0f, 40, 0},
        {"exactly at the space level is air", "original", -1300.0f, 80.0f, 80.0f, 0, 0},
        {"in space", "original", -1300.5f, 80.0f, 76.0f, 0, 30},
        {"in space, low health, waterproof", "dry", -1400.0f, 20.0f, 15.0f, 0, 30},
    };
    for (const RegimeRow& row : rows) {
        // Each row launches its own plane and destroys it with an update at the end, so no state
        // carries into the next row.
        auto plane = launch();
        plane->engineName = row.engine;
        plane->setPosition(10.0f, row.y);
        plane->velocity = eng::Vector2f(5.0f, 0.0f);
        plane->setDirection(1.0f, 0.0f);
        plane->health = row.health;
        // Turning off fire readiness stops healing in this step, so the health change is only the
        // regime's damage.
        plane->fireReady = false;
        plane->fly();
        EXPECT_FLOAT_EQ(row.healthAfter, plane->health) << row.name;
        // The counters are read after the trail step lowered them once.
        EXPECT_EQ(row.drip ? row.drip - 1 : 0, plane->dripCounter) << row.name;
        EXPECT_EQ(row.poof ? row.poof - 1 : 0, plane->poofCounter) << row.name;
        plane->destroy();
        room->update();
    }
}

// Under water with zero speed, the nose turns 5 degrees a step toward 270 (straight up, as y grows
// downward), the shorter way round: 45 goes to 40 and 300 to 295, the half-turn case 90 goes to
// 95, and 270 inside the 260 to 280 band stays put; the push is set to 0.5.
TEST_F(PlayerTest, UnderWaterThePushGrowsAndTheNoseTurnsUp)
{
    struct Row {
        float angle;
        float expected;
    };
    // w = 5 degrees; dead band 260..280.
    for (const Row row : {Row{90.0f, 95.0f}, Row{270.0f, 270.0f}, Row{300.0f, 295.0f}, Row{45.0f, 40.0f}}) {
        auto plane = launch();
        plane->engineName = "dry";
        plane->setPosition(0.0f, 40.0f);
        const float a = row.angle / vo::kDegreesPerRadian;
        plane->setDirection(std::cos(a), std::sin(a));
        plane->velocity = eng::Vector2f(0.0f, 0.0f);
        plane->fly();
        // atan2 returns angles in (-180, 180], so negative results are moved into [0, 360) to
        // compare with the row.
        float got = std::atan2(plane->getDirection().y(), plane->getDirection().x()) * vo::kDegreesPerRadian;
        if (got < 0.0f)
            got += 360.0f;
        EXPECT_NEAR(row.expected, got, 0.01f) << "from " << row.angle;
        EXPECT_FLOAT_EQ(0.5f, plane->environmentPush);
        plane->destroy();
        room->update();
    }
}

// Speed is first clamped to the engine's range (1 rises to 2, 20 falls to 12); for the heavy
// engine gravity then adds 0.5 downward, giving (12, 0.5), and friction removes 0.1 from that
// speed: the norm 12.0104 drops to 11.9104, which is about (11.900, 0.496).
TEST_F(PlayerTest, SpeedIsClampedBeforeGravityAndFriction)
{
    struct Row {
        const char* engine;
        float speed;
        eng::Vector2f expected; // velocity after the step, flying right
    };
    const std::vector<Row> rows = {
        {"original", 1.0f, {2.0f, 0.0f}},      // raised to minimumspeed 2
        {"original", 20.0f, {12.0f, 0.0f}},    // cut to maximumspeed 12
        {"heavy", 20.0f, {11.9f, 0.5f}},       // cut, then gravity 0.5 and friction 0.1
    };
    for (const Row& row : rows) {
        auto plane = launch();
        plane->engineName = row.engine;
        plane->setPosition(0.0f, -500.0f);
        plane->setDirection(1.0f, 0.0f);
        plane->velocity = eng::Vector2f(row.speed, 0.0f);
        plane->fly();
        const eng::Vector2f v = plane->getVelocity();
        if (std::string(row.engine) == "heavy") {
            // gravity first, then the speed lowered by the friction along the new velocity
            const eng::Vector2f g(12.0f, 0.5f);
            const eng::Vector2f expect = g.normalized() * (g.norm() - 0.1f);
            EXPECT_NEAR(expect.x(), v.x(), 1e-4f) << row.engine;
            EXPECT_NEAR(expect.y(), v.y(), 1e-4f) << row.engine;
        } else {
            EXPECT_NEAR(row.expected.x(), v.x(), 1e-4f) << row.engine << " " << row.speed;
            EXPECT_NEAR(row.expected.y(), v.y(), 1e-4f) << row.engine << " " << row.speed;
        }
        plane->destroy();
        room->update();
    }
}

// Starting from heading 0, the heading after one step is the change itself: turn input 1 gives -4
// degrees and -1 gives +4; with thrust and boost state 2 the rate is 6; a laser with fire held
// cuts it to a third, 2 degrees.
TEST_F(PlayerTest, TurnRateByInputBoostAndLaserBrake)
{
    struct Row {
        const char* name;
        const char* weapon;
        float turn;
        float thrust;
        int boostState;
        bool fire;
        float degrees; // heading change
    };
    const std::vector<Row> rows = {
        {"left turns counter-clockwise", "original", 1.0f, 0.0f, 0, false, -4.0f},
        {"right turns clockwise", "original", -1.0f, 0.0f, 0, false, 4.0f},
        {"thrust uses the boost rate", "original", 1.0f, -1.0f, 2, false, -6.0f},
        {"laser held brakes to a third", "laser", 1.0f, -1.0f, 2, true, -2.0f},
        {"laser not held", "laser", 1.0f, -1.0f, 2, false, -6.0f},
    };
    for (const Row& row : rows) {
        auto plane = launch();
        plane->weaponName = row.weapon;
        plane->setPosition(0.0f, -500.0f);
        plane->setDirection(1.0f, 0.0f);
        plane->velocity = eng::Vector2f(5.0f, 0.0f);
        plane->turnInput = row.turn;
        plane->thrustInput = row.thrust;
        plane->boostState = row.boostState;
        plane->fireHeld = row.fire;
        plane->fly();
        const float got = std::atan2(plane->getDirection().y(), plane->getDirection().x()) * vo::kDegreesPerRadian;
        EXPECT_NEAR(row.degrees, got, 1e-3f) << row.name;
        plane->destroy();
        room->update();
    }
}

// Healing adds 0.5 while the health is below 100, so 99.75 becomes 100.25, past the maximum by
// less than one step; reaching the maximum plays the healed sound and not the heal sound, and the
// next step adds nothing.
TEST_F(PlayerTest, HealingStopsPastTheMaximumWithTheRing)
{
    auto plane = launch();
    plane->setPosition(0.0f, -500.0f);
    plane->health = 99.75f; // healingspd 0.5
    plane->fireReady = true;
    plane->fly();
    EXPECT_FLOAT_EQ(100.25f, plane->health) << "may pass the maximum by less than one healing step";
    EXPECT_EQ(1u, sounds->playCounts[vo::Sound::Healed]);
    EXPECT_EQ(0u, sounds->playCounts[vo::Sound::Heal]);
    plane->fly();
    EXPECT_FLOAT_EQ(100.25f, plane->health) << "no healing above the maximum";
}

// At health 0 the plane dies in its step without healing first, leaving one game-over object, five
// explosions and a hit-stop of 9, and the room's object count stays the same through the next nine
// steps.
TEST_F(PlayerTest, HealthZeroDiesIntoOneGameOverAndTheHitStop)
{
    auto plane = launch();
    plane->health = 0.0f;
    plane->fireReady = true;
    stepOnce();
    EXPECT_TRUE(plane->destroyed);
    EXPECT_FLOAT_EQ(0.0f, plane->health) << "no healing in the death step";
    EXPECT_EQ(1, countOf(vo::ObjectType::BecomeGameOver));
    EXPECT_EQ(0, countOf(vo::ObjectType::Player));
    EXPECT_EQ(0, countOf(vo::ObjectType::NukeExplosion));
    EXPECT_EQ(5, countOf(vo::ObjectType::FxExplosion)) << "the big explosion and four small ones";
    EXPECT_EQ(9, vo::hitStopFrames) << "10 raised, one step lowered in the same step";
    EXPECT_EQ(1u, sounds->playCounts[vo::Sound::PlayerDie]);
    const int before = static_cast<int>(room->size());
    for (int i = 0; i < 9; ++i)
        stepOnce();
    EXPECT_EQ(0, vo::hitStopFrames);
    EXPECT_EQ(before, static_cast<int>(room->size())) << "the room stays frozen for the hit-stop";
    EXPECT_EQ(1, countOf(vo::ObjectType::BecomeGameOver));
}

// With body 1 the plane carries the nuke body, and a negative health is enough to die: its death
// leaves a nuke object, four explosions and a hit-stop of 19.
TEST_F(PlayerTest, TheNukeBodyDiesIntoTheNuke)
{
    auto plane = launch(1, 0, 0);
    ASSERT_EQ("nuke", plane->getBodyData().name);
    plane->health = -3.0f;
    stepOnce();
    EXPECT_EQ(1, countOf(vo::ObjectType::NukeExplosion));
    EXPECT_EQ(4, countOf(vo::ObjectType::FxExplosion));
    EXPECT_EQ(19, vo::hitStopFrames);
}

TEST_F(PlayerTest, SeededFlightsRepeat)
{
    // Each run reseeds the shared random source with 77, launches the same plane and holds the
    // same keys, so two runs must record identical positions and health over 120 steps.
    auto fly = [this]() {
        vo::random = std::make_shared<eng::Random>(77);
        auto plane = launch(0, 2, 0);
        plane->health = 40.0f;
        hold({SDLK_UP, SDLK_LEFT});
        std::vector<float> trace;
        for (int i = 0; i < 120; ++i) {
            // At step 60 the input switches to right alone, so the trace also covers a change of
            // held keys.
            if (i == 60)
                held->keys = {SDLK_RIGHT};
            stepOnce();
            trace.push_back(plane->getPosition().x());
            trace.push_back(plane->getPosition().y());
            trace.push_back(plane->health);
        }
        // The room is emptied and the global hit-stop counter reset, so the second run starts from
        // the same state as the first.
        room->beginClear();
        room->destroyAll();
        room->update();
        vo::hitStopFrames = 0;
        return trace;
    };
    const std::vector<float> first = fly();
    const std::vector<float> second = fly();
    EXPECT_EQ(first, second);
}

} // namespace

namespace {

using playertest::PlayerTest;

class Target : public vo::Enemy {
public:
    Target() : Enemy(vo::ObjectType::Fighter) {}
};

// Ramming deals the damage value stored by the previous contact: the first contact deals 0, then
// stores speed 10 times 2 = 20, halves the plane's speed to 5 and costs the plane 5 times 1 = 5;
// the second contact deals the 20, taking the enemy from 100 to 80.
TEST_F(PlayerTest, RammingDealsTheDamageOfTheContactBefore)
{
    auto plane = launch();
    // A camera is created because a contact shakes it, set here to 3.
    vo::gameCamera = room->create<vo::CameraBehaviour>(eng::Vector2f(0.0f, 0.0f));
    auto enemy = room->create<Target>(eng::Vector2f(0.0f, 0.0f));
    enemy->health = 100.0f;
    plane->velocity = eng::Vector2f(10.0f, 0.0f);
    plane->onCollision(enemy, eng::Hash(""), eng::Hash(""));
    EXPECT_FLOAT_EQ(100.0f, enemy->health) << "the first contact deals the 0 of construction";
    EXPECT_FLOAT_EQ(20.0f, plane->damage) << "speed 10 x impactdealdmgmult 2";
    EXPECT_FLOAT_EQ(5.0f, plane->getSpeed()) << "impactspeedmult 0.5";
    EXPECT_FLOAT_EQ(95.0f, plane->health) << "new speed 5 x impactrecvdmgmult 1";
    EXPECT_EQ(2, vo::hitStopFrames);
    EXPECT_FLOAT_EQ(3.0f, vo::gameCamera->shake);
    EXPECT_EQ(1u, sounds->playCounts[vo::Sound::PlayerHit]);
    plane->onCollision(enemy, eng::Hash(""), eng::Hash(""));
    EXPECT_FLOAT_EQ(80.0f, enemy->health);
    enemy->health = 0.0f;
    plane->onCollision(enemy, eng::Hash(""), eng::Hash(""));
    // Each ram adds 2 hit-stop frames; the counter stays at 4 after the third contact, so a dead
    // enemy gives no ram.
    EXPECT_EQ(4, vo::hitStopFrames) << "a dead enemy is not rammed";
}

// After the health drops to 70, the shown ring radius holds 70 for five steps, then shows 100
// again.
TEST_F(PlayerTest, HealthPulseShowsTheTrueHealthForFiveStepsAfterAHit)
{
    auto plane = launch();
    plane->fireReady = false;
    stepOnce();
    plane->health = 70.0f;
    std::vector<float> shown;
    for (int i = 0; i < 7; ++i) {
        plane->fireReady = false;
        stepOnce();
        shown.push_back(plane->healthRadius.x());
    }
    EXPECT_EQ((std::vector<float>{70.0f, 70.0f, 70.0f, 70.0f, 70.0f, 100.0f, 100.0f}), shown);
}

} // namespace
