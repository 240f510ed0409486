// The four simple shots: the sea and ceiling rules, lifetimes, and the plasma shell's hit and
// burst.
#include <cmath>
#include <functional>

#include "CombatFixture.h"
#include "game/framework/Sound.h"
#include "game/player/Bullet.h"
#include "game/player/PlasmaBall.h"
#include "game/player/PlasmaBullet.h"
#include "game/player/SpreadBullet.h"

namespace {

using namespace combattest;

// Every test here runs in a room from the combat fixture and reaches stepping, counting and
// spawning through CombatTest; this class only adds the shot helper below.
class Shots : public CombatTest {
protected:
    template <class T>
    std::shared_ptr<T> shot(eng::Vector2f at, eng::Vector2f v)
    {
        // The velocity is assigned after create returns, so it replaces whatever velocity the shot
        // was made with.
        auto made = room->create<T>(at);
        made->velocity = v;
        return made;
    }
};

TEST_F(Shots, ABulletIntoTheSeaSplashesOnceAtItsXAndIsDrawnInThatStep)
{
    // The bullet starts 5 above the sea line at y 0 and moves 10 down, so it crosses the line in
    // its first step; its x goes 30 + 2 = 32, where both the splash and the last drawn sprite are
    // expected.
    auto bullet = shot<vo::Bullet>(eng::Vector2f(30.0f, -5.0f), eng::Vector2f(2.0f, 10.0f));
    stepOnce();
    EXPECT_EQ(0, countOf(vo::ObjectType::Bullet));
    ASSERT_EQ(1, particlesNamed("splashS"));
    // The first Generic object is taken as the splash, which holds only while the splash is the
    // one particle made in this step.
    auto splash = objectsOf<vo::FxParticle>(vo::ObjectType::Generic)[0];
    EXPECT_FLOAT_EQ(32.0f, splash->getPosition().x());
    EXPECT_FLOAT_EQ(0.0f, splash->getPosition().y());
    // The bullet is removed in the same step, so this record shows it was still drawn before it
    // went.
    ASSERT_FALSE(vo::spriteBatch->getRecords().empty());
    EXPECT_FLOAT_EQ(32.0f, vo::spriteBatch->getRecords()[0].x) << "drawn in its last step";
}

TEST_F(Shots, LifetimesAndWhatTheyLeave)
{
    // lifetime is the number of steps until the room lets go of the shot, and fades is how many
    // "spreadfade" particles it leaves behind.
    struct Row {
        const char* name;
        std::function<std::shared_ptr<vo::Object>()> make;
        int lifetime;
        int fades;
    };
    // Far from the sea and barely moving, so only the lifetime can end each shot.
    const eng::Vector2f at(0.0f, -500.0f);
    const Row rows[] = {
        {"bullet", [&] { return shot<vo::Bullet>(at, eng::Vector2f(0.1f, 0.0f)); }, 61, 0},
        {"spread pellet", [&] { return shot<vo::SpreadBullet>(at, eng::Vector2f(0.1f, 0.0f)); }, 41, 1},
        {"plasma ball", [&] { return shot<vo::PlasmaBall>(at, eng::Vector2f(0.1f, 0.0f)); }, 61, 0},
    };
    for (const Row& row : rows) {
        // Each row starts in an empty room, so the fade count belongs to that row alone.
        freshRoom();
        // A weak pointer keeps the test from holding the shot alive; it expires once the room
        // drops the object.
        std::weak_ptr<vo::Object> watched = row.make();
        int steps = 0;
        // The cap of 100 makes a shot that never dies fail with 100 steps instead of hanging.
        while (!watched.expired() && steps < 100) {
            stepOnce();
            ++steps;
        }
        EXPECT_EQ(row.lifetime, steps) << row.name;
        EXPECT_EQ(row.fades, particlesNamed("spreadfade")) << row.name;
    }
}

TEST_F(Shots, APlasmaShellHittingBurstsIntoTwentyBallsAndSixteenExplosionsWithBothSounds)
{
    auto jet = enemy(vo::ObjectType::Jet, eng::Vector2f(0.0f, -500.0f), 100.0f,
                     vo::Rect(eng::Vector2f(-30.0f, -30.0f), eng::Vector2f(30.0f, 30.0f)));
    auto shell = shot<vo::PlasmaBullet>(eng::Vector2f(0.0f, -500.0f), eng::Vector2f(0.0f, 0.0f));
    // The shell gets an empty rect as its bounds and no velocity; the hit on the jet's ±30 box is
    // still expected in the first step.
    shell->setBounds(vo::Rect());
    stepOnce();
    // The shell alone takes 20 off the jet's 100.
    EXPECT_FLOAT_EQ(80.0f, jet->health);
    EXPECT_EQ(1u, sounds->playCounts[vo::Sound::CannonExplosion]);
    EXPECT_EQ(1u, sounds->playCounts[vo::Sound::CannonFail]) << "the destroy event runs in the same step";
    EXPECT_EQ(20, countOf(vo::ObjectType::Plasma)) << "the shell is gone, its balls are there";
    // One trail explosion from its step, then the burst of 8 tiny and 8 small.
    EXPECT_EQ(1 + 8, explosionsNamed("explode_tiny"));
    EXPECT_EQ(8, explosionsNamed("explode_small"));
    EXPECT_EQ(1, particlesNamed("plasma_hit"));
    // Every ball starts 8 from the impact point, within 1e-3.
    for (const auto& ball : objectsOf<vo::PlasmaBall>(vo::ObjectType::Plasma))
        EXPECT_NEAR(8.0f, (ball->getPosition() - eng::Vector2f(0.0f, -500.0f)).norm(), 1e-3f);

    // The balls still over the jet hit it from the next step on, 6 each.
    stepOnce();
    EXPECT_LT(jet->health, 80.0f);
}

TEST_F(Shots, APlasmaShellThroughTheCeilingPuffsEightTimesAndStillBursts)
{
    // A shell 1295 up that moves 10 further up in its single step crosses the ceiling within that
    // step.
    shot<vo::PlasmaBullet>(eng::Vector2f(0.0f, -1295.0f), eng::Vector2f(0.0f, -10.0f));
    stepOnce();
    EXPECT_EQ(8, particlesNamed("poof"));
    // Each poof stays within 15 of the shell's x and falls at 1 to 5 per step.
    for (const auto& poof : objectsOf<vo::FxParticle>(vo::ObjectType::Generic))
        if (poof->definition.spritename == "p_poof") {
            EXPECT_LE(std::fabs(poof->getPosition().x()), 15.0f);
            EXPECT_GE(poof->velocity.y(), 1.0f);
            EXPECT_LE(poof->velocity.y(), 5.0f);
        }
    EXPECT_EQ(8, explosionsNamed("explode_small"));
    EXPECT_EQ(1u, sounds->playCounts[vo::Sound::CannonFail]);
    // Nothing was hit, so only the fail sound plays and not the explosion.
    EXPECT_EQ(0u, sounds->playCounts[vo::Sound::CannonExplosion]);
}

TEST_F(Shots, APlasmaShellNearTheSeaLeavesAWakeFramedBySpeedAndHeight)
{
    // The trail's sprite gets 10 frames so the chosen frame can be read back from the particle.
    vo::FxParticleData& trail = app->getParticleDefinitions()[eng::Hash("watertrail")];
    addSprite(trail.spritename, 10);
    struct Row {
        float y;
        float speed;
        int trails;
        float frame;
    };
    // |(1 - 10 x 0.125) x 10 + 150 x 0.025| = 1.25
    for (const Row& row : {Row{-150.0f, 10.0f, 1, 1.25f}, Row{-150.0f, 3.0f, 0, 0.0f}, Row{-170.0f, 10.0f, 0, 0.0f}}) {
        // Each row runs in a new room, so the trail count is only that row's.
        freshRoom();
        // The room moves it to (0, y) before its step.
        shot<vo::PlasmaBullet>(eng::Vector2f(-row.speed, row.y), eng::Vector2f(row.speed, 0.0f));
        stepOnce();
        // ASSERT stops the row when the count is wrong, before it reads a particle that may not be
        // there.
        ASSERT_EQ(row.trails, particlesNamed("watertrail")) << row.y << " at " << row.speed;
        if (row.trails == 1)
            for (const auto& p : objectsOf<vo::FxParticle>(vo::ObjectType::Generic))
                if (p->definition.spritename == trail.spritename) {
                    EXPECT_FLOAT_EQ(row.frame, p->getImageIndex());
                    // A scale of +1 in x means the particle is not mirrored for a shell moving
                    // right.
                    EXPECT_FLOAT_EQ(1.0f, p->getScale().x()) << "moving right";
                }
    }
}

} // namespace
