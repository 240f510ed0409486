// The submarine weapon: the hull rumbles for 41 steps of input before it moves, never goes
// faster than 8, fires its bullet volley every 5 steps and its missiles and shell every 21
// while fire is held, four beams every step, repairs itself while its volley is ready, and
// unlocks its achievement.
#include <cmath>

#include "CombatFixture.h"
#include "game/framework/Achievements.h"
#include "game/player/Bullet.h"
#include "game/player/HomingMissile.h"
#include "game/player/SpreadBullet.h"

namespace {

using namespace combattest;

class SubmarineMode : public CombatTest {
protected:
    std::shared_ptr<vo::Player> launchSubmarine()
    {
        auto plane = launch(BodyOriginal, EngineOriginal, WeaponSubmarine);
        plane->setPosition(0.0f, -400.0f);
        return plane;
    }
};

TEST_F(SubmarineMode, RumblesFor41StepsOfInputThenDrifts)
{
    vo::gameCamera = std::make_shared<vo::CameraBehaviour>();
    auto plane = launchSubmarine();
    EXPECT_TRUE(plane->submarineMode);
    EXPECT_TRUE(vo::Achievements::instance()->unlocked[2]);
    EXPECT_TRUE(logged("Info: Unlocked achievement: Master vromer")) << capturedText();
    hold({SDLK_LEFT});
    float shakeBefore = vo::gameCamera->shake;
    std::vector<float> vx;
    for (int i = 1; i <= 42; ++i) {
        stepOnce();
        vx.push_back(plane->velocity.x());
    }
    EXPECT_GT(vo::gameCamera->shake, shakeBefore);
    for (int i = 0; i < 41; ++i)
        EXPECT_FLOAT_EQ(0.0f, vx[static_cast<size_t>(i)]) << "step " << i + 1;
    EXPECT_LT(vx[41], 0.0f) << "left drifts to -x on the 42nd";
    EXPECT_EQ(-1, plane->submarineStartDelay);
}

TEST_F(SubmarineMode, SinksAtRestAndNeverGoesFasterThan8)
{
    auto plane = launchSubmarine();
    room->update();
    // At rest: +0.2 down, then 0.1 of drag off the speed.
    EXPECT_NEAR(0.1f, plane->velocity.y(), 1e-5f);
    plane->velocity = eng::Vector2f(30.0f, -30.0f);
    room->update();
    EXPECT_NEAR(8.0f, plane->getSpeed(), 1e-4f);
    // The hull tilts with its horizontal speed: 2 degrees per unit.
    const float tilt = std::atan2(plane->getDirection().y(), plane->getDirection().x()) * vo::kDegreesPerRadian;
    EXPECT_NEAR(2.0f * plane->velocity.x(), tilt, 1e-3f);
}

TEST_F(SubmarineMode, VolleysEvery5AndMissilesEvery21WithFourBeamsEachStep)
{
    auto plane = launchSubmarine();
    hold({SDLK_x});
    stepOnce();
    // Shots made in a step are not stepped or ticked in it: new bullets still show frame 0,
    // new missiles their whole first alarm.
    std::vector<int> volleys, missiles;
    for (int i = 1; i <= 45; ++i) {
        stepOnce();
        int fresh = 0;
        for (const auto& bullet : objectsOf<vo::Bullet>(vo::ObjectType::Bullet))
            fresh += bullet->frameIndex == 0;
        if (fresh > 0) {
            EXPECT_EQ(2, fresh);
            volleys.push_back(i);
        }
        int newMissiles = 0;
        for (const auto& missile : objectsOf<vo::HomingMissile>(vo::ObjectType::HomingMissile)) {
            int left = 0;
            newMissiles += missile->getAlarm(2, left) && left == 5;
        }
        if (newMissiles > 0) {
            EXPECT_EQ(2, newMissiles);
            missiles.push_back(i);
        }
        EXPECT_EQ(4, countOf(vo::ObjectType::Laser)) << "four fresh beams at step " << i;
        plane->setPosition(0.0f, -400.0f);
    }
    ASSERT_FALSE(volleys.empty());
    for (size_t i = 1; i < volleys.size(); ++i)
        EXPECT_EQ(5, volleys[i] - volleys[i - 1]);
    ASSERT_GE(missiles.size(), 2u);
    EXPECT_EQ(21, missiles[1] - missiles[0]);
    EXPECT_TRUE(plane->isOnFire() == (plane->burnCounter > 0));
}

TEST_F(SubmarineMode, RepairsFourParticlesAndOneHealthWhileItsVolleyIsReadyAndSurvivesHealthZero)
{
    auto plane = launchSubmarine();
    plane->health = 50.0f;
    room->update();
    EXPECT_FLOAT_EQ(51.0f, plane->health);
    EXPECT_EQ(4, particlesNamed("repair"));

    // Smoke divides by the health: at 0 its speed stays finite and the hull is destroyed.
    freshRoom();
    auto dying = launchSubmarine();
    dying->health = 0.0f;
    dying->fireReady = false;
    room->update();
    EXPECT_EQ(0, countOf(vo::ObjectType::Player));
    for (const auto& p : objectsOf<vo::FxParticle>(vo::ObjectType::Generic))
        EXPECT_TRUE(std::isfinite(p->velocity.x()) && std::isfinite(p->velocity.y())) << p->definition.spritename;
}

} // namespace
