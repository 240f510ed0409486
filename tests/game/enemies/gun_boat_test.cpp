// The gun turret and its carriers' timing in a bare room: the turn toward a direction, the
// gun's aim with its angle limit and its rest after a shot, where a shot starts, the shell's
// hit, the boat's salvos and their pauses, its wrap, and the wrecks' lifetimes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EnemyFixture.h"
#include "game/enemies/ArtilleryBullet.h"
#include "game/enemies/ArtilleryGun.h"
#include "game/enemies/Boat.h"
#include "game/enemies/BoatSink.h"
#include "game/enemies/JetCrash.h"
#include "game/enemies/TurnTowards.h"
#include "game/framework/Sound.h"

namespace {

namespace T = vo::ObjectType;

// Gives a vector's angle in degrees from the +x axis by atan2. With y growing downward, a vector
// straight up such as (0, -1) reads -90 and a downward one reads positive.
float gunDegreesOf(const eng::Vector2f& v)
{
    return std::atan2(v.y(), v.x()) * vo::kDegreesPerRadian;
}

TEST(TurnTowards, TurnsTheShorterWayByAtMostTheStep)
{
    // Each case turns `from` toward `to` by at most `maxStep` degrees. For example, (0, -1) at -90
    // turning toward (-1, 0.01) at about 179.4 takes the short way, with the angle decreasing past
    // -90, so a step of 5 gives -95. (1, 0.05) at about 2.86 degrees lies within a step of 10 and
    // is reached exactly.
    struct Case {
        eng::Vector2f from, to;
        float maxStep;
        float expected; // degrees
    } cases[] = {
        {{1, 0}, {0, -1}, 5, -5},           {{1, 0}, {0, 1}, 5, 5},
        {{1, 0}, {-1, -0.001f}, 10, -10},   {{1, 0}, {-1, 0.001f}, 10, 10},
        {{1, 0}, {1, 0.05f}, 10, 2.8624f},  {{2, 0}, {0, -7}, 0, 0},
        {{0, -1}, {-1, 0.01f}, 5, -95},
        // Across the half turn the unwrapped difference is near 360, so the full step is taken
        // even past the target; the next turn comes back onto it.
        {{-1, 0.01f}, {-1, -0.01f}, 4, -176.5730f},
        {{0, 0}, {0, -1}, 30, -30},
    };
    for (const Case& c : cases) {
        const eng::Vector2f turned = vo::turnTowards(c.from, c.to, c.maxStep);
        // A zero step still returns a unit vector, as (2, 0) with step 0 shows. A zero `from`
        // turns as if from angle 0, giving -30 with a step of 30.
        EXPECT_NEAR(turned.norm(), 1.0f, 1e-6f);
        float got = gunDegreesOf(turned);
        EXPECT_NEAR(got, c.expected, 2e-3f) << "from (" << c.from.x() << ", " << c.from.y() << ") toward (" << c.to.x()
                                            << ", " << c.to.y() << ") by " << c.maxStep;
    }
}

class GunTest : public enemytest::EnemyTest {
protected:
    // Builds a gun through the room and checks it is parked far off until moved. It then
    // configures the gun to track its target with shots of the given kind at speed 10, a turn of
    // `rate` degrees per step and a 90 degree limit. Only after that is the gun placed at `at`.
    // `whenReady` sets trackWhenReady.
    std::shared_ptr<vo::ArtilleryGun> gun(eng::Vector2f at, float rate, bool whenReady = false, int kind = 17)
    {
        auto made = room->create<vo::ArtilleryGun>(eng::Vector2f(0.0f, 0.0f));
        EXPECT_EQ(made->getPosition(), eng::Vector2f(100000.0f, 10000.0f)) << "parked until its carrier moves it";
        vo::ArtilleryData data;
        data.projectileType = kind;
        data.trackTarget = true;
        data.trackWhenReady = whenReady;
        data.bulletspeed = 10.0f;
        data.gunrotationspeed = rate;
        data.angleLimit = 90.0f;
        made->configure(data, "boat_gun", 1, 2, false);
        made->setPosition(at.x(), at.y());
        return made;
    }
};

// The gun starts along (1, 0), at 0 degrees, and the target straight above is at -90. At 5 degrees
// per step it reaches -90 on the 18th step and then holds there.
TEST_F(GunTest, AGunTurnsAtItsRateTowardItsTarget)
{
    auto aim = marker(eng::Vector2f(0.0f, -1000.0f));
    auto turret = gun(eng::Vector2f(0.0f, -100.0f), 5.0f);
    turret->setTarget(aim);
    std::vector<float> angles;
    for (int i = 0; i < 19; ++i) {
        turret->step();
        angles.push_back(gunDegreesOf(turret->getDirection()));
    }
    EXPECT_NEAR(angles[0], -5.0f, 1e-4f);
    EXPECT_NEAR(angles[1], -10.0f, 1e-4f);
    EXPECT_NEAR(angles[16], -85.0f, 1e-3f);
    EXPECT_NEAR(angles[17], -90.0f, 1e-3f) << "after 18 steps";
    EXPECT_NEAR(angles[18], -90.0f, 1e-3f);
}

// From (0, -10) the target lies down and to the left, at about 145 degrees. The shorter turn
// toward it would go below the horizon, which the 90 degree limit forbids. The gun ends exactly at
// its start, (1, 0).
TEST_F(GunTest, ALimitedGunNeverPointsBelowTheHorizon)
{
    auto aim = marker(eng::Vector2f(-300.0f, 200.0f)); // below, behind
    auto turret = gun(eng::Vector2f(0.0f, -10.0f), 5.0f);
    turret->setTarget(aim);
    for (int i = 0; i < 40; ++i) {
        turret->step();
        EXPECT_LE(turret->getDirection().y(), 0.0f) << "step " << i;
    }
    EXPECT_EQ(turret->getDirection(), eng::Vector2f(1.0f, 0.0f));
}

// With trackWhenReady set, firing leaves recoilFrame at 2. The gun holds still for two steps while
// that runs down and makes its 5 degree turn only on the third.
TEST_F(GunTest, AGunReadyOnlyWhenEnabledRestsWhileItsRecoilRunsDown)
{
    auto aim = marker(eng::Vector2f(0.0f, -1000.0f));
    auto turret = gun(eng::Vector2f(0.0f, -100.0f), 5.0f, true);
    turret->setTarget(aim);
    turret->fire();
    EXPECT_EQ(turret->recoilFrame, 2) << "the last of the sprite's three frames";
    std::vector<float> angles;
    for (int i = 0; i < 3; ++i) {
        turret->step();
        angles.push_back(gunDegreesOf(turret->getDirection()));
    }
    EXPECT_NEAR(angles[0], 0.0f, 1e-4f);
    EXPECT_NEAR(angles[1], 0.0f, 1e-4f);
    EXPECT_NEAR(angles[2], -5.0f, 1e-4f);
    turret->setEnabled(false);
    turret->step();
    EXPECT_NEAR(gunDegreesOf(turret->getDirection()), -5.0f, 1e-4f) << "disabled: no turn";
}

TEST_F(GunTest, AShotStartsBeyondTheMuzzleAlongTheBarrel)
{
    // For both kinds the single shot moves at the bullet speed of 10 along the barrel. The barrel
    // points along 0 degrees, so the shot's angle stays within the spread and its start lies 26
    // units out on the same line.
    for (int kind : {T::ArtilleryBullet, T::EBullet}) {
        auto turret = gun(eng::Vector2f(0.0f, -100.0f), 5.0f, false, kind);
        turret->fire();
        std::vector<std::shared_ptr<vo::Object>> shots;
        for (const auto& entry : room->getObjectsOfType(kind))
            shots.push_back(entry.lock());
        ASSERT_EQ(shots.size(), 1u) << kind;
        const eng::Vector2f v = shots[0]->getVelocity();
        const eng::Vector2f offset = shots[0]->getPosition() - turret->getPosition();
        EXPECT_NEAR(v.norm(), 10.0f, 1e-4f);
        EXPECT_NEAR(offset.norm(), 26.0f, 1e-4f) << "one step of 10, then 16 more";
        EXPECT_NEAR(gunDegreesOf(offset), gunDegreesOf(v), 1e-3f);
        EXPECT_LE(std::fabs(gunDegreesOf(v)), 3.0f) << "spread of at most 3 degrees";
    }
    // Across the two passes each kind played its own sound once.
    EXPECT_EQ(sounds->playCounts[vo::Sound::EnemyBullet2], 1) << "the shell's sound";
    EXPECT_EQ(sounds->playCounts[vo::Sound::EnemyBullet], 1) << "the enemy bullet's sound";

    // The log is cleared so that only the unknown kind's line is counted. The ArtilleryBullet
    // count of 1 is the shell left from the first pass, so kind 33 added none.
    clearLog();
    auto odd = gun(eng::Vector2f(0.0f, -100.0f), 5.0f, false, 33);
    odd->fire();
    EXPECT_EQ(room->count(T::ArtilleryBullet), 1);
    EXPECT_EQ(countLines("Error: ArtilleryGun: unknown shell kind 33; nothing fired"), 1) << capturedText();
}

TEST_F(GunTest, AShellHitsThePlaneOnlyWithinItsDistance)
{
    // A shell 10.7 units off the plane hits and one at 11.0 does not, so the hit distance lies
    // between them. A hit costs 5 health, sets 4 hit-stop frames and destroys the shell; a miss
    // changes none of these.
    auto plane = planePlease();
    const float full = plane->health;
    for (const auto& [offset, hits] : {std::pair{10.7f, true}, std::pair{11.0f, false}}) {
        // Health and hit-stop are reset for each case so the second case is not affected by the
        // first's hit.
        plane->health = full;
        vo::hitStopFrames = 0;
        auto shell = room->create<vo::ArtilleryBullet>(plane->getPosition() + eng::Vector2f(offset, 0.0f));
        shell->onCollision(plane, eng::Hash(""), eng::Hash(""));
        EXPECT_EQ(plane->health, hits ? full - 5.0f : full) << offset;
        EXPECT_EQ(vo::hitStopFrames, hits ? 4 : 0) << offset;
        EXPECT_EQ(shell->destroyed, hits) << offset;
    }
}

TEST_F(GunTest, AShellFadesAfterItsLife)
{
    auto shell = room->create<vo::ArtilleryBullet>(eng::Vector2f(0.0f, -600.0f));
    std::weak_ptr<vo::ArtilleryBullet> watch = shell;
    // The local pointer is released so that only the room keeps the shell. The weak pointer then
    // expires when the room drops it, after 151 steps here, leaving one ebullet_fade particle. The
    // cap of 200 ends the loop if it never does.
    shell.reset();
    int steps = 0;
    while (!watch.expired() && steps < 200) {
        stepOnce();
        ++steps;
    }
    EXPECT_EQ(steps, 151);
    EXPECT_EQ(particlesNamed("ebullet_fade"), 1);
}

class BoatTest : public enemytest::EnemyTest {
protected:
    std::shared_ptr<vo::Boat> boat(std::shared_ptr<vo::Object> aim)
    {
        // Boats are made at the origin, which their own placement overrides, as the wrap test's
        // start ranges show, and are then aimed.
        auto made = room->create<vo::Boat>(eng::Vector2f(0.0f, 0.0f));
        made->setTarget(aim);
        return made;
    }
};

TEST_F(BoatTest, SalvosComeAtTheEndOfEachPauseThatGrowsWithTheBoats)
{
    // The three boats are made in the same step with the same target, so their shots line up.
    // Every step where the first boat's shotsLeft drops plays exactly three EnemyBullet sounds,
    // and every other step plays none.
    auto aim = marker(eng::Vector2f(0.0f, -400.0f));
    auto first = boat(aim);
    boat(aim);
    boat(aim);
    // Shot alarms, seen as the salvo's count going down; the pause starts when it refills.
    std::vector<int> shots, refills;
    int last = first->shotsLeft;
    for (int step = 1; step <= 500; ++step) {
        const int bulletsBefore = sounds->playCounts[vo::Sound::EnemyBullet];
        stepOnce();
        const int bullets = sounds->playCounts[vo::Sound::EnemyBullet] - bulletsBefore;
        // Each salvo is three shots 10 steps apart (101, 111, 121). shotsLeft refills 10 steps
        // after the last shot, at 131, and the next salvo starts 160 steps later at 291. It
        // refills again at 321 and fires again at 481.
        if (first->shotsLeft < last) {
            shots.push_back(step);
            EXPECT_EQ(bullets, 3) << "one enemy bullet from each boat's gun at step " << step;
        } else {
            EXPECT_EQ(bullets, 0) << "step " << step;
        }
        if (first->shotsLeft > last)
            refills.push_back(step);
        last = first->shotsLeft;
    }
    // 100 + 3 boats x 20 = 160 between salvos.
    EXPECT_EQ(shots, (std::vector<int>{101, 111, 121, 291, 301, 311, 481, 491})) << "shot steps";
    EXPECT_EQ(refills, (std::vector<int>{131, 321})) << "pause starts";
}

TEST_F(BoatTest, ABoatWhoseTargetIsGoneNeverFiresAgain)
{
    // The first shot at step 101 leaves 2. Once the target is destroyed, one step removes it from
    // the room and dropping the local pointer leaves nothing holding it. Over the 200 steps that
    // follow, shotsLeft drops only once more, to 1.
    auto aim = marker(eng::Vector2f(0.0f, -400.0f));
    auto carrier = boat(aim);
    steps(101); // the first shot
    ASSERT_EQ(carrier->shotsLeft, 2);
    aim->destroy();
    stepOnce();
    aim.reset();
    steps(200);
    EXPECT_EQ(carrier->shotsLeft, 1) << "the next shot alarm counts down and is not set again";
}

TEST_F(BoatTest, ABoatStartingFarLeftWrapsToTheRightInItsFirstStep)
{
    // Thirty boats cover the random start side, taking a 600-wide view. Each starts at y 0 and x
    // either 1000 to 2000 left of the view's left edge or 100 to 1100 beyond its right edge. From
    // 1500 left of the edge, one step puts a boat 1000 to 1150 past the right edge. From 1300 past
    // the right edge, it lands 1000 to 1150 left of the left edge.
    auto aim = marker(eng::Vector2f(0.0f, -400.0f));
    const float left = room->getViewOrigin().x();
    const float width = 600.0f;
    for (int i = 0; i < 30; ++i) {
        auto carrier = boat(aim);
        const float start = carrier->getPosition().x();
        EXPECT_EQ(carrier->getPosition().y(), 0.0f);
        EXPECT_TRUE((start >= left - 2000.0f && start <= left - 1000.0f) ||
                    (start >= left + width + 100.0f && start <= left + width + 1100.0f))
            << start;
        carrier->setPosition(left - 1500.0f, 0.0f);
        carrier->step();
        EXPECT_GE(carrier->getPosition().x(), left + width + 1000.0f);
        EXPECT_LE(carrier->getPosition().x(), left + width + 1150.0f);
        carrier->setPosition(left + width + 1300.0f, 0.0f);
        carrier->step();
        EXPECT_LE(carrier->getPosition().x(), left - 1000.0f);
        EXPECT_GE(carrier->getPosition().x(), left - 1150.0f);
        // Each boat is destroyed so the thirty do not pile up in the room.
        carrier->destroy();
    }
}

TEST_F(BoatTest, ASunkBoatLeavesAWreckForAHundredAndTwentyEightSteps)
{
    // Zero health sinks the boat on the next step. Its gun is held through a lock first, so its
    // destruction can still be checked once the boat is gone. The local boat pointer is dropped so
    // the room alone decides when the boat goes.
    auto aim = marker(eng::Vector2f(0.0f, -400.0f));
    auto carrier = boat(aim);
    carrier->health = 0.0f;
    auto turret = carrier->gun.lock();
    carrier.reset();
    stepOnce();
    EXPECT_EQ(room->count(T::Boat), 0);
    ASSERT_TRUE(turret);
    EXPECT_TRUE(turret->destroyed) << "the gun goes with its boat";
    EXPECT_EQ(sounds->playCounts[vo::Sound::BoatDie], 1);
    std::shared_ptr<vo::BoatSink> wreck = first<vo::BoatSink>(T::Generic);
    ASSERT_TRUE(wreck);
    std::weak_ptr<vo::BoatSink> watch = wreck;
    const float top = wreck->getPosition().y();
    wreck.reset();
    int steps = 0;
    float sunk = 0.0f;
    // The depth is read before each step, so the last reading follows 128 steps of the wreck's
    // life. 128 times half a unit gives 64, and the weak pointer expires on the 129th step.
    while (!watch.expired() && steps < 200) {
        sunk = watch.lock()->getPosition().y() - top;
        stepOnce();
        ++steps;
    }
    EXPECT_EQ(steps, 129);
    EXPECT_NEAR(sunk, 64.0f, 1e-3f) << "half a unit per step";
}

TEST_F(BoatTest, AJetWreckSkipsOffTheWaterUnlessItEntersSteeply)
{
    // Each wreck starts at (0, 5) with its heading and velocity set alike and alarm 0 preset. A
    // heading of (0.8, 0.6) is steep enough to sink it at once. A heading of (0.9, 0.1) bounces it
    // up, with alarm 0 cut from 200 to 160 or raised from 8 to 18.
    struct Case {
        eng::Vector2f heading;
        int alarmBefore;
        bool sinks;
        int alarmAfter;
    } cases[] = {
        {{0.8f, 0.6f}, 200, true, 0},      // about 37 degrees down: steep
        {{0.9f, 0.1f}, 200, false, 160},  // shallow: 80 % of what was left
        {{0.9f, 0.1f}, 8, false, 18},     // nearly burnt out: 10 more
    };
    for (const Case& c : cases) {
        auto wreck = room->create<vo::JetCrash>(eng::Vector2f(0.0f, 5.0f));
        wreck->setDirection(c.heading.x(), c.heading.y());
        wreck->velocity = c.heading;
        wreck->setAlarm(0, c.alarmBefore);
        wreck->step();
        EXPECT_EQ(wreck->destroyed, c.sinks);
        if (!c.sinks) {
            int left = 0;
            wreck->getAlarm(0, left);
            EXPECT_EQ(left, c.alarmAfter);
            EXPECT_LT(wreck->velocity.y(), 0.0f) << "bounced up";
        }
    }
}

} // namespace
