// The enemy missile in a bare room: unarmed and tough after launch, armed after its timer,
// the speed ramp, the burn-out that throws parts without an explosion and keeps its health,
// one hit on the plane, and the push between missiles.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EnemyFixture.h"
#include "game/enemies/Missile.h"
#include "game/framework/Sound.h"

namespace {

namespace T = vo::ObjectType;

// Builds on the enemy fixture's room and adds two things: a tally of scored kills and a helper
// that launches a missile with or without a target.
class MissileTest : public enemytest::EnemyTest {
protected:
    // Adds up every entry of the statistics block's per-kind kill counts, so a test can check for
    // no kill or exactly one whatever the kind.
    int killsCounted() const
    {
        int n = 0;
        for (int kills : vo::statistics->getBlock().numEnemyKills)
            n += kills;
        return n;
    }

    // Creates the missile at the given point. A target is set only when aim is non-null, so
    // calling this with one argument leaves the missile untargeted.
    std::shared_ptr<vo::Missile> launchMissile(eng::Vector2f at, std::shared_ptr<vo::Object> aim = nullptr)
    {
        auto missile = room->create<vo::Missile>(at);
        if (aim)
            missile->setTarget(aim);
        return missile;
    }
};

TEST_F(MissileTest, ItArmsAfterItsTimerAndOnlyThenCanBeShotDown)
{
    auto missile = launchMissile(eng::Vector2f(0.0f, -600.0f));
    EXPECT_EQ(missile->health, 30000.0f) << "10000 times the record's health while unarmed";
    EXPECT_EQ(sounds->playCounts[vo::Sound::MissileSpawn], 1);
    EXPECT_EQ(missile->velocity, eng::Vector2f(0.0f, -3.0f));

    // The unarmed health of 30000 absorbs this, leaving 29990. The loop below checks that it stays
    // above 0 until arming.
    missile->health -= 10.0f; // a shot that would kill an armed missile
    int steps = 0;
    // The cap of 100 steps makes a missile that never arms fail the step count instead of hanging
    // the test.
    while (!missile->armed && steps < 100) {
        stepOnce();
        ++steps;
        EXPECT_GT(missile->health, 0.0f);
    }
    EXPECT_EQ(steps, 26) << "the alarm of 25 fires in the 26th update";
    // After arming, the health is the record's 3, so the earlier 10-point hit is gone. A second
    // 10-point hit takes it to -7, and the next step destroys it.
    EXPECT_EQ(missile->health, 3.0f);
    missile->health -= 10.0f;
    stepOnce();
    EXPECT_TRUE(missile->destroyed);
}

TEST_F(MissileTest, AnArmedMissileRampsToItsCruisingSpeed)
{
    auto aim = marker(eng::Vector2f(2000.0f, -600.0f));
    // An activation timer of 0 arms the missile in the first update's alarms, so the ramp is
    // visible from the second sample.
    app->missileData.activationtimer = 0;
    auto missile = launchMissile(eng::Vector2f(0.0f, -600.0f), aim);
    std::vector<float> cruise;
    for (int i = 0; i < 12; ++i) {
        stepOnce();
        cruise.push_back(missile->cruiseSpeed);
    }
    // Armed in the first update's alarms, so the ramp starts in the second step.
    const std::vector<float> expected = {0.0f, 1.0f, 2.0f, 3.0f, 3.4f, 3.8f, 4.2f, 4.6f, 5.0f, 5.0f, 5.0f, 5.0f};
    ASSERT_EQ(cruise.size(), expected.size());
    for (size_t i = 0; i < cruise.size(); ++i)
        EXPECT_NEAR(cruise[i], expected[i], 1e-5f) << "step " << i + 1;
    // Without a target it only reaches 3 and wanders.
    missile->setTarget(std::weak_ptr<vo::Object>());
    // Cruise speed is zeroed after the target is cleared, so the 10 steps show the untargeted
    // limit from the start.
    missile->cruiseSpeed = 0.0f;
    steps(10);
    EXPECT_FLOAT_EQ(missile->cruiseSpeed, 3.0f);
}

TEST_F(MissileTest, ABurntOutMissileThrowsPartsWithoutAnExplosionAndKeepsItsHealth)
{
    auto missile = launchMissile(eng::Vector2f(0.0f, -600.0f));
    std::weak_ptr<vo::Missile> watch = missile;
    // Only the room holds the missile now, so the weak pointer expires in the step where the room
    // releases it.
    missile.reset();
    int steps = 0;
    float lastHealth = 0.0f;
    while (!watch.expired() && steps < 700) {
        // Health is read before each step, so the value kept is the one from the missile's last
        // step before release.
        lastHealth = watch.lock()->health;
        stepOnce();
        ++steps;
    }
    EXPECT_EQ(steps, 601);
    EXPECT_EQ(lastHealth, 3.0f) << "released with its health above 0: no kill to score";
    EXPECT_EQ(killsCounted(), 0);
    EXPECT_EQ(explosionsNamed("explode_medium"), 0);
    EXPECT_EQ(particlesNamed("planepart"), 4);
}

TEST_F(MissileTest, AHitCostsThePlaneFourOnceAndTheMissileExplodesNextStep)
{
    auto plane = planePlease();
    const float full = plane->health;
    // An offset of (5, 5) gives a squared distance of 50, inside the 160 hit distance tested
    // below.
    auto missile = launchMissile(plane->getPosition() + eng::Vector2f(5.0f, 5.0f), plane);
    // Both collision names are passed as the hash of an empty string.
    missile->onCollision(plane, eng::Hash(""), eng::Hash(""));
    EXPECT_EQ(plane->health, full - 4.0f) << "damageonhit 10 is not used";
    EXPECT_EQ(missile->health, 0.0f);
    EXPECT_EQ(vo::hitStopFrames, 7);
    EXPECT_EQ(sounds->playCounts[vo::Sound::PlayerHit], 1);
    // Still overlapping the frozen plane: no second strike.
    missile->onCollision(plane, eng::Hash(""), eng::Hash(""));
    EXPECT_EQ(plane->health, full - 4.0f);
    EXPECT_EQ(vo::hitStopFrames, 7);

    // The strike above left 7 frames of hit stop, so the counter is cleared before the room is
    // stepped.
    vo::hitStopFrames = 0;
    std::weak_ptr<vo::Missile> watch = missile;
    missile.reset();
    stepOnce();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(killsCounted(), 1) << "exploded on the plane: scored as a kill";
    EXPECT_EQ(explosionsNamed("explode_medium"), 1);
    EXPECT_EQ(particlesNamed("planepart"), 4);
}

TEST_F(MissileTest, APlaneBeyondTheHitDistanceIsNotHit)
{
    auto plane = planePlease();
    const float full = plane->health;
    // 160 is the squared distance: 12.6 units away hits, 12.7 does not.
    for (const auto& [offset, hits] : {std::pair{12.6f, true}, std::pair{12.7f, false}}) {
        // Health is restored each round, so each case sees only its own strike.
        plane->health = full;
        auto missile = launchMissile(plane->getPosition() + eng::Vector2f(0.0f, offset), plane);
        missile->onCollision(plane, eng::Hash(""), eng::Hash(""));
        EXPECT_EQ(plane->health, hits ? full - 4.0f : full) << offset;
    }
}

TEST_F(MissileTest, MissilesPushEachOtherApartUnlessOnTopOfEachOther)
{
    auto a = launchMissile(eng::Vector2f(0.0f, -600.0f));
    auto b = launchMissile(eng::Vector2f(10.0f, -600.0f));
    // Velocity is zeroed so that any change after the collision comes from the push alone.
    a->velocity = eng::Vector2f(0.0f, 0.0f);
    a->onCollision(b, eng::Hash(""), eng::Hash(""));
    // The push of 0.3 points away from b, which lies 10 to the right. It goes into the velocity
    // and is also applied to the position at once, moving x from 0 to -0.3.
    EXPECT_NEAR(a->velocity.x(), -0.3f, 1e-6f);
    EXPECT_NEAR(a->getPosition().x(), -0.3f, 1e-6f);
    // c sits 0.0005 away from a, essentially on top of it. In that case a's velocity is left
    // exactly as it was.
    auto c = launchMissile(a->getPosition() + eng::Vector2f(0.0005f, 0.0f));
    const eng::Vector2f before = a->getVelocity();
    a->onCollision(c, eng::Hash(""), eng::Hash(""));
    EXPECT_EQ(a->getVelocity(), before);
}

} // namespace
