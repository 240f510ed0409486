// The enemy bullet: its distance rule on the plane, what a hit does, and its three ends (sea,
// ceiling, time).
#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/EnemyBullet.h"
#include "game/framework/Music.h"
#include "game/framework/Sound.h"
#include "game/player/CombatFixture.h"

namespace {


// Fixture that registers the enemy bullet's sprite and the fade particle's sprite on top of the
// combat fixture, so bullets and the particle they leave on expiry can be created and counted.
class EnemyBulletTest : public combattest::CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        addSprite("projectile_ebullet", 2, 7, 7);
        addSprite("p_ebullet_fade", 4);
        // The fade definition is keyed by its hash and only gets its sprite name here; the expiry
        // case counts ebullet_fade particles, so this entry must exist before any bullet runs out
        // of time.
        vo::FxParticleData& fade = app->getParticleDefinitions()[eng::Hash("ebullet_fade")];
        fade.spritename = "p_ebullet_fade";
    }

    // A bullet as a shooter makes it: at (0, 0), then its velocity, then its position.
    std::shared_ptr<vo::EBullet> bullet(eng::Vector2f at, eng::Vector2f velocity = eng::Vector2f(0.0f, 0.0f))
    {
        // Creation alone plays the EnemyBullet sound, which is why each case expects exactly one
        // play before the collision is driven.
        auto made = room->create<vo::EBullet>(0.0f, 0.0f);
        made->velocity = velocity;
        made->setPosition(at.x(), at.y());
        return made;
    }

    // A plane held still high in the sky, its bounds wide enough for every case to overlap.
    std::shared_ptr<vo::Player> heldPlane(uint8_t weapon = combattest::WeaponOriginal)
    {
        auto plane = launch(0, 0, weapon);
        plane->setPosition(100.0f, -600.0f);
        plane->velocity = eng::Vector2f(0.0f, 0.0f);
        // A 32 by 32 box centred on the plane, while the bullet is 7 by 7, so every offset in the
        // table overlaps and only the distance rule decides.
        plane->setBounds(vo::Rect(eng::Vector2f(-16.0f, -16.0f), eng::Vector2f(16.0f, 16.0f)));
        return plane;
    }
};

TEST_F(EnemyBulletTest, HitsWithinTheDistanceRuleOrOnAnyOverlapOfTheSubmarine)
{
    struct Case {
        const char* name;
        eng::Vector2f offset;
        bool submarine;
        bool hits;
    };
    // The squared centre distance must be below 116: 10 squared is 100 and hits, 10.7 squared is
    // 114.49 and hits, 10.8 squared is 116.64 and misses, and 6, 8 gives 36 + 64 = 100. In
    // submarine mode the rule is skipped and overlap alone hits.
    const Case cases[] = {
        {"11 units: 121 is not below 116", {11.0f, 0.0f}, false, false},
        {"10 units: 100", {10.0f, 0.0f}, false, true},
        {"10.7 units: 114.49", {0.0f, -10.7f}, false, true},
        {"10.8 units: 116.64", {-10.8f, 0.0f}, false, false},
        {"6, 8: 100", {6.0f, 8.0f}, false, true},
        {"11 units on the submarine: any overlap", {11.0f, 0.0f}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new room, so the sound, hit-stop and particle counts below start from
        // zero.
        freshRoom();
        auto plane = heldPlane();
        plane->submarineMode = c.submarine;
        vo::gameCamera = room->create<vo::CameraBehaviour>(eng::Vector2f(0.0f, 0.0f));
        vo::gameCamera->shake = 0.0f;
        auto layered = room->create<vo::Music>(eng::Vector2f(0.0f, 0.0f));
        // The lead layer sits at index 2, so a hit should lower it from 0.5 to 0.45 and a miss
        // should leave it alone.
        layered->setLayerVolumes(1.0f, 1.0f, 0.5f, 0.0f);
        const float health = plane->health;
        auto shot = bullet(plane->getPosition() + c.offset);
        EXPECT_EQ(sounds->playCounts[vo::Sound::EnemyBullet], 1u);
        // The collision is called directly with empty hashes, so the outcome rests on position
        // alone and no room update moves the bullet first.
        shot->onCollision(plane, eng::Hash(""), eng::Hash(""));
        EXPECT_EQ(plane->health, c.hits ? health - 6.0f : health);
        EXPECT_EQ(vo::hitStopFrames, c.hits ? 4 : 0);
        EXPECT_EQ(shot->destroyed, c.hits);
        EXPECT_EQ(sounds->playCounts[vo::Sound::PlayerHit], c.hits ? 1u : 0u);
        EXPECT_EQ(vo::gameCamera->shake, c.hits ? 3.0f : 0.0f);
        EXPECT_FLOAT_EQ(layered->getLayerVolumes()[2], c.hits ? 0.45f : 0.5f) << "the lead layer";
        EXPECT_EQ(particlesNamed("bullet_hit"), c.hits ? 1 : 0);
        EXPECT_EQ(particlesNamed("player_hit"), c.hits ? 1 : 0);
        // The camera is a global, so it is dropped here before the next case makes its own.
        vo::gameCamera.reset();
    }
}

TEST_F(EnemyBulletTest, TwoBulletsInOneStepEachHurtAndFreeze)
{
    auto plane = heldPlane();
    const float health = plane->health;
    // Both sit on the plane where the room's move leaves it; only the plane is in their mask.
    bullet(plane->getPosition() + eng::Vector2f(3.0f, 0.0f));
    bullet(plane->getPosition() + eng::Vector2f(0.0f, -4.0f));
    room->update();
    // Two hits in one step each take 6, and the hit stop adds up to 8 rather than staying at 4, so
    // the effects stack instead of overwriting each other.
    EXPECT_EQ(plane->health, health - 12.0f);
    EXPECT_EQ(vo::hitStopFrames, 8);
    // Both bullets are destroyed, because each hit ends its own bullet.
    EXPECT_EQ(room->count(vo::ObjectType::EBullet), 0);
    EXPECT_EQ(sounds->playCounts[vo::Sound::PlayerHit], 2u);
}

TEST_F(EnemyBulletTest, EndsInTheSeaAboveTheCeilingOrAfter180Steps)
{
    // A y above zero lies in the sea, so this bullet ends on the first step.
    auto sunk = bullet(eng::Vector2f(40.0f, 5.0f), eng::Vector2f(2.0f, 0.0f));
    // This one starts above -1300 and keeps climbing, so it ends at the ceiling, and its poof is
    // placed on the ceiling line at -1300, not at the bullet.
    auto lost = bullet(eng::Vector2f(-30.0f, -1305.0f), eng::Vector2f(0.0f, -1.0f));
    // At rest at plane height, away from both the sea and the ceiling, only its lifetime can end
    // it.
    auto spent = bullet(eng::Vector2f(0.0f, -600.0f));
    room->update();
    EXPECT_EQ(room->count(vo::ObjectType::EBullet), 1) << "sea and ceiling end the first step";
    // The frame advances even in the step that ends the bullet.
    EXPECT_EQ(sunk->frame, 1);
    EXPECT_EQ(particlesNamed("splashS"), 1);
    EXPECT_EQ(particlesNamed("poof"), 1);
    for (const auto& particle : objectsOf<vo::FxParticle>(vo::ObjectType::Generic)) {
        if (particle->definition.spritename == "p_splashS")
            EXPECT_EQ(particle->getPosition().y(), 0.0f) << "the splash sits on the sea line";
        if (particle->definition.spritename == "p_poof") {
            EXPECT_EQ(particle->getPosition(), eng::Vector2f(-30.0f, -1300.0f));
            // The poof is given a downward speed between 1 and 5.
            EXPECT_GE(particle->velocity.y(), 1.0f);
            EXPECT_LE(particle->velocity.y(), 5.0f);
        }
    }
    EXPECT_EQ(spent->frame, 1) << "frame 0 only in the first step";
    // One step has already run, so this loop brings the total to 180.
    for (int i = 1; i < 180; ++i)
        room->update();
    EXPECT_FALSE(spent->destroyed) << "alive through its 180th step";
    room->update();
    EXPECT_TRUE(spent->destroyed);
    EXPECT_EQ(particlesNamed("ebullet_fade"), 1);
    // Expiry leaves the bullet at depth 0.504.
    EXPECT_EQ(spent->depth, 0.504f);
}

} // namespace
