// The blimp in a bare room: its drop from above the space level of the room's file, its guns
// (fixed configuration, mounts mirrored with the heading), the pair facing the target firing
// and the dead band between the pairs, the salvo's sides and sweep, the sag per lost quarter,
// missiles and the SFMT ring, and its falling wreck, which the spawner counts with the blimps.
// Also the spawner's radar warning and its rule for the credits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "HeavyFixture.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "game/enemies/ArtilleryBullet.h"
#include "game/enemies/BlimpDie.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/Missile.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/JsonPropertyTree.h"
#include "game/framework/Sound.h"
#include "game/framework/Statistics.h"
#include "game/hud/MissionText.h"
#include "game/world/CameraBehaviour.h"

namespace {

namespace T = vo::ObjectType;
using heavytest::HeavyTest;

// Fixture for the blimp tests, on top of the shared heavy-enemy fixture. It adds a helper for a
// motionless blimp and an angle helper, and it resets the MissionText stack offset, a static that
// the spawner's radar warning moves.
class BlimpTest : public HeavyTest {
protected:
    void TearDown() override
    {
        // Cleared before the base teardown so a warning shown in one test cannot shift the text
        // position checked in the next.
        vo::MissionText::stackOffset = 0.0f;
        HeavyTest::TearDown();
    }

    // A blimp whose drop is over, held still at the middle of the view.
    std::shared_ptr<vo::Blimp> still(std::shared_ptr<vo::Object> aim)
    {
        auto blimp = made<vo::Blimp>(aim);
        // Alarm 1 is the one that ends the drop (see the drop test). Setting it to -1 and zeroing
        // the velocity keeps the drop from moving the blimp off the spot set next.
        blimp->setAlarm(1, -1);
        blimp->velocity = eng::Vector2f(0.0f, 0.0f);
        // Three hundred units right of the view's left edge at height -700, so every test using
        // this helper starts from the same place.
        blimp->setPosition(room->getViewOrigin().x() + 300.0f, -700.0f);
        return blimp;
    }

    // The heading in radians in (-pi, pi], from atan2 of y over x, in the same axes as the
    // positions, where y grows downward.
    static float angleOf(const eng::Vector2f& v) { return std::atan2(v.y(), v.x()); }
};

TEST_F(BlimpTest, ItDropsInFromAboveTheSpaceLevelOfTheRoomsFile)
{
    // The room's own settings file, with a space level of its own.
    vo::resourceManager = std::make_shared<eng::ResourceManager>(core, eng::Path(dataRoot));
    // The JSON property-tree allocator and creator are registered so that loadSettings below can
    // read the room's JSON file through the resource manager and scene set up here.
    vo::resourceManager->addAllocator(std::make_shared<vo::JsonPropertyTreeResourceAllocator>(),
                                      vo::kJsonPropertyTreeType);
    vo::scene = std::make_shared<eng::Scene>(256);
    vo::scene->initialize(core);
    vo::scene->registerCreator(std::make_shared<vo::JsonPropertyTreeCreator>(), vo::kJsonPropertyTreeType);
    // The file gives a space level of -1000, so the spawn height checked below is -1000 plus the
    // ceiling offset of -150.
    testenv::writeFile(dataRoot + "res/room.json", R"({"settings": {"sealevel": 0, "spacelevel": -1000}})");
    room->loadSettings();

    auto aim = marker(eng::Vector2f(0.0f, -400.0f));
    const float left = room->getViewOrigin().x();
    // Spawn x and sideways speed are random, so twenty blimps are made and each is checked against
    // the ranges rather than exact values.
    for (int i = 0; i < 20; ++i) {
        auto blimp = made<vo::Blimp>(aim);
        const eng::Vector2f p = blimp->getPosition();
        EXPECT_TRUE(p.x() >= left - 400.0f && p.x() <= left + 400.0f) << "x " << p.x();
        EXPECT_EQ(p.y(), -1150.0f) << "space level -1000, ceiling offset -150";
        // Every blimp falls 3 units a step during its drop, whichever way it drifts sideways.
        EXPECT_EQ(blimp->velocity.y(), 3.0f);
        const float speed = std::fabs(blimp->velocity.x());
        EXPECT_TRUE(speed >= 0.4f && speed <= 0.7f) << speed;
        EXPECT_EQ(blimp->health, 120.0f);
        EXPECT_EQ(blimp->sagLevel, 120.0f);
    }
    // Log checks: the sprite named in the record is never requested, and the room's levels are not
    // read before its settings are loaded.
    EXPECT_EQ(countCaptured("unused_blimp_sprite"), 0) << "the record's sprite is not asked for";
    EXPECT_EQ(countCaptured("Room levels asked before"), 0) << capturedText();

    // A fresh room for the timing part, so the twenty blimps above do not take part in its steps.
    freshRoom();
    aim = marker(eng::Vector2f(0.0f, -400.0f));
    auto blimp = made<vo::Blimp>(aim);
    std::vector<float> fall;
    // The fall of each step is recorded as the change in y across one stepOnce. The first 21
    // entries should be 3 and the rest 0.
    for (int step = 1; step <= 25; ++step) {
        const float y = blimp->getPosition().y();
        stepOnce();
        fall.push_back(blimp->getPosition().y() - y);
    }
    // Alarm 1 (20 steps) fires in the 21st update, after that update's move.
    for (int step = 1; step <= 25; ++step)
        EXPECT_EQ(fall[step - 1], step <= 21 ? 3.0f : 0.0f) << "step " << step;
    // This test set up its own scene and resource manager, so it tears them down itself. The scene
    // is cleared first, then the resources are released.
    vo::scene->clear(false);
    vo::scene.reset();
    vo::resourceManager->releaseAll();
    vo::resourceManager.reset();
}

TEST_F(BlimpTest, ItsFourGunsTakeTheGunRecordWithAFixedTurnAndMirrorWithTheHeading)
{
    // Both headings are run, since the hull scale and every gun mount flip with the direction of
    // travel.
    for (bool right : {false, true}) {
        std::shared_ptr<enemytest::Marker> aim;
        // The heading helper fills aim with the marker the blimp targets, and the test uses it to
        // check each gun's target.
        auto blimp = heading<vo::Blimp>(right, eng::Vector2f(0.0f, -400.0f), aim);
        ASSERT_TRUE(blimp);
        EXPECT_TRUE(blimp->getSprite(eng::Hash("blimp"))) << "the hull under the key the shots test";
        EXPECT_TRUE(blimp->getSprite(eng::Hash("anim")));
        EXPECT_GT(blimp->getBounds().size().x(), 300.0f) << "the hull's bounds, not the screw's";
        // One step is needed before the scale reflects the heading.
        blimp->step();
        EXPECT_EQ(blimp->getScale(), eng::Vector2f(right ? -1.0f : 1.0f, 1.0f)) << "the art faces left";
        const float mirror = right ? -1.0f : 1.0f;
        // Mount offsets for the left-facing art. When sailing right only x flips. For example, gun
        // 1 sits at (-147, -88) sailing left and at (147, -88) sailing right.
        const eng::Vector2f mounts[] = {{-41, -88}, {-147, -88}, {-13, 80}, {-55, 80}};
        for (int i = 0; i < vo::Blimp::kGunCount; ++i) {
            auto gun = blimp->guns[i].lock();
            ASSERT_TRUE(gun);
            const vo::ArtilleryData& c = gun->configuration;
            EXPECT_EQ(c.projectileType, T::ArtilleryBullet);
            EXPECT_FALSE(c.leadTarget);
            EXPECT_TRUE(c.trackTarget) << "the guns also turn toward the target between shots";
            EXPECT_TRUE(c.trackWhenReady);
            EXPECT_EQ(c.bulletspeed, 9.0f) << "the gun record's speed, not the blimp record's";
            EXPECT_EQ(c.gunrotationspeed, 5.0f);
            EXPECT_EQ(c.angleLimit, 360.0f);
            EXPECT_EQ(c.name, "blimp_artillery");
            // In each pair the second gun (odd index) is the mirrored one.
            EXPECT_EQ(gun->mirrored, i % 2 == 1);
            // All four guns share gun 0's randomZ.
            EXPECT_EQ(gun->randomZ, blimp->guns[0].lock()->randomZ);
            EXPECT_EQ(gun->target.lock(), aim);
            EXPECT_EQ(gun->getPosition(),
                      blimp->getPosition() + eng::Vector2f(mounts[i].x() * mirror, mounts[i].y()))
                << "gun " << i << (right ? " sailing right" : " sailing left");
        }
    }
}

TEST_F(BlimpTest, OnlyThePairFacingTheTargetsHeightIsEnabledAndNeitherInTheDeadBand)
{
    auto aim = marker(eng::Vector2f(0.0f, 0.0f));
    auto blimp = still(aim);
    // The cases place the dead band at target offsets from -20 to 12 inclusive, with y growing
    // downward. A target more than 20 above enables the upper pair (guns 0 and 1). A target more
    // than 12 below enables the lower pair (guns 2 and 3). Anywhere inside the band, both pairs
    // are off.
    struct Case {
        float below; // target y minus blimp y
        bool upper, lower;
    } cases[] = {
        {-21.0f, true, false}, {-20.0f, false, false}, {-10.0f, false, false}, {10.0f, false, false},
        {12.0f, false, false}, {13.0f, false, true},  {300.0f, false, true},   {-300.0f, true, false},
    };
    for (const Case& c : cases) {
        // The target is placed 250 to the right, so only its height decides the pairs. One step
        // applies the flags.
        aim->setPosition(blimp->getPosition().x() + 250.0f, blimp->getPosition().y() + c.below);
        blimp->step();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(blimp->guns[i].lock()->isEnabled(), i < 2 ? c.upper : c.lower)
                << "gun " << i << ", target " << c.below << " below";
    }

    // In the dead band a whole salvo passes without a shot.
    aim->setPosition(blimp->getPosition().x() + 250.0f, blimp->getPosition().y() + 10.0f);
    // Setting alarm 0 to zero starts a salvo at once.
    blimp->setAlarm(0, 0);
    for (int i = 0; i < 30; ++i) {
        // The target is set again before every step so it stays at +10, inside the band, for the
        // whole salvo.
        aim->setPosition(blimp->getPosition().x() + 250.0f, blimp->getPosition().y() + 10.0f);
        stepOnce();
    }
    EXPECT_EQ(sounds->playCounts[vo::Sound::EnemyBullet2], 0) << "no shell";
    EXPECT_EQ(blimp->salvoShotsLeft, 4) << "the salvo's alarms ran down and re-armed";
    EXPECT_NEAR(blimp->sweepPhase, 0.5f, 1e-5f) << "four shot alarms and the re-arming one";

    // Without a living target the flags keep their values.
    aim->destroy();
    stepOnce();
    aim.reset();
    blimp->guns[0].lock()->setEnabled(true);
    blimp->step();
    EXPECT_TRUE(blimp->guns[0].lock()->isEnabled());
}

TEST_F(BlimpTest, ShotsAlternateSidesAndSweepInMirrorImageAboutTheSalvosAim)
{
    struct Case {
        float below;
        int pair; // first gun of the firing pair
    } cases[] = {{-300.0f, 0}, {300.0f, 2}};
    for (const Case& c : cases) {
        freshRoom();
        auto aim = marker(eng::Vector2f(0.0f, 0.0f));
        auto blimp = still(aim);
        // The target is 200 to the left. aimAngle is the salvo's aim, from the blimp's centre,
        // against which the sweep is measured.
        const eng::Vector2f target = blimp->getPosition() + eng::Vector2f(-200.0f, c.below);
        aim->setPosition(target.x(), target.y());
        const float aimAngle = angleOf(target - blimp->getPosition());
        std::vector<int> fired;
        int shells = 0;
        // 125 steps are enough for a whole salvo of four shots at either height.
        for (int step = 1; step <= 125; ++step) {
            const int before = sounds->playCounts[vo::Sound::EnemyBullet2];
            stepOnce();
            shells += sounds->playCounts[vo::Sound::EnemyBullet2] - before;
            const int gun = firedGun(blimp->guns, 1);
            if (gun < 0)
                continue;
            fired.push_back(gun);
            // The phase of this shot: 0.1 more at every salvo alarm.
            const int side = gun - c.pair;
            // Side 0 gets -sin(phase) and side 1 gets +sin(phase), so the two sides sweep in
            // mirror image about the aim. For example, at phase 0.1 side 1 points about 0.027 rad
            // past the aim and side 0 about 0.027 rad short of it.
            const float expected = aimAngle + std::sin(blimp->sweepPhase * (2.0f * side - 1.0f)) * 0.27f;
            EXPECT_NEAR(angleOf(blimp->guns[gun].lock()->getDirection()), expected, 1e-4f)
                << "gun " << gun << " at step " << step;
            EXPECT_EQ(blimp->salvoSide, side);
        }
        const int p = c.pair;
        // The second gun of the pair fires first, then the sides alternate.
        EXPECT_EQ(fired, (std::vector<int>{p + 1, p, p + 1, p})) << "sides 1, 0, 1, 0";
        EXPECT_EQ(shells, 4) << "one bullet per shot";
    }
}

TEST_F(BlimpTest, ItSagsAfterEachLostQuarterUntilTheSagLevelReachesIt)
{
    // Maximum health 120: a sag lowers the sag level by m / 30 and the blimp by m / 60 per
    // step (m the health lost), so it sags for about 30 steps down to a quarter mark (one
    // more when the float steps land a hair above the mark).
    struct Case {
        // Health set before stepping. m in the comment above is 120 minus this value.
        float health;
        // Whether the projectorDown global is set during the run. With it set, the table expects
        // no sag.
        bool projector;
        int sagSteps; // 0: none
        // The quarter mark the sag level should settle just under.
        float quarterMark;
    } cases[] = {
        {120.0f, false, 0, 120.0f}, {110.0f, false, 0, 120.0f}, {90.0f, false, 30, 90.0f},
        {60.0f, false, 30, 60.0f},  {30.0f, false, 30, 30.0f},  {60.0f, true, 0, 120.0f},
    };
    for (const Case& c : cases) {
        freshRoom();
        auto aim = marker(eng::Vector2f(0.0f, 0.0f));
        auto blimp = still(aim);
        // projectorDown is a global, so it is reset right after the loop to keep later cases and
        // tests clear of it.
        vo::projectorDown = c.projector ? 1 : 0;
        blimp->health = c.health;
        const float top = blimp->getPosition().y();
        int sagSteps = 0;
        for (int i = 0; i < 80; ++i) {
            const float y = blimp->getPosition().y();
            const size_t blasts = objectsOf<vo::FxExplosion>(T::FxExplosion).size();
            blimp->step();
            // A sag step is recognised by the blimp moving down, since the helper keeps it
            // otherwise still. Each such step must also add explosion effects.
            if (blimp->getPosition().y() > y) {
                ++sagSteps;
                EXPECT_NEAR(blimp->getPosition().y() - y, (120.0f - c.health) / 60.0f, 1e-4f) << "m / 60 a step";
                EXPECT_GT(objectsOf<vo::FxExplosion>(T::FxExplosion).size(), blasts) << "it burns as it sags";
            }
        }
        vo::projectorDown = 0;
        const std::string what = "health " + std::to_string(c.health) + (c.projector ? " under the projector" : "");
        if (c.sagSteps == 0) {
            EXPECT_EQ(sagSteps, 0) << what;
        } else {
            // One extra step is tolerated for float rounding at the mark.
            EXPECT_TRUE(sagSteps == c.sagSteps || sagSteps == c.sagSteps + 1) << what << ": " << sagSteps << " steps";
        }
        EXPECT_NEAR(blimp->getPosition().y() - top, sagSteps * (120.0f - c.health) / 60.0f, 1e-3f) << what;
        // The sag level ends at or below its mark but by no more than one step's decrease of m /
        // 30.
        EXPECT_LE(blimp->sagLevel, c.quarterMark + 1e-3f) << what;
        EXPECT_GT(blimp->sagLevel, c.quarterMark - (120.0f - c.health) / 30.0f - 1e-3f) << what;
    }
}

// The target sits far to the right and 5 below, inside the guns' dead band, so no shell
// interferes. The launch steps from 241 on are 80 apart.
TEST_F(BlimpTest, MissilesComeInPairsEveryEightyStepsWhileTheTargetLives)
{
    auto aim = marker(eng::Vector2f(0.0f, 0.0f));
    auto blimp = still(aim);
    std::vector<int> launches;
    for (int step = 1; step <= 420; ++step) {
        aim->setPosition(blimp->getPosition().x() + 2000.0f, blimp->getPosition().y() + 5.0f);
        const int before = sounds->playCounts[vo::Sound::MissileSpawn];
        stepOnce();
        const int made = sounds->playCounts[vo::Sound::MissileSpawn] - before;
        if (made > 0) {
            EXPECT_EQ(made, 2) << "step " << step;
            launches.push_back(step);
        }
        if (step == 241) {
            // At the first launch, exactly two missiles exist, one 170 to each side of the centre,
            // moving outward at 3 and aimed at the marker.
            std::vector<std::shared_ptr<vo::Missile>> pair = objectsOf<vo::Missile>(T::Missile);
            ASSERT_EQ(pair.size(), 2u);
            for (const auto& missile : pair) {
                const float side = missile->getPosition().x() < blimp->getPosition().x() ? -1.0f : 1.0f;
                EXPECT_EQ(missile->getPosition(), blimp->getPosition() + eng::Vector2f(side * 170.0f, 0.0f));
                EXPECT_EQ(missile->velocity, eng::Vector2f(side * 3.0f, 0.0f));
                EXPECT_EQ(missile->target.lock(), aim);
            }
        }
    }
    EXPECT_EQ(launches, (std::vector<int>{241, 321, 401}));

    // Once the target is destroyed and removed, 300 more steps must bring no launch.
    aim->destroy();
    stepOnce();
    aim.reset();
    const int before = sounds->playCounts[vo::Sound::MissileSpawn];
    steps(300);
    EXPECT_EQ(sounds->playCounts[vo::Sound::MissileSpawn], before) << "no target: no more missiles, for good";
}

TEST_F(BlimpTest, TheRingOfThirtySixBulletsComesOnlyInTheSfmtMode)
{
    // Both modes are run in fresh rooms. The sfmt flag is written through gameData and restored to
    // 0 at the end.
    for (int sfmt : {0, 1}) {
        freshRoom();
        vo::gameData->sfmt() = static_cast<uint8_t>(sfmt);
        auto aim = marker(eng::Vector2f(0.0f, 0.0f));
        auto blimp = still(aim);
        std::vector<int> rings;
        for (int step = 1; step <= 185; ++step) {
            // As in the missile test, the target is kept in the dead band so only ring bullets
            // play the EnemyBullet sound.
            aim->setPosition(blimp->getPosition().x() + 2000.0f, blimp->getPosition().y() + 5.0f);
            const int before = sounds->playCounts[vo::Sound::EnemyBullet];
            stepOnce();
            const int bullets = sounds->playCounts[vo::Sound::EnemyBullet] - before;
            if (bullets == 0)
                continue;
            // Each ring is 36 bullets in one step, and rings fall on steps 121, 151 and 181, 30
            // apart.
            EXPECT_EQ(bullets, 36) << "step " << step;
            rings.push_back(step);
            // Only the first ring's bullets are inspected, because later rings add to the same
            // object list.
            if (rings.size() > 1)
                continue;
            std::vector<float> angles;
            for (const auto& bullet : objectsOf<vo::EBullet>(T::EBullet)) {
                EXPECT_NEAR(bullet->velocity.norm(), 10.0f, 1e-4f);
                const eng::Vector2f off = bullet->getPosition() - blimp->getPosition();
                // Each bullet sits one velocity step from the centre, so it has moved once at
                // speed 10 since the ring was made.
                EXPECT_NEAR(off.x(), bullet->velocity.x(), 1e-3f);
                EXPECT_NEAR(off.y(), bullet->velocity.y(), 1e-3f);
                angles.push_back(angleOf(bullet->velocity) * vo::kDegreesPerRadian);
            }
            ASSERT_EQ(angles.size(), 36u);
            for (size_t i = 1; i < angles.size(); ++i)
                EXPECT_NEAR(std::remainder(angles[i] - angles[i - 1], 360.0f), 10.0f, 1e-2f);
        }
        if (sfmt)
            EXPECT_EQ(rings, (std::vector<int>{121, 151, 181}));
        else
            EXPECT_TRUE(rings.empty()) << rings.size() << " rings outside the SFMT mode";
    }
    vo::gameData->sfmt() = 0;
}

TEST_F(BlimpTest, ADeadBlimpLeavesAMirroredWreckThatFallsSplashesAndSinks)
{
    std::shared_ptr<enemytest::Marker> aim;
    auto blimp = heading<vo::Blimp>(true, eng::Vector2f(0.0f, -400.0f), aim);
    ASSERT_TRUE(blimp);
    auto camera = std::make_shared<vo::CameraBehaviour>();
    // The camera is installed so the blimp's death can register its shake on it.
    vo::gameCamera = camera;
    stepOnce();
    ASSERT_EQ(blimp->getScale(), eng::Vector2f(-1.0f, 1.0f));
    blimp->setPosition(room->getViewOrigin().x() + 300.0f, -600.0f);
    // Health 0 kills it on the next step. The guns are held here so their destroyed flag can be
    // checked after the blimp is gone.
    blimp->health = 0.0f;
    std::array<std::shared_ptr<vo::ArtilleryGun>, 4> guns;
    for (int i = 0; i < 4; ++i)
        guns[i] = blimp->guns[i].lock();
    // The local reference is dropped so the room's removal of the blimp is not held back.
    blimp.reset();
    stepOnce();
    EXPECT_EQ(room->count(T::Blimp), 0);
    for (const auto& gun : guns)
        EXPECT_TRUE(gun->destroyed) << "the guns go with their blimp";
    // Kill slot 9 is the one the spawner test reads as blimps shot.
    EXPECT_EQ(vo::statistics->getBlock().numEnemyKills[9], 1) << "scored as a blimp";

    auto wreck = first<vo::BlimpDie>(T::BlimpDie);
    ASSERT_TRUE(wreck);
    EXPECT_EQ(wreck->getScale(), eng::Vector2f(-1.0f, 1.0f)) << "a mirrored blimp, a mirrored wreck";
    EXPECT_FLOAT_EQ(camera->shake, 2.0f);
    EXPECT_GE(wreck->turnRate, 0.0f);
    // turnRate lies between 0 and 0.2 degrees expressed in radians.
    EXPECT_LE(wreck->turnRate, 0.2f / vo::kDegreesPerRadian + 1e-9f);

    // Counted with the blimps by the spawner while it falls.
    vo::SpawnSettings settings;
    // A coordinator with difficulty -1 spawns nothing, so onAlarm(0) here only refreshes its
    // count, and the falling wreck counts as one blimp.
    auto coordinator = room->create<vo::SpawnCoordinator>(0.0f, 0.0f);
    coordinator->useSettings(&settings);
    coordinator->difficulty = -1.0f; // sends nothing
    coordinator->onAlarm(0);
    EXPECT_EQ(vo::SpawnCoordinator::blimpCount, 1u);

    // A weak pointer shows when the room lets the wreck go, without keeping it alive. The loop is
    // capped at 3000 steps.
    std::weak_ptr<vo::BlimpDie> watch = wreck;
    wreck.reset();
    int steps = 0;
    int splashes = 0;
    float deepest = -1e9f;
    while (!watch.expired() && steps < 3000) {
        // Each splash plays its sound as it is made: 45 medium, 44 big.
        const int before = sounds->playCounts[vo::Sound::SplashLarge] + sounds->playCounts[vo::Sound::SplashMedium];
        stepOnce();
        splashes += sounds->playCounts[vo::Sound::SplashLarge] + sounds->playCounts[vo::Sound::SplashMedium] - before;
        if (auto w = watch.lock())
            deepest = std::max(deepest, w->getPosition().y());
        ++steps;
    }
    EXPECT_TRUE(watch.expired()) << "still there after " << steps << " steps";
    EXPECT_GT(splashes, 100) << "a splash at every step in the water";
    EXPECT_GT(deepest, 295.0f) << "seen last within a step of 300 under the sea line";
    EXPECT_LE(deepest, 300.0f) << "gone once past 300 under the sea line";
    // Once the wreck is gone, the next check counts no blimps.
    coordinator->onAlarm(0);
    EXPECT_EQ(vo::SpawnCoordinator::blimpCount, 0u);
}

TEST_F(BlimpTest, InTheWaterTheWreckLosesHalfAUnitOfSpeedAStep)
{
    struct Case {
        eng::Vector2f velocity;
        // Expected velocity after braking, before gravity's +0.05. For example, (4, 3) has speed
        // 5, which falls to 4.5, scaling both parts by 0.9 to (3.6, 2.7).
        eng::Vector2f after; // before gravity
    } cases[] = {
        {{0.0f, 3.0f}, {0.0f, 2.5f}},
        {{0.0f, 0.3f}, {0.0f, -0.2f}}, // below 0.5: turned round
        {{4.0f, 3.0f}, {3.6f, 2.7f}},
    };
    for (const Case& c : cases) {
        // At y 50, below the sea line, so the water branch runs. turnRate 0 keeps the heading
        // fixed for the check.
        auto wreck = room->create<vo::BlimpDie>(eng::Vector2f(0.0f, 50.0f));
        wreck->setDirection(1.0f, 0.0f);
        wreck->turnRate = 0.0f;
        wreck->velocity = c.velocity;
        const float y = wreck->getPosition().y();
        wreck->step();
        EXPECT_NEAR(wreck->velocity.x(), c.after.x(), 1e-5f);
        EXPECT_NEAR(wreck->velocity.y(), c.after.y() + 0.05f, 1e-5f);
        // In all three cases the wreck moves down by exactly 1, whatever its velocity.
        EXPECT_NEAR(wreck->getPosition().y(), y + 1.0f, 1e-5f) << "and down by one more";
        wreck->destroy();
    }
    // Above the water: no braking, only gravity; upright, it tips sideways.
    auto high = room->create<vo::BlimpDie>(eng::Vector2f(0.0f, -500.0f));
    high->turnRate = 0.0f;
    high->setDirection(0.0f, 1.0f);
    high->velocity = eng::Vector2f(0.0f, 1.0f);
    high->step();
    EXPECT_NEAR(high->velocity.x(), -0.05f, 1e-6f) << "its direction turned by +90 degrees, times 0.05";
    // Only gravity acts on y, with no braking: 1 + 0.05.
    EXPECT_NEAR(high->velocity.y(), 1.05f, 1e-6f);
}

TEST_F(BlimpTest, TheSpawnerWarnsOfTheFirstBlimpAndDuringTheCreditsSendsOnlyToAVeteran)
{
    // A bare object of the Credits type. It stands for the credits sequence, which the spawner
    // detects by the type alone.
    struct FakeCredits : vo::Object {
        FakeCredits() : Object(T::Credits) {}
    };
    struct Case {
        const char* what;
        bool credits;
        bool target;
        int lifetimeBlimps;
        int warnings; // after two checks
        int blimps;
    } cases[] = {
        {"in play", false, true, 0, 1, 2},
        {"no target", false, false, 0, 0, 2},
        {"credits, never shot one", true, false, 0, 0, 0},
        {"credits, shot one before", true, false, 3, 0, 2},
        {"credits with a target", true, true, 0, 0, 0},
    };
    const std::string warning = "THAT... THING! IT'S FILLING UP THE ENTIRE RADAR!";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshRoom();
        clearLog();
        vo::MissionText::stackOffset = 0.0f;
        // The lifetime blimp kills for this case, restored to 0 after the loop.
        vo::statistics->editBlock().lifetimeNumEnemyKills[9] = c.lifetimeBlimps;
        if (c.credits)
            room->create<FakeCredits>(0.0f, 0.0f);
        vo::SpawnSettings settings;
        vo::SpawnRow row;
        row.choose = {T::Blimp};
        settings.spawnlist = {row};
        // With this share and the huge difficulty set before each check, both checks may send a
        // blimp.
        settings.maxNumBlimpsPerDifficultyPerc = 1.0f;
        auto coordinator = room->create<vo::SpawnCoordinator>(0.0f, 0.0f);
        coordinator->useSettings(&settings);
        auto aim = marker(eng::Vector2f(0.0f, -400.0f));
        if (c.target)
            coordinator->setTarget(aim);
        // Two checks, so the radar warning is shown once, not twice, when it applies.
        for (int i = 0; i < 2; ++i) {
            coordinator->difficulty = 100000.0f;
            coordinator->onAlarm(0);
        }
        int warnings = 0;
        for (const auto& text : objectsOf<vo::MissionText>(T::MissionText)) {
            EXPECT_EQ(text->message, warning);
            EXPECT_EQ(text->kind, 2);
            EXPECT_EQ(text->screenX, 47.0f) << "35, moved 12 right for the face icon";
            EXPECT_EQ(text->screenY, 61.0f);
            ++warnings;
        }
        EXPECT_EQ(warnings, c.warnings);
        // blimpWarned equals the number of warnings shown: 1 only in play with a target.
        EXPECT_EQ(coordinator->blimpWarned, c.warnings);
        EXPECT_EQ(room->count(T::Blimp), c.blimps);
        // Each check's decision is logged, also when the credits then hold the blimp back.
        EXPECT_EQ(countLines("Verbose: SpawnCoordinator: Spawning vo::ObjectType::Blimp "), 2) << capturedText();
        // A blimp sent without a target has none itself.
        for (const auto& blimp : objectsOf<vo::Blimp>(T::Blimp))
            EXPECT_EQ(blimp->target.lock(), c.target ? aim : nullptr);
    }
    vo::statistics->editBlock().lifetimeNumEnemyKills[9] = 0;
}

} // namespace
