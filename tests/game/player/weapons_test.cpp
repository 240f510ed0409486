// The plane's weapons by held input: the cadence of each weapon (first shot on the first held
// step, then every interval + 1 steps), the spread's fan and recoil, the missiles' lock, the
// cannon's sparks, the bomb body and the gun engine beside any weapon.
#include <cmath>
#include <map>
#include <vector>

#include "CombatFixture.h"
#include "engine/Random.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "game/framework/Sound.h"
#include "game/player/Bomb.h"
#include "game/player/Bullet.h"
#include "game/player/HomingMissile.h"
#include "game/player/Laser.h"
#include "game/player/PlasmaBullet.h"
#include "game/player/SpreadBullet.h"
#include "game/world/Effects.h"

namespace {

using namespace combattest;

// The tests launch a plane with chosen body, engine and weapon parts, hold keys and read the
// fixture's per-sound play counters to find the step in which each part acts.
class Weapons : public CombatTest {
protected:
    // The steps (1-based) in which the sound played, over n steps with the keys held.
    std::vector<int> stepsWithSound(int sound, int n, std::set<int> keys = {SDLK_x})
    {
        // The keys stay held for all n steps; any key left out is taken as released.
        hold(std::move(keys));
        std::vector<int> steps;
        for (int i = 1; i <= n; ++i) {
            // The counter is read before and after each step, so a step counts once even if the
            // sound played more than once in it.
            const unsigned before = sounds->playCounts[static_cast<size_t>(sound)];
            stepOnce();
            if (sounds->playCounts[static_cast<size_t>(sound)] > before)
                steps.push_back(i);
        }
        // For example, a weapon that fires in the first and seventh step with x held gives {1, 7}.
        return steps;
    }
};

TEST_F(Weapons, EachWeaponFiresOnTheFirstHeldStepAndThenEveryIntervalPlusOne)
{
    struct Row {
        const char* name;
        uint8_t weapon;
        int sound;
        std::vector<int> steps;
    };
    // Each row's step list shows its interval + 1: original 5 gives a gap of 6 (1, 7, 13, 19),
    // spread 8 gives 9 (1, 10, 19) and cannon 10 gives 11 (1, 12). The sound ids are those the
    // fixture counts for each weapon.
    const Row rows[] = {
        {"original, interval 5", WeaponOriginal, 8, {1, 7, 13, 19}},
        {"spread, interval 8", WeaponSpread, 46, {1, 10, 19}},
        {"cannon, interval 10", WeaponCannon, 9, {1, 12}},
    };
    for (const Row& row : rows) {
        // A fresh room per row keeps one weapon's shots and counters out of the next row.
        freshRoom();
        launch(BodyOriginal, EngineOriginal, row.weapon);
        // 22 steps are enough for at least two shots from each weapon.
        EXPECT_EQ(row.steps, stepsWithSound(row.sound, 22)) << row.name;
    }
}

TEST_F(Weapons, BombBodyDropsEvery41StepsAndTheGunEngineFiresBackEvery9BesideAnUnknownWeapon)
{
    // WeaponBogus is a weapon value the plane does not know, so the body and engine are checked as
    // the only parts that act.
    auto plane = launch(BodyBomb, EngineGun, WeaponBogus);
    // Up is held as well as x, since the gun engine fires only while Up is held.
    hold({SDLK_x, SDLK_UP});
    std::vector<int> bombs, gunShots;
    int bombCount = 0;
    for (int i = 1; i <= 90; ++i) {
        const unsigned gun = sounds->playCounts[vo::Sound::GunEngine];
        stepOnce();
        if (sounds->playCounts[vo::Sound::GunEngine] > gun)
            gunShots.push_back(i);
        // A rise in the bomb count marks a step that dropped a bomb.
        const int now = countOf(vo::ObjectType::Bomb);
        if (now > bombCount)
            bombs.push_back(i);
        bombCount = now;
    }
    // Unlike the weapons, the bombs do not start on the first step: the first drop comes at 42,
    // then 41 steps later at 83. The gun fires from step 10 on, every 9 steps.
    EXPECT_EQ(std::vector<int>({42, 83}), bombs);
    EXPECT_EQ(std::vector<int>({10, 19, 28, 37, 46, 55, 64, 73, 82}), gunShots);
    // 8, 9 and 46 are the weapon sounds from the cadence table above; none of them, nor 33, may
    // play with the unknown weapon.
    for (int sound : {8, 9, 33, 46})
        EXPECT_EQ(0u, sounds->playCounts[static_cast<size_t>(sound)]) << "the unknown weapon fired sound " << sound;
    EXPECT_EQ(0, countOf(vo::ObjectType::SpreadBullet) + countOf(vo::ObjectType::Plasma) +
                     countOf(vo::ObjectType::HomingMissile) + countOf(vo::ObjectType::Laser));
}

TEST_F(Weapons, GunEngineShotGoesBackwardsAndPushesThePlane)
{
    auto plane = launch(BodyOriginal, EngineGun, WeaponOriginal);
    // Only Up is held: no weapon fires, so the bullet that appears comes from the engine.
    hold({SDLK_UP});
    for (int i = 0; i < 9; ++i)
        stepOnce();
    // The nose is read before the firing step, so the check compares the shot with the heading the
    // engine fired from.
    const eng::Vector2f d = plane->getDirection();
    stepOnce();
    ASSERT_EQ(1u, sounds->playCounts[vo::Sound::GunEngine]);
    auto bullets = objectsOf<vo::Bullet>(vo::ObjectType::Bullet);
    ASSERT_EQ(1u, bullets.size());
    // With a speed of 24, a dot product below -23 means the shot points almost straight back along
    // the nose.
    EXPECT_LT(bullets[0]->getVelocity().dot(d), -23.0f) << "fired backwards at 24";
    EXPECT_NEAR(24.0f, bullets[0]->getVelocity().norm(), 1e-4f);
    EXPECT_EQ(1, particlesNamed("fireFlash"));
}

TEST_F(Weapons, BulletsLeaveAheadOfThePlaneAlongItsNoseAtEveryHeading)
{
    // The bullet starts at the plane's place plus its velocity and flies at 24 within 3 degrees
    // of the nose, so a step later it is still ahead of a plane flying at up to 12, also in a
    // climb (270) and a dive (90): 24 x cos 3 degrees = 23.97 ahead, and on the nose's line.
    for (float heading : {0.0f, 45.0f, 90.0f, 200.0f, 270.0f}) {
        freshRoom();
        auto plane = launch(BodyOriginal, EngineOriginal, WeaponOriginal);
        // Headings are in degrees; 90 is a dive and 270 a climb, as the comment above says.
        const eng::Vector2f d = vo::fromDegrees(heading);
        plane->setPosition(0.0f, -600.0f);
        plane->setDirection(d.x(), d.y());
        plane->velocity = d * 12.0f;
        hold({SDLK_x});
        // One update fires the first shot, since every weapon fires on the first held step.
        room->update();
        const auto bullets = objectsOf<vo::Bullet>(vo::ObjectType::Bullet);
        ASSERT_EQ(1u, bullets.size()) << heading << " degrees";
        const auto& bullet = bullets[0];
        const eng::Vector2f nose = plane->getDirection();
        // The bullet is expected at the plane's place plus its velocity, both read after the
        // firing update.
        EXPECT_NEAR(0.0f, (bullet->getPosition() - (plane->getPosition() + plane->getVelocity())).norm(), 1e-3f)
            << heading << " degrees";
        const eng::Vector2f v = bullet->getVelocity();
        EXPECT_NEAR(24.0f, v.norm(), 1e-4f);
        // 3.01 degrees instead of 3 leaves room for rounding at the edge of the allowed spread.
        EXPECT_GT(v.normalized().dot(nose), std::cos(3.01f / vo::kDegreesPerRadian)) << heading << " degrees";
        // Letting go of x keeps a second bullet from being fired in the next update.
        hold({});
        room->update();
        const eng::Vector2f ahead = bullet->getPosition() - plane->getPosition();
        EXPECT_GT(ahead.dot(plane->getDirection()), 23.9f) << heading << " degrees";
        // The cross product of the gap with the unit nose is the bullet's distance from the nose's
        // line; it must stay under 3.
        EXPECT_LT(std::fabs(ahead.x() * nose.y() - ahead.y() * nose.x()), 3.0f) << heading << " degrees: off the nose's line";
    }
}

TEST_F(Weapons, SpreadFansItsShotsAroundTheNoseAndRecoils)
{
    struct Row {
        const char* name;
        uint8_t weapon;
        std::vector<float> offsets; // degrees from the nose
    };
    // Offsets are in the order the pellets are listed in the room: five shots fan from -20 to 20
    // in 10-degree steps, four shots lean to the positive side, and two shots are 0 and 10.
    const Row rows[] = {
        {"one shot", WeaponSpread1, {0.0f}},
        {"two shots", WeaponSpread2, {0.0f, 10.0f}},
        {"four shots", WeaponSpread4, {-10.0f, 0.0f, 10.0f, 20.0f}},
        {"five shots", WeaponSpread, {-20.0f, -10.0f, 0.0f, 10.0f, 20.0f}},
        {"none", WeaponSpread0, {}},
    };
    for (const Row& row : rows) {
        freshRoom();
        auto plane = launch(BodyOriginal, EngineOriginal, row.weapon);
        hold({SDLK_x});
        // Step by hand to read the nose and the speed of the step that fires.
        room->update();
        const auto pellets = objectsOf<vo::SpreadBullet>(vo::ObjectType::SpreadBullet);
        const float nose = std::atan2(plane->getDirection().y(), plane->getDirection().x()) * vo::kDegreesPerRadian;
        ASSERT_EQ(row.offsets.size(), pellets.size()) << row.name;
        for (size_t i = 0; i < pellets.size(); ++i) {
            const eng::Vector2f v = pellets[i]->getVelocity();
            const float a = std::atan2(v.y(), v.x()) * vo::kDegreesPerRadian;
            // std::remainder folds the difference into -180 to 180, so a pellet at 175 with the
            // nose at -175 gives 350 and then -10.
            EXPECT_NEAR(row.offsets[i], std::remainder(a - nose, 360.0f), 1e-3f) << row.name << " shot " << i;
            EXPECT_NEAR(20.0f, v.norm(), 1e-4f);
            // The pellet's direction is a unit vector, apart from its speed of 20.
            EXPECT_NEAR(1.0f, pellets[i]->getDirection().norm(), 1e-5f);
        }
        EXPECT_EQ(1u, sounds->playCounts[vo::Sound::Spread]) << row.name;
        // WeaponSpread0 also flashes and plays the spread sound once, though it fires no pellet.
        EXPECT_EQ(1, particlesNamed("spreadfireFlash")) << row.name << ": flashes even without shots";
        // The plane flew up at 12 and recoiled by 1.5 along its nose.
        EXPECT_NEAR(10.5f, plane->getSpeed(), 1e-3f) << row.name;
    }
}

TEST_F(Weapons, MissilesLockFor50StepsOnceTheMagazineIsInTheAir)
{
    auto plane = launch(BodyOriginal, EngineOriginal, WeaponMissiles);
    hold({SDLK_x});
    std::vector<int> fired, locked;
    for (int i = 1; i <= 60; ++i) {
        const unsigned shots = sounds->playCounts[vo::Sound::Missile];
        const unsigned locks = sounds->playCounts[vo::Sound::MissileEmpty];
        stepOnce();
        if (sounds->playCounts[vo::Sound::Missile] > shots)
            fired.push_back(i);
        if (sounds->playCounts[vo::Sound::MissileEmpty] > locks)
            locked.push_back(i);
        // At step 10 there are still three missiles, so no fourth was fired while they lived; all
        // are destroyed to show that the lock still runs out on its own.
        if (i == 10) {
            ASSERT_EQ(3, countOf(vo::ObjectType::HomingMissile)) << "no fourth while three live";
            for (auto& missile : objectsOf<vo::HomingMissile>(vo::ObjectType::HomingMissile))
                missile->destroy();
        }
    }
    // Shots come at 1, 4 and 7, every 3 steps; the lock starts at 8 once the third missile is out,
    // and firing picks up again at 58, 50 steps later.
    EXPECT_EQ(std::vector<int>({1, 4, 7, 58}), fired);
    EXPECT_EQ(std::vector<int>({8}), locked) << "the lock sound plays once";
    // Once firing has started again, the reload flag is clear.
    EXPECT_FALSE(plane->reloadStarted);
}

TEST_F(Weapons, CannonFiresAShellWithTwoBurstsOfSparks)
{
    auto plane = launch(BodyOriginal, EngineOriginal, WeaponCannon);
    hold({SDLK_x});
    room->update();
    const auto shells = objectsOf<vo::PlasmaBullet>(vo::ObjectType::Plasma);
    ASSERT_EQ(1u, shells.size());
    // The shell flies at 10.
    EXPECT_NEAR(10.0f, shells[0]->getVelocity().norm(), 1e-4f);
    EXPECT_EQ(8, explosionsNamed("explode_tiny"));
    // Every FxExplosion in the room at this point is one of the shell's sparks, so each one's
    // speed must be between 5 and 15.
    for (const auto& spark : objectsOf<vo::FxExplosion>(vo::ObjectType::FxExplosion)) {
        const float k = spark->getVelocity().norm();
        EXPECT_GE(k, 5.0f);
        EXPECT_LE(k, 15.0f);
    }
    EXPECT_EQ(1, particlesNamed("plasmafireflash"));
}

TEST_F(Weapons, LaserPlaysItsLoopOnceAndStopsItOnRelease)
{
    // This test uses the real resources, scene, game data and audio controller built from the data
    // folder instead of the fixture's, so the loop sound's playing state can be read back.
    vo::resourceManager = std::make_shared<eng::ResourceManager>(core, eng::Path(testenv::builtDataDir() + "/"));
    vo::scene = std::make_shared<eng::Scene>(256);
    vo::scene->initialize(core);
    vo::gameData = std::make_shared<vo::GameData>(vo::resourceManager);
    vo::gameData->partNames = {{{"original"}, {"original"}, {"original", "laser"}}};
    vo::gameData->record()[6] = 100;
    sounds = std::make_shared<vo::AudioController>();
    sounds->init();

    auto plane = launch(BodyOriginal, EngineOriginal, WeaponLaser);
    // Sound 29 plays only in the first of 5 held steps: the loop starts once and goes on playing
    // without a restart.
    EXPECT_EQ(std::vector<int>({1}), stepsWithSound(29, 5));
    EXPECT_TRUE(sounds->isPlaying(vo::Sound::Laser));
    // fireReady stays false while the beam is held.
    EXPECT_FALSE(plane->fireReady);
    EXPECT_EQ(1, countOf(vo::ObjectType::Laser)) << "each beam is gone one step after it was traced";
    hold({});
    // Two steps after release, the loop is stopped and the weapon is ready again.
    stepOnce();
    stepOnce();
    EXPECT_FALSE(sounds->isPlaying(vo::Sound::Laser));
    EXPECT_GE(sounds->stopCounts[vo::Sound::Laser], 1u);
    EXPECT_TRUE(plane->fireReady);

    // Everything this test set up is released by hand, the plane and rooms before the audio and
    // resource objects, so the next test does not start with them.
    plane.reset();
    room.reset();
    vo::currentRoom.reset();
    sounds.reset();
    vo::audio.reset();
    vo::gameData.reset();
    vo::scene.reset();
    vo::resourceManager.reset();
}

} // namespace
