// The submarine and its boss in a bare room, step by step: rising, surfacing, the missiles (or
// the aces and the gun sweep), the dive and the unscored escape; the splashes only while moving;
// a sinking that leaves explosions and an unmirrored wreck; and the coordinator sending them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AceFixture.h"
#include "game/enemies/Acemarine.h"
#include "game/enemies/ArtilleryGun.h"
#include "game/enemies/Missile.h"
#include "game/enemies/Submarine.h"
#include "game/enemies/SubmarineSink.h"
#include "game/framework/SpawnSettings.h"
#include "game/framework/Statistics.h"
#include "game/hud/MissionText.h"
#include "game/world/CameraBehaviour.h"
#include "game/world/FxParticle.h"

namespace {

using acetest::AceTest;
namespace T = vo::ObjectType;

class SubmarineTest : public AceTest {
protected:
    // Built on the ace fixture so that the ace's plane and its helpers are available. The splash
    // particle is made to last and to stop animating.
    void SetUp() override
    {
        AceTest::SetUp();
        // Splashes that stay, so that the count of them tells the steps that made one.
        vo::FxParticleData& splash = app->getParticleDefinitions()[eng::Hash("splashSub")];
        splash.ttl = 100000;
        splash.imagespeed = 0.0f;
    }

    template <class Kind>
    std::shared_ptr<Kind> surfacing(std::shared_ptr<vo::Object> aim)
    {
        // The point given here is not where the enemy ends up: the tests find it across the view
        // at height 40.
        auto made = room->create<Kind>(eng::Vector2f(0.0f, 0.0f));
        if (aim)
            made->setTarget(aim);
        return made;
    }

    // Wrecks carry the generic type, so they are found by filtering the generic objects down to
    // SubmarineSink.
    size_t sinks() const { return objectsOf<vo::SubmarineSink>(T::Generic).size(); }
};

// Counted from the submarine's creation: alarm 0 (surfacetimer 30) fires in update 31, the first
// alarm 1 (firesalvotimer 10) ten updates later.
TEST_F(SubmarineTest, ASubmarineRisesLaunchesItsMissilesTwentyApartAndDivesAwayUnscored)
{
    auto aim = marker(eng::Vector2f(0.0f, -400.0f));
    auto sub = surfacing<vo::Submarine>(aim);
    // The submarine appears between 300 left of the view's left edge and 900 to its right.
    const float left = room->getViewOrigin().x();
    EXPECT_TRUE(sub->getPosition().x() >= left - 300.0f && sub->getPosition().x() <= left + 900.0f);
    EXPECT_EQ(sub->getPosition().y(), 40.0f);
    EXPECT_EQ(sub->health, 70.0f);
    EXPECT_EQ(sub->missilesLeft, 3);
    std::shared_ptr<vo::BecomeGameOver> transition;

    std::vector<int> launches, still, splashing;
    int surfaced = 0, dive = 0, gone = 0;
    std::weak_ptr<vo::Submarine> watch = sub;
    // Only the room holds the submarine now, so the weak pointer reports the update in which it
    // left.
    sub.reset();
    for (int update = 1; update <= 200 && !gone; ++update) {
        // Counts are taken before each update, so a rise after it marks the update that launched a
        // missile or made a splash.
        const int missiles = room->count(T::Missile);
        const int splashes = particlesNamed("splashSub");
        // The pending game over is made in the update the submarine is expected to leave, to show
        // that it still held the game over off.
        if (update == 131)
            transition = pendingGameOver(3);
        room->update();
        if (particlesNamed("splashSub") > splashes)
            splashing.push_back(update);
        auto s = watch.lock();
        if (!s) {
            gone = update;
            break;
        }
        if (room->count(T::Missile) > missiles) {
            launches.push_back(update);
            // The newest missile sits 16 above the submarine's position.
            const eng::Vector2f offset = objectsOf<vo::Missile>(T::Missile).back()->getPosition() - s->getPosition();
            EXPECT_EQ(offset, eng::Vector2f(0.0f, -16.0f)) << "from the deck";
        }
        // Surfacing is taken as the first update that ends with zero velocity, and the dive as the
        // first with a positive y velocity.
        if (!surfaced && s->velocity == eng::Vector2f(0.0f, 0.0f))
            surfaced = update;
        if (!dive && s->velocity.y() > 0.0f) {
            dive = update;
            EXPECT_EQ(s->velocity.y(), 0.5f) << "back the way it came";
        }
    }
    EXPECT_EQ(surfaced, 31);
    EXPECT_EQ(launches, (std::vector<int>{41, 61, 81})) << "missiles at 0, 20 and 40 after the first alarm 1";
    EXPECT_EQ(dive, 101) << "the dive at 60";
    EXPECT_EQ(gone, 131) << "surfacetimer steps later";
    // A splash in every step that starts moving: rising up to the one whose alarm stops it,
    // diving from the one after the dive began until the last.
    ASSERT_EQ(static_cast<int>(splashing.size()), 31 + 30) << "none while it waits on the surface";
    EXPECT_EQ(splashing.front(), 1);
    EXPECT_EQ(splashing[30], 31);
    EXPECT_EQ(splashing[31], 102);
    EXPECT_EQ(splashing.back(), 131);
    EXPECT_EQ(room->count(T::ScoreText), 0) << "an escape scores nothing";
    EXPECT_EQ(sinks(), 0u);
    EXPECT_EQ(explosionsNamed("explode_big") + explosionsNamed("explode_medium"), 0);
    EXPECT_EQ(alarmOf(*transition, 0), vo::BecomeGameOver::kPostponeTo) << "yet it held off the game over";
}

TEST_F(SubmarineTest, WithoutMissilesOrATargetTheDiveStillComesOnTime)
{
    struct Case {
        const char* name;
        int missiles;
        bool target;
        int dive;
    } cases[] = {
        {"no missiles: the first alarm 1 dives", 0, true, 41},
        {"no target: the count runs down unlaunched", 3, false, 101},
    };
    for (const Case& c : cases) {
        freshRoom();
        app->submarineData.bulletspersalvo = c.missiles;
        // A null aim leaves the submarine untargeted.
        auto sub = surfacing<vo::Submarine>(c.target ? marker(eng::Vector2f(0.0f, -400.0f)) : nullptr);
        int dive = 0;
        // The cap of 120 updates keeps a submarine that never dives from looping forever.
        for (int update = 1; update <= 120 && !dive; ++update) {
            room->update();
            if (sub->velocity.y() > 0.0f)
                dive = update;
        }
        EXPECT_EQ(dive, c.dive) << c.name;
        EXPECT_EQ(room->count(T::Missile), 0) << c.name;
    }
}

TEST_F(SubmarineTest, ASunkSubmarineBurstsAndLeavesAnUnmirroredSinkingWreck)
{
    auto plane = acePlane();
    // A camera with no shake is set up, so the 2.0 read later comes from the sinking.
    vo::gameCamera = room->create<vo::CameraBehaviour>(eng::Vector2f(0.0f, 0.0f));
    vo::gameCamera->shake = 0.0f;
    auto sub = surfacing<vo::Submarine>(plane);
    // The submarine is mirrored here to show that the wreck does not copy its scale.
    sub->setScale(-1.0f, 1.0f);
    sub->health = 0.0f;
    // The submarine still moves by its velocity in its final update, and the wreck is expected
    // where that move leaves it.
    const eng::Vector2f at = sub->getPosition() + sub->velocity;
    sub.reset();
    room->update();
    EXPECT_EQ(room->count(T::Submarine), 0);
    // Six blasts in all, counting both the big and the medium ones.
    EXPECT_EQ(explosionsNamed("explode_big") + explosionsNamed("explode_medium"), 6);
    EXPECT_EQ(particlesNamed("planepart"), 4 + 3 * explosionsNamed("explode_big")) << "its own and the big blasts'";
    EXPECT_EQ(room->count(T::DramaCamera), 1);
    EXPECT_EQ(room->count(T::ScoreText), 1);
    ASSERT_EQ(sinks(), 1u);
    std::shared_ptr<vo::SubmarineSink> wreck = first<vo::SubmarineSink>(T::Generic);
    EXPECT_EQ(wreck->getScale(), eng::Vector2f(1.0f, 1.0f)) << "never mirrored";
    EXPECT_EQ(wreck->getPosition(), at);
    EXPECT_EQ(wreck->velocity, eng::Vector2f(0.0f, 0.5f));
    EXPECT_EQ(vo::gameCamera->shake, 2.0f);
    // The wreck's turn rate is at most a quarter of a degree a step, expressed in radians.
    EXPECT_LE(std::fabs(wreck->turnRate), 0.25f / vo::kDegreesPerRadian);
    std::weak_ptr<vo::SubmarineSink> watch = wreck;
    wreck.reset();
    int life = 0;
    // The cap of 300 updates is well beyond kLifeSteps + 1, the life expected below.
    while (!watch.expired() && life < 300) {
        room->update();
        ++life;
    }
    EXPECT_EQ(life, vo::SubmarineSink::kLifeSteps + 1);
    // The global camera is cleared so that it does not outlive this test.
    vo::gameCamera.reset();
}

// Counted from the boss's creation: surfacetimer 50, firstacelaunchinterval 10, acelaunchinterval
// 30, two aces, 120 steps to the dive, sinkingtimer 40; salvos from update 6 every 6 updates.
TEST_F(SubmarineTest, TheBossRisesSweepsItsGunsLaunchesItsAcesAndDivesAwayUnscored)
{
    auto aim = marker(eng::Vector2f(0.0f, -600.0f));
    auto boss = surfacing<vo::Acemarine>(aim);
    const float left = room->getViewOrigin().x();
    EXPECT_TRUE(boss->getPosition().x() >= left && boss->getPosition().x() <= left + 600.0f);
    EXPECT_EQ(boss->getPosition().y(), 40.0f);
    EXPECT_EQ(boss->acesLeft, 2);
    EXPECT_EQ(boss->gunSweep, 1.0f);
    // The boss creates its two guns as it is made.
    auto guns = objectsOf<vo::ArtilleryGun>(T::ArtilleryGun);
    ASSERT_EQ(guns.size(), 2u);
    for (auto& gun : guns) {
        EXPECT_EQ(gun->target.lock(), aim) << "handed the boss's target";
        EXPECT_FALSE(gun->configuration.trackTarget) << "the boss aims them";
        EXPECT_EQ(gun->configuration.projectileType, T::ArtilleryBullet);
        EXPECT_EQ(gun->randomZ, guns[0]->randomZ) << "one generator state for both";
    }

    std::vector<int> aceLaunches, salvos, silentSalvos;
    int surfaced = 0, dive = 0, gone = 0;
    std::weak_ptr<vo::Acemarine> watch = boss;
    boss.reset();
    for (int update = 1; update <= 400; ++update) {
        const int aces = room->count(T::Ace);
        const int shells = room->count(T::ArtilleryBullet);
        // The gun angle is read before the update, and the lock is dropped before stepping so the
        // test holds no strong reference while the room may remove the boss.
        auto before = watch.lock();
        const float angle = before ? before->gunAngle : 0.0f;
        before.reset();
        room->update();
        auto b = watch.lock();
        if (!b) {
            gone = update;
            break;
        }
        if (room->count(T::Ace) > aces) {
            aceLaunches.push_back(update);
            auto ace = objectsOf<vo::Ace>(T::Ace).back();
            EXPECT_EQ(ace->target.lock(), aim);
            EXPECT_EQ(ace->getDirection(), eng::Vector2f(0.0f, -1.0f));
            EXPECT_EQ(ace->velocity, eng::Vector2f(0.0f, -6.0f)) << "climbing";
        }
        // A change of gun angle marks a salvo step, with shells or, in the dive, without them.
        if (b->gunAngle != angle) {
            if (room->count(T::ArtilleryBullet) > shells) {
                salvos.push_back(update);
                EXPECT_EQ(room->count(T::ArtilleryBullet) - shells, 2) << "both guns at update " << update;
                // The angle is held in degrees. The left gun's direction mirrors the right one's
                // in x.
                const float a = angle / vo::kDegreesPerRadian;
                auto left = b->guns[vo::Acemarine::kLeftGun].lock();
                auto right = b->guns[vo::Acemarine::kRightGun].lock();
                EXPECT_NEAR(left->getDirection().x(), -std::cos(a), 1e-5f);
                EXPECT_NEAR(right->getDirection().x(), std::cos(a), 1e-5f);
                EXPECT_NEAR(left->getDirection().y(), -std::sin(a), 1e-5f);
            } else {
                silentSalvos.push_back(update);
            }
        }
        // Guns ride along on the deck.
        EXPECT_EQ(b->guns[vo::Acemarine::kLeftGun].lock()->getPosition(),
                  b->getPosition() + eng::Vector2f(-74.0f, -16.0f));
        if (!surfaced && b->velocity == eng::Vector2f(0.0f, 0.0f))
            surfaced = update;
        if (!dive && b->velocity.y() > 0.0f)
            dive = update;
    }
    EXPECT_EQ(surfaced, 51);
    EXPECT_EQ(aceLaunches, (std::vector<int>{61, 91}));
    EXPECT_EQ(dive, 211) << "120 steps after the last ace";
    EXPECT_EQ(gone, 251);
    ASSERT_FALSE(salvos.empty());
    EXPECT_EQ(salvos.front(), 6);
    for (size_t i = 1; i < salvos.size(); ++i)
        EXPECT_EQ(salvos[i] - salvos[i - 1], 6);
    EXPECT_EQ(salvos.back(), 210) << "the last before the dive";
    // Salvo steps keep coming every 6 updates after the dive at 211: 216, 222, 228, 234, 240 and
    // 246 make six, none of them firing.
    EXPECT_EQ(static_cast<int>(silentSalvos.size()), 6) << "216 to 246: sweeping, silent in the dive";
    // The guns are gone one update after the boss.
    room->update();
    EXPECT_EQ(room->count(T::ArtilleryGun), 0) << "the guns went with it";
    EXPECT_EQ(room->count(T::ScoreText), 0) << "an escape scores nothing";
    EXPECT_EQ(explosionsNamed("explode_big") + explosionsNamed("explode_medium"), 0);
}

TEST_F(SubmarineTest, TheGunSweepVisitsEveryThirdDegreeUpAndDownComparedAsAnInteger)
{
    auto boss = surfacing<vo::Acemarine>(nullptr);
    std::vector<int> angles;
    for (int salvo = 0; salvo < 64; ++salvo) {
        angles.push_back(static_cast<int>(boss->gunAngle));
        // Calling alarm 3 directly advances the sweep by one salvo and re-arms the alarm at 6.
        boss->onAlarm(3);
    }
    std::vector<int> expected;
    for (int a = 0; a <= 90; a += 3)
        expected.push_back(a);
    for (int a = 87; a >= 0; a -= 3)
        expected.push_back(a);
    for (int a : {3, 6, 9})
        expected.push_back(a);
    // The angle climbs 0 to 90 by 3 (31 values), falls 87 to 0 (30), then climbs again with 3, 6
    // and 9, making 64 in all.
    EXPECT_EQ(angles, expected);
    EXPECT_EQ(alarmOf(*boss, 3), 6);
    EXPECT_EQ(room->count(T::ArtilleryBullet), 0) << "no target: no shells";
}

TEST_F(SubmarineTest, AKilledBossBurstsEvenInItsDiveAndADeadTargetGetsNoAces)
{
    auto plane = acePlane();
    auto boss = surfacing<vo::Acemarine>(plane);
    // Alarm 0 ends the rise, and the first alarm 1 launches one ace at the plane.
    boss->onAlarm(0);
    boss->onAlarm(1);
    EXPECT_EQ(room->count(T::Ace), 1);
    // With no target, the next alarm 1 uses up the last ace without making one and arms the dive
    // delay; the alarm after that starts the dive.
    boss->setTarget(std::weak_ptr<vo::Object>());
    boss->onAlarm(1);
    EXPECT_EQ(boss->acesLeft, 0) << "used up";
    EXPECT_EQ(room->count(T::Ace), 1) << "but nothing made";
    EXPECT_EQ(alarmOf(*boss, 1), vo::Acemarine::kDiveDelay);
    boss->onAlarm(1);
    EXPECT_EQ(boss->velocity, eng::Vector2f(0.0f, 0.5f)) << "diving";

    // Killed in mid-dive, the boss still bursts: 12 blasts, and 8 parts of its own plus 3 for each
    // big blast.
    boss->health = 0.0f;
    boss.reset();
    room->update();
    EXPECT_EQ(room->count(T::AceMarine), 0);
    EXPECT_EQ(explosionsNamed("explode_big") + explosionsNamed("explode_medium"), 12);
    EXPECT_EQ(particlesNamed("planepart"), 8 + 3 * explosionsNamed("explode_big")) << "its own and the big blasts'";
    int upward = 0;
    // A plane-part particle counts as thrown up when its y velocity is not positive, the opposite
    // sign to the dive's 0.5.
    for (auto& part : objectsOf<vo::FxParticle>(T::Generic))
        upward += part->definition.spritename == "p_planepart" && part->velocity.y() <= 0.0f;
    EXPECT_GE(upward, 8) << "its own debris flies up";
    EXPECT_EQ(room->count(T::DramaCamera), 1);
    EXPECT_EQ(room->count(T::ScoreText), 1);
    // As with the escape, the guns leave one update after the boss.
    room->update();
    EXPECT_EQ(room->count(T::ArtilleryGun), 0);
}

TEST_F(SubmarineTest, TheCoordinatorSendsAcesLaserAcesInPairsSubmarinesAndTheBoss)
{
    vo::SpawnSettings settings;
    settings.initialDifficulty = 1000.0f;
    // An ace cap of 1 per point of difficulty, with a difficulty of 100000, keeps aces from ever
    // meeting their cap.
    settings.maxNumAcePerDifficultyPerc = 1.0f;
    auto coordinator = room->create<vo::SpawnCoordinator>(eng::Vector2f(0.0f, 0.0f));
    coordinator->useSettings(&settings);
    auto aim = marker(eng::Vector2f(0.0f, -400.0f));
    coordinator->setTarget(aim);
    struct Case {
        int kind;
        float laserChance;
        int type, made;
        const char* line;
    } cases[] = {
        {T::Ace, 0.0f, T::Ace, 1, "Verbose: SpawnCoordinator: Spawning vo::ObjectType::Ace "},
        {T::Ace, 1.0f, T::LaserAce, 2, "Verbose: SpawnCoordinator: Spawning vo::ObjectType::LaserAce 2x"},
        {T::Ace, 1.0f, T::LaserAce, 4, "Verbose: SpawnCoordinator: Spawning vo::ObjectType::LaserAce 2x"},
        {T::Submarine, 0.0f, T::Submarine, 1, "Verbose: SpawnCoordinator: Spawning vo::ObjectType::Submarine "},
        {T::AceMarine, 0.0f, T::AceMarine, 1, "Verbose: SpawnCoordinator: Spawning vo::ObjectType::AceMarine "},
    };
    for (const Case& c : cases) {
        vo::SpawnRow row;
        row.difficulty = 0.0f;
        row.choose = {c.kind};
        settings.spawnlist = {row};
        settings.AceToLaserAceChance = c.laserChance;
        coordinator->difficulty = 100000.0f;
        // The same single check as the other file's helper: the alarm is cleared, then alarm 0
        // runs.
        coordinator->setAlarm(0, -1);
        coordinator->onAlarm(0);
        // The room keeps what earlier cases made, so the laser aces count 2, then 4, one pair for
        // each send.
        EXPECT_EQ(room->count(c.type), c.made) << c.line;
        for (const auto& entry : room->getObjectsOfType(c.type))
            EXPECT_EQ(std::dynamic_pointer_cast<vo::Enemy>(entry.lock())->target.lock(), aim) << c.line;
    }
    EXPECT_EQ(countLines("Verbose: SpawnCoordinator: Spawning vo::ObjectType::LaserAce 2x"), 2);
    // Two sends of laser aces raise only one radar warning.
    EXPECT_EQ(room->count(T::MissionText), 1) << "the laser aces' radar warning, once";
    EXPECT_EQ(coordinator->laserAceWarned, 1);
    EXPECT_EQ(countStarting("Error:"), 0) << capturedText();
}

} // namespace
