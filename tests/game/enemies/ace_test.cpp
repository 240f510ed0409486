// The ace pilots in a bare room: the bounded turn and the fair coin they steer by, the gun's aim
// flags that share the turn, where an ace comes in, the bullet of its first step, its salvos,
// the near test of the sea's damage, gliding, the way back into view, steering that never gives
// a value that is not a number, and its death.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AceFixture.h"
#include "engine/Random.h"
#include "game/enemies/ArtilleryGun.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/Missile.h"
#include "game/enemies/TurnTowards.h"
#include "game/framework/GameData.h"
#include "game/framework/Sound.h"
#include "game/hud/ScoreText.h"
#include "game/world/CameraBehaviour.h"
#include "game/world/Effects.h"

namespace {

using acetest::AceTest;
namespace T = vo::ObjectType;

// Heading of a vector in degrees, from atan2, so it lies in (-180, 180]; negative y reads as up in
// these tests, so (0, -1) gives -90 and (1, 1) gives 45.
float degreesOf(const eng::Vector2f& v)
{
    return std::atan2(v.y(), v.x()) * vo::kDegreesPerRadian;
}

// True only when both components are finite numbers; a NaN or an infinity in either one fails.
bool finite(const eng::Vector2f& v)
{
    return std::isfinite(v.x()) && std::isfinite(v.y());
}

// Each case turns `from` toward `to` by at most `maxStep` degrees and names the heading expected
// afterwards.
TEST(AceSteering, TurnTowardsTakesTheShorterWayByAtMostTheStep)
{
    struct Case {
        const char* name;
        eng::Vector2f from, to;
        float maxStep;
        float expected; // degrees
    } cases[] = {
        {"limited by the rate", {1, 0}, {0, -1}, 5, -5},
        {"the whole difference when it is smaller", {1, 0}, {1, 1}, 90, 45},
        {"exactly onto the target", {1, 0}, {0, 1}, 90, 90},
        {"just past half a turn above: up", {1, 0}, {-1, -0.001f}, 10, -10},
        {"just past half a turn below: down", {1, 0}, {-1, 0.001f}, 10, 10},
        {"across 180 from above", {-1, 0.01f}, {-1, -0.01f}, 4, -176.5730f},
        {"across 180 from below", {-1, -0.01f}, {-1, 0.01f}, 4, 176.5730f},
        {"no step keeps the start, made unit", {3, 4}, {-1, 0}, 0, 53.1301f},
        {"a vanished start counts as +x", {0, 0}, {0, -1}, 30, -30},
        {"a vanished goal counts as +x", {0, 1}, {0, 0}, 30, 60},
    };
    // Every result must be finite and of unit length whatever the input lengths, and within 2e-3
    // degrees of the expected heading; for example, (3, 4) with step 0 gives (0.6, 0.8), which is
    // 53.1301 degrees.
    for (const Case& c : cases) {
        const eng::Vector2f turned = vo::turnTowards(c.from, c.to, c.maxStep);
        ASSERT_TRUE(finite(turned)) << c.name;
        EXPECT_NEAR(turned.norm(), 1.0f, 1e-6f) << c.name;
        EXPECT_NEAR(degreesOf(turned), c.expected, 2e-3f) << c.name << ": expected " << c.expected << ", got "
                                                        << degreesOf(turned);
    }
}

// Seeding the shared generator and a twin with the same seed lets each flip be compared with one
// twin draw.
TEST(AceSteering, TheCoinIsOneFreshSignedDrawAndFair)
{
    for (uint32_t seed : {1u, 77u, 123456u}) {
        vo::random = std::make_shared<eng::Random>(seed);
        eng::Random twin(seed);
        int heads = 0;
        int matches = 0;
        const int flips = 20000;
        // Every flip must equal the twin's nextSigned() > 0, so each coinFlip takes exactly one
        // signed draw, and heads means a positive draw.
        for (int i = 0; i < flips; ++i) {
            const bool flip = vo::coinFlip();
            heads += flip;
            matches += flip == (twin.nextSigned() > 0.0f);
        }
        EXPECT_EQ(matches, flips) << "seed " << seed;
        // Over 20000 flips the share of heads must stay between 0.48 and 0.52 for each seed.
        const double share = static_cast<double>(heads) / flips;
        EXPECT_GT(share, 0.48) << "seed " << seed << ": share of heads " << share;
        EXPECT_LT(share, 0.52) << "seed " << seed << ": share of heads " << share;
    }
    // The seeded shared generator set above is dropped after the test.
    vo::random.reset();
}

// The gun shares the turn; its flags choose what it turns toward and when.
TEST_F(AceTest, TheGunsAimFlagsChooseWhereAndWhenItTurns)
{
    // The marker sits 600 units straight above the gun, so plain tracking ends at -90 degrees.
    // Leading a target that moves sideways at kLeadShotSpeed gives -45 degrees, which fits an aim
    // point 600 to the side at the same 600 up.
    struct Case {
        const char* name;
        bool lead, track, whenReady, enabled;
        float expected; // degrees after one unlimited turn
    } cases[] = {
        {"tracking straight at the target", false, true, false, true, -90.0f},
        {"leading a target moving at the shot speed", true, true, false, true, -45.0f},
        {"no tracking: the barrel stays", false, false, false, true, 0.0f},
        {"ready only when enabled, and disabled", false, true, true, false, 0.0f},
        {"ready only when enabled, and enabled", false, true, true, true, -90.0f},
    };
    // Each case builds its own gun and marker and destroys them at the end, so no case sees
    // another's objects.
    for (const Case& c : cases) {
        auto aim = marker(eng::Vector2f(0.0f, -700.0f));
        aim->velocity = eng::Vector2f(vo::ArtilleryGun::kLeadShotSpeed, 0.0f);
        auto gun = room->create<vo::ArtilleryGun>(eng::Vector2f(0.0f, 0.0f));
        vo::ArtilleryData data;
        data.projectileType = T::ArtilleryBullet;
        data.leadTarget = c.lead;
        data.trackTarget = c.track;
        data.trackWhenReady = c.whenReady;
        // A rotation speed of 180 within a 90 degree limit lets one step reach -90 from a heading
        // of 0, so the step size never decides the result.
        data.gunrotationspeed = 180.0f;
        data.angleLimit = 90.0f;
        gun->configure(data, "acemarine_gun", 1, 2, false);
        gun->setPosition(0.0f, -100.0f);
        gun->setEnabled(c.enabled);
        gun->setTarget(aim);
        gun->step();
        EXPECT_NEAR(degreesOf(gun->getDirection()), c.expected, 1e-3f) << c.name;
        gun->destroy();
        aim->destroy();
    }
}

// Forty aces are made the way the spawner makes them, and each must appear 10 to 1010 units left
// of the view's left edge or 610 to 1610 units right of it, between 200 and 1200 units up.
TEST_F(AceTest, AcesComeInBesideTheViewBoostingWithTheBodyAsTheirBounds)
{
    const float left = room->getViewOrigin().x();
    for (int i = 0; i < 40; ++i) {
        auto made = room->create<vo::Ace>(eng::Vector2f(0.0f, 0.0f));
        const eng::Vector2f p = made->getPosition();
        EXPECT_TRUE((p.x() <= left - 10.0f && p.x() >= left - 1010.0f) ||
                    (p.x() >= left + 610.0f && p.x() <= left + 1610.0f))
            << p.x();
        EXPECT_TRUE(p.y() <= -200.0f && p.y() >= -1200.0f) << p.y();
        EXPECT_EQ(made->health, 60.0f);
        EXPECT_EQ(made->gliding, 0.0f);
        EXPECT_EQ(made->thrust, 0.2f);
        EXPECT_EQ(made->maxSpeed, 9.0f);
        EXPECT_NEAR(made->getSpeed(), 6.0f, 1e-4f);
        // The fixture's body sprite is 20 by 10 and its wings are 30 by 6, so a size of 20 by 10
        // shows that the body set the bounds.
        EXPECT_EQ(made->getBounds().size(), eng::Vector2f(20.0f, 10.0f)) << "the body's frame, set last";
        // Alarm 0 starts the salvo, alarm 1 the rethink and alarm 3 the boost switch; each is
        // checked against its drawn range.
        const int salvo = alarmOf(*made, 0), rethink = alarmOf(*made, 1), boost = alarmOf(*made, 3);
        EXPECT_TRUE(salvo >= 30 && salvo <= 180) << salvo;
        EXPECT_TRUE(rethink >= 1 && rethink <= 41) << rethink;
        EXPECT_TRUE(boost >= 60 && boost <= 120) << boost;
        made->destroy();
    }
    // One spawn sound per ace made, so 40 in all.
    EXPECT_EQ(sounds->playCounts[vo::Sound::AceSpawn], 40) << "sndacespawn for each";
}

// Alarm 2 is read through the alarm map's subscript in the first step, which makes it with
// count 0: it fires at the end of that step with nothing left in the salvo.
TEST_F(AceTest, TheFirstStepFiresOneBulletUnlessTheAceIsFast)
{
    // Speed 5 stays within maxSpeed 20, set below, and fires one bullet; speed 12 fires none.
    // Turning sfmt on adds one missile in either case.
    struct Case {
        float speed;
        uint8_t sfmt;
        int bullets, missiles;
    } cases[] = {{5.0f, 0, 1, 0}, {5.0f, 1, 1, 1}, {12.0f, 0, 0, 0}, {12.0f, 1, 0, 1}};
    for (const Case& c : cases) {
        freshRoom();
        vo::gameData->sfmt() = c.sfmt;
        auto made = ace<vo::Ace>(nullptr, eng::Vector2f(0.0f, -700.0f), eng::Vector2f(c.speed, 0.0f),
                                 eng::Vector2f(0.0f, -1.0f));
        made->maxSpeed = 20.0f;
        stepOnce();
        EXPECT_EQ(made->turnFactor, 1.0f) << "alarm 2 was 0 when the first step read it";
        EXPECT_EQ(made->burstLeft, -1);
        EXPECT_EQ(room->count(T::EBullet), c.bullets) << "at speed " << c.speed << ", sfmt " << int(c.sfmt);
        EXPECT_EQ(room->count(T::Missile), c.missiles) << "at speed " << c.speed << ", sfmt " << int(c.sfmt);
        // The ace heads straight up, so the bullet flies at bulletspeed 10 along the nose, which
        // is (0, -10), and it starts one shot step (10 units) ahead.
        if (c.bullets == 1) {
            auto bullet = room->findFirst(T::EBullet);
            const eng::Vector2f w = bullet->getVelocity();
            EXPECT_NEAR(w.x(), 0.0f, 1e-4f) << "along the nose, not the flight";
            EXPECT_NEAR(w.y(), -10.0f, 1e-4f);
            const eng::Vector2f offset = bullet->getPosition() - made->getPosition();
            EXPECT_NEAR(offset.y(), -10.0f, 1e-3f) << "one shot step ahead";
        }
        // The missile follows the flight, (speed, 0), rather than the nose, and takes the flight's
        // speed of 5.
        if (c.missiles == 1) {
            auto missile = room->findFirst(T::Missile);
            EXPECT_NEAR(degreesOf(missile->getVelocity()), degreesOf(made->getVelocity()), 2.0f)
                << "along the flight";
            EXPECT_NEAR(missile->getVelocity().norm(), 5.0f, 1e-4f);
        }
        stepOnce();
        EXPECT_EQ(made->turnFactor, 0.6f) << "the fired alarm counts on below 0";
    }
    // sfmt is a shared setting, so it is put back to 0 for later tests.
    vo::gameData->sfmt() = 0;
}

TEST_F(AceTest, ASalvoStartsThreeStepsAfterItsAlarmAndFiresEveryInterval)
{
    // The first step may fire the first-step bullet, so `first` holds the count that the salvo's
    // shots are measured from.
    auto aim = marker(eng::Vector2f(300.0f, -700.0f));
    auto made = ace<vo::Ace>(aim, eng::Vector2f(0.0f, -700.0f), eng::Vector2f(2.0f, 0.0f));
    stepOnce();
    const int first = room->count(T::EBullet);
    made->setAlarm(0, 0);
    std::vector<int> shots;
    // Alarm 0 set to 0 fires in step 0; that step loads burstLeft with bulletspersalvo (3) and
    // rearms alarm 0 somewhere in 39 to 99.
    for (int step = 0; step < 16; ++step) {
        const int before = room->count(T::EBullet);
        stepOnce();
        if (room->count(T::EBullet) > before)
            shots.push_back(step);
        if (step == 0) {
            EXPECT_EQ(made->burstLeft, 3);
            const int next = alarmOf(*made, 0);
            EXPECT_TRUE(next >= 39 && next <= 99) << next;
        }
    }
    EXPECT_EQ(shots, (std::vector<int>{3, 7, 11})) << "3 steps after alarm 0, then every bulletfireinterval (4)";
    EXPECT_EQ(made->burstLeft, 0);
    EXPECT_EQ(room->count(T::EBullet) - first, 3);

    // A salvo whose target is gone is not started.
    aim.reset();
    // The test's own handle is dropped at 750 and every Marker is destroyed, so after one step the
    // ace's weak target has expired.
    for (const auto& entry : room->getObjectsOfType(T::Generic))
        if (auto object = entry.lock())
            if (std::dynamic_pointer_cast<enemytest::Marker>(object))
                object->destroy();
    stepOnce();
    ASSERT_TRUE(made->target.expired());
    // Alarm 0 fires again, but with no target no salvo starts: no bullet appears in ten steps and
    // burstLeft stays 0.
    made->setAlarm(0, 0);
    const int before = room->count(T::EBullet);
    for (int step = 0; step < 10; ++step)
        stepOnce();
    EXPECT_EQ(room->count(T::EBullet), before);
    EXPECT_EQ(made->burstLeft, 0);
}

TEST_F(AceTest, TheSeaHurtsABoostingAceOnlyNearItsTarget)
{
    // With environmentaldmg 0.5, an ace under water loses 0.5 health at 340 units from its target
    // but none at 360; with no target it glides and takes no damage.
    struct Case {
        const char* name;
        float distance;
        bool hasTarget;
        float health;
    } cases[] = {
        {"340 units away", 340.0f, true, 59.5f},
        {"360 units away", 360.0f, true, 60.0f},
        {"no target: gliding", 0.0f, false, 60.0f},
    };
    for (const Case& c : cases) {
        freshRoom();
        std::shared_ptr<enemytest::Marker> aim;
        if (c.hasTarget)
            aim = marker(eng::Vector2f(c.distance, 50.0f));
        auto made = ace<vo::Ace>(aim, eng::Vector2f(0.0f, 50.0f), eng::Vector2f(0.0f, 0.0f));
        // Alarm 2 set below 0 keeps the first step from making it at count 0 and firing.
        made->setAlarm(2, -1);
        stepOnce();
        EXPECT_EQ(made->health, c.health) << c.name;
        // Both the health loss and the upward push, bounded by environmentalYforce 0.9, are
        // checked in every case.
        EXPECT_EQ(made->contact.seaCounter, 39) << c.name << ": set to 40 and one drip step taken";
        EXPECT_LT(made->velocity.y(), -0.5f) << c.name << ": pushed up under water in any case";
    }
}

TEST_F(AceTest, AGlidingAceHasNoFlameNoPushAndRaisesItsNose)
{
    // No target means gliding. Gravity 0.15 takes the velocity (3, 0) to (3, 0.15), and friction
    // then takes 0.03 off the speed: sqrt(9.0225) - 0.03.
    auto made = ace<vo::Ace>(nullptr, eng::Vector2f(0.0f, -700.0f), eng::Vector2f(3.0f, 0.0f));
    made->setAlarm(2, -1);
    stepOnce();
    EXPECT_EQ(boostPuffs(), 0);
    const eng::Vector2f nose = eng::Vector2f(1.0f, -0.075f).normalized();
    EXPECT_NEAR(made->getDirection().x(), nose.x(), 1e-5f);
    EXPECT_NEAR(made->getDirection().y(), nose.y(), 1e-5f);
    const float speed = std::sqrt(9.0f + 0.15f * 0.15f) - 0.03f;
    EXPECT_NEAR(made->getSpeed(), speed, 1e-4f) << "gravity and friction only";

    // Friction may take the speed below 0: a slow ace then drifts backwards.
    app->aceData.gravity = 0.0f;
    made->velocity = eng::Vector2f(0.01f, 0.0f);
    stepOnce();
    EXPECT_NEAR(made->velocity.x(), -0.02f, 1e-5f);

    // With a target the ace boosts: a puff behind it and a push along its nose.
    auto aim = marker(eng::Vector2f(500.0f, -700.0f));
    auto boosting = ace<vo::Ace>(aim, eng::Vector2f(0.0f, -700.0f), eng::Vector2f(1.0f, 0.0f));
    boosting->setAlarm(2, -1);
    stepOnce();
    EXPECT_GE(boostPuffs(), 1);
    // The lower bound uses reaction 0.3 and thrust 0.2; the boost has to add more than that to the
    // starting 1.0.
    EXPECT_GT(boosting->velocity.x(), 1.0f + 0.3f * 0.2f * 1.2f) << "pushed toward the target";
}

// A boosting ace first turns its nose by its spin rate, then back toward its target by up to
// 8 x the turn factor.
TEST_F(AceTest, ABoostingAceSpinsThenTurnsBackTowardItsTarget)
{
    // Worked cases: with spin 5 and a target 20 degrees up, the nose turns to 5 and then back by
    // up to 8, ending at -3. In a salvo the turn factor is 0.6, so the limit is 4.8 and the nose
    // ends at 0.2.
    struct Case {
        const char* name;
        float spin, bearing;
        bool inSalvo;
        float expected; // heading in degrees after one step
    } cases[] = {
        {"spin 5, target ahead", 5.0f, 0.0f, false, 0.0f},
        {"spin 5, target 20 degrees up", 5.0f, -20.0f, false, -3.0f},
        {"spin -5, target 30 degrees down", -5.0f, 30.0f, false, 3.0f},
        {"spin 5, target 20 degrees up, in a salvo", 5.0f, -20.0f, true, 0.2f},
    };
    for (const Case& c : cases) {
        freshRoom();
        const eng::Vector2f at(0.0f, -700.0f);
        auto aim = marker(at + vo::fromDegrees(c.bearing) * 300.0f);
        auto made = ace<vo::Ace>(aim, at, eng::Vector2f(1.0f, 0.0f));
        made->spinRate = c.spin;
        // Alarm 2 read as counting (a salvo under way) or as firing this step.
        made->setAlarm(2, c.inSalvo ? 5 : 0);
        stepOnce();
        EXPECT_EQ(made->turnFactor, c.inSalvo ? 0.6f : 1.0f) << c.name;
        EXPECT_NEAR(degreesOf(made->getDirection()), c.expected, 1e-3f) << c.name;
    }
}

TEST_F(AceTest, AStrayAceComesBackFromTheOtherSideNudgedTowardItsTarget)
{
    // An ace 950 units left of the view returns on the far side, and one 1550 units right returns
    // on the left; one 850 units left stays put. In both moves the new x lies 96 units beyond the
    // target's x.
    const float left = room->getViewOrigin().x();
    struct Case {
        float x, aimX, expected;
    } cases[] = {
        {left - 950.0f, left + 1300.0f, left + 1396.0f},
        {left + 1550.0f, left - 700.0f, left - 796.0f},
        {left - 850.0f, left + 1300.0f, left - 850.0f},
    };
    // A record maxspeed of 50 shows that the new cap, checked below, is drawn from 9 and not from
    // the record.
    app->aceData.maxspeed = 50.0f;
    for (const Case& c : cases) {
        freshRoom();
        auto aim = marker(eng::Vector2f(c.aimX, -700.0f));
        auto made = ace<vo::Ace>(aim, eng::Vector2f(c.x, -700.0f), eng::Vector2f(1.0f, 0.0f));
        made->spinRate = 1.0f; // no new spin: the draw of one would not matter, but keep it plain
        made->onAlarm(1);
        EXPECT_NEAR(made->getPosition().x(), c.expected, 1e-2f) << "from " << c.x - left << " beside the left edge";
        EXPECT_EQ(made->getPosition().y(), -700.0f);
        EXPECT_EQ(made->spinRate, 0.0f) << "a spin lasts until the next rethink";
        EXPECT_GE(made->maxSpeed, 9.0f + 4.0f - 1.0f) << "a far target: faster, with a higher cap";
        EXPECT_LE(made->maxSpeed, 9.0f + 2.0f + 4.0f + 1.0f) << "drawn from 9, not from the record's maxspeed";
    }
}

TEST_F(AceTest, SteeringNeverGivesAValueThatIsNotANumber)
{
    auto plane = acePlane();
    // Each check needs finite position, velocity and direction, a unit direction, finite maxSpeed
    // and health, and the rethink (1) and boost (3) alarms still pending.
    auto check = [](const vo::BaseAce& a, const char* name, int step) {
        ASSERT_TRUE(finite(a.getPosition())) << name << " at step " << step;
        ASSERT_TRUE(finite(a.velocity)) << name << " at step " << step;
        ASSERT_TRUE(finite(a.getDirection())) << name << " at step " << step;
        ASSERT_NEAR(a.getDirection().norm(), 1.0f, 1e-3f) << name << " at step " << step;
        ASSERT_TRUE(std::isfinite(a.maxSpeed) && std::isfinite(a.health)) << name << " at step " << step;
        ASSERT_GE(alarmOf(a, 1), 0) << name << ": the rethink must keep coming, step " << step;
        ASSERT_GE(alarmOf(a, 3), 0) << name << ": the boost switch must keep coming, step " << step;
    };

    // Sitting on its target, heading and velocity vanished.
    auto onTop = ace<vo::Ace>(plane, plane->getPosition(), eng::Vector2f(0.0f, 0.0f), eng::Vector2f(0.0f, 0.0f));
    onTop->setAlarm(0, 0);
    onTop->setAlarm(1, 0);
    onTop->setAlarm(3, 0);
    auto laser = ace<vo::LaserAce>(plane, plane->getPosition(), eng::Vector2f(0.0f, 0.0f), eng::Vector2f(0.0f, 0.0f));
    laser->setAlarm(0, 0);
    // The aces are put back onto the plane before every step, so their distance to the target
    // stays zero throughout.
    for (int step = 0; step < 5; ++step) {
        onTop->setPosition(plane->getPosition().x(), plane->getPosition().y());
        laser->setPosition(plane->getPosition().x(), plane->getPosition().y());
        stepOnce();
        check(*onTop, "an ace on its target", step);
        check(*laser, "a laser ace on its target", step);
    }

    // A record of zeros: no spin spread, no speed, no think time.
    app->aceData = vo::AceData();
    app->aceData.wingssprite = "ace_wings";
    app->aceData.bodysprite = "ace_body";
    auto zero = room->create<vo::Ace>(eng::Vector2f(0.0f, 0.0f));
    zero->setTarget(plane);
    for (int step = 0; step < 300; ++step) {
        stepOnce();
        check(*zero, "an ace of a zero record", step);
    }

    // A target that dies in this step, and one that is gone.
    auto doomed = marker(eng::Vector2f(200.0f, -700.0f));
    // The target is destroyed before the step, so the ace steers once toward a target that dies in
    // that step; after the reset at 917 nothing holds it and the target must expire.
    auto chaser = ace<vo::Ace>(doomed, eng::Vector2f(0.0f, -700.0f), eng::Vector2f(4.0f, 0.0f));
    doomed->destroy();
    stepOnce();
    check(*chaser, "an ace whose target died this step", 0);
    doomed.reset();
    for (int step = 1; step < 30; ++step) {
        stepOnce();
        check(*chaser, "an ace whose target is gone", step);
    }
    EXPECT_TRUE(chaser->target.expired());

    // A dying ace of no speed still explodes along a direction.
    zero->health = 0.0f;
    zero->velocity = eng::Vector2f(0.0f, 0.0f);
    stepOnce();
    for (const auto& entry : room->getObjectsOfType(T::FxExplosion))
        if (auto blast = entry.lock())
            EXPECT_TRUE(finite(blast->getPosition()) && finite(blast->velocity));
}

TEST_F(AceTest, AnAceDiesInBigExplosionsWithADramaCameraAndHoldsOffTheGameOver)
{
    auto plane = acePlane();
    // The game-over transition has 3 steps left, so the ace's death in the next step must push it
    // back to kPostponeTo.
    auto transition = pendingGameOver(3);
    auto made = ace<vo::Ace>(plane, eng::Vector2f(-400.0f, -700.0f), eng::Vector2f(4.0f, 0.0f));
    made->setAlarm(2, -1);
    made->health = 0.0f;
    const int before = explosionsNamed("explode_big");
    stepOnce();
    EXPECT_EQ(room->count(T::Ace), 0);
    // Three big explosions; the planepart count of 6 + 3 * 3 is six parts of the ace's own and
    // three for each big blast.
    EXPECT_EQ(explosionsNamed("explode_big") - before, 3);
    EXPECT_EQ(particlesNamed("planepart"), 6 + 3 * 3) << "its own and the big blasts'";
    EXPECT_EQ(room->count(T::DramaCamera), 1);
    EXPECT_EQ(alarmOf(*transition, 0), vo::BecomeGameOver::kPostponeTo) << "held off";
    EXPECT_EQ(room->count(T::ScoreText), 1) << "and scored";
}

} // namespace
