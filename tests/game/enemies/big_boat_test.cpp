// The big boat in a bare room: where it appears and how it wraps, its guns' alternation and
// salvo timing (guns held while a salvo lasts), no fire without a target, its smoke and wake,
// a dead boat's last step, and its wreck: unmirrored, sinking for 320 steps. Also the spawner
// sending it and counting it with the boats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "HeavyFixture.h"
#include "game/enemies/ArtilleryBullet.h"
#include "game/enemies/BigBoatSink.h"
#include "game/enemies/WreckStep.h"
#include "game/framework/Globals.h"
#include "game/framework/Sound.h"
#include "game/world/CameraBehaviour.h"

namespace {

namespace T = vo::ObjectType;
using heavytest::HeavyTest;

// Adds only a helper that spells a list of fired guns as letters, so a whole firing order can be
// compared as one string.
class BigBoatTest : public HeavyTest {
protected:
    // Each left gun becomes 'L' and each right gun 'R'. Any other value becomes '?', so a stray id
    // shows up in the compared string.
    std::string letters(const std::vector<int>& guns) const
    {
        std::string out;
        for (int gun : guns)
            out += gun == vo::BigBoat::kLeftGun ? 'L' : gun == vo::BigBoat::kRightGun ? 'R' : '?';
        return out;
    }
};

TEST_F(BigBoatTest, ItAppearsOnTheSeaLineBesideTheViewWithTwoGunsOnItsDeck)
{
    auto aim = marker(eng::Vector2f(0.0f, -400.0f));
    const float left = room->getViewOrigin().x();
    const float width = 600.0f;
    int lefts = 0, rights = 0;
    for (int i = 0; i < 40; ++i) {
        auto boat = made<vo::BigBoat>(aim);
        const float x = boat->getPosition().x();
        EXPECT_EQ(boat->getPosition().y(), 0.0f);
        // The view is taken as 600 wide from its origin. A boat must lie 400 to 1400 units beyond
        // either edge. Forty boats are made so that both sides are seen at least once.
        const bool onLeft = x >= left - 1400.0f && x <= left - 400.0f;
        const bool onRight = x >= left + width + 400.0f && x <= left + width + 1400.0f;
        EXPECT_TRUE(onLeft || onRight) << "x " << x;
        lefts += onLeft;
        rights += onRight;
        const float speed = std::fabs(boat->velocity.x());
        EXPECT_TRUE(speed >= 0.6f && speed <= 1.0f) << speed;
        // The hull is mirrored exactly when it sails left, that is, when its x velocity is
        // negative.
        EXPECT_EQ(boat->getScale(), eng::Vector2f(boat->velocity.x() < 0.0f ? -1.0f : 1.0f, 1.0f));
        EXPECT_EQ(boat->health, 320.0f);
        EXPECT_EQ(boat->depth, 0.503f);
        EXPECT_TRUE(boat->getSprite(eng::Hash("big_boat"))) << "the hull under the key the shots test";
        // Each gun carries the boat's target and the artillery settings checked below. A gun's
        // mirroring follows the boat's heading, like the hull's scale.
        for (const auto& entry : boat->guns) {
            auto gun = entry.lock();
            ASSERT_TRUE(gun);
            EXPECT_EQ(gun->target.lock(), aim);
            EXPECT_EQ(gun->configuration.projectileType, T::ArtilleryBullet);
            EXPECT_TRUE(gun->configuration.leadTarget && gun->configuration.trackTarget &&
                        gun->configuration.trackWhenReady);
            EXPECT_EQ(gun->configuration.bulletspeed, 11.0f);
            EXPECT_EQ(gun->configuration.gunrotationspeed, 2.5f);
            EXPECT_EQ(gun->configuration.angleLimit, 90.0f);
            EXPECT_EQ(gun->mirrored, boat->velocity.x() < 0.0f);
        }
        // Equal random states on both guns show they were seeded from one generator, not drawn one
        // after the other.
        auto a = boat->guns[0].lock(), b = boat->guns[1].lock();
        EXPECT_EQ(a->randomZ, b->randomZ);
        EXPECT_EQ(a->randomW, b->randomW) << "both guns start from one generator";
        // A single step is enough to move the guns to their deck mounts, 68 units either side of
        // the hull and 24 above it.
        boat->step();
        EXPECT_EQ(a->getPosition(), boat->getPosition() + eng::Vector2f(-68.0f, -24.0f));
        EXPECT_EQ(b->getPosition(), boat->getPosition() + eng::Vector2f(68.0f, -24.0f));
    }
    EXPECT_GT(lefts, 0);
    EXPECT_GT(rights, 0);
}

TEST_F(BigBoatTest, BeyondTwoThousandUnitsItWrapsToTheOtherSide)
{
    auto aim = marker(eng::Vector2f(0.0f, -400.0f));
    auto boat = made<vo::BigBoat>(aim);
    const float left = room->getViewOrigin().x();
    const float right = left + 600.0f;
    // Each case gives a start x and the band the boat must land in after one step. The 2000-unit
    // marks are inclusive: a boat exactly there stays put.
    struct Case {
        float x;
        float low, high;
    } cases[] = {
        {left - 2001.0f, right + 1800.0f, right + 1950.0f},
        {left - 2000.0f, left - 2000.0f, left - 2000.0f},
        {right + 2001.0f, left - 1950.0f, left - 1800.0f},
        {right + 2000.0f, right + 2000.0f, right + 2000.0f},
    };
    for (const Case& c : cases)
        for (int i = 0; i < 10; ++i) {
            boat->setPosition(c.x, 0.0f);
            boat->step();
            const float x = boat->getPosition().x();
            EXPECT_TRUE(x >= c.low && x <= c.high) << "from " << c.x << ": " << x << " not in [" << c.low << ", "
                                                   << c.high << "]";
        }
}

// With an odd shot count the pattern starts on the right: 3 shots give RLR, twice over. An even
// count starts on the left: 2 shots give LRLR. A single shot fires R each salvo.
TEST_F(BigBoatTest, SalvosAlternateTheGunsAnOddCountStartingOnTheRight)
{
    struct Case {
        int shots;
        std::string expected;
    } cases[] = {{3, "RLRRLR"}, {4, "LRLRLRLR"}, {1, "RR"}, {2, "LRLR"}};
    for (const Case& c : cases) {
        // Each case needs a fresh room so that the salvo size, which is set before the boat is
        // made, applies from its first alarm.
        freshRoom();
        app->bigBoatData.bulletspersalvo = c.shots;
        auto aim = marker(eng::Vector2f(0.0f, -400.0f));
        auto boat = made<vo::BigBoat>(aim);
        // The boat is placed in view. The marker is kept 50 units ahead of it and 400 above every
        // step, so both guns stay within their 90-degree limit.
        boat->setPosition(room->getViewOrigin().x() + 300.0f, 0.0f);
        std::vector<int> fired;
        for (int step = 0; step < 260; ++step) {
            stepOnce();
            aim->setPosition(boat->getPosition().x() + 50.0f, -400.0f);
            // firedGun returns -1 when no gun fired this step. Otherwise its result is appended in
            // firing order.
            const int gun = firedGun(boat->guns, 1);
            if (gun != -1)
                fired.push_back(gun);
        }
        EXPECT_EQ(letters(fired), c.expected) << c.shots << " shots per salvo, two salvos";
    }
}

TEST_F(BigBoatTest, ShotsComeAnIntervalApartWithTheGunsHeldUntilTheSalvoIsOver)
{
    // Salvos of 3 shots 6 steps apart after pauses of 100: shots at 101, 107 and 113; the
    // re-arming alarm at 119 frees the guns, and the next salvo begins 100 steps later.
    auto aim = marker(eng::Vector2f(0.0f, -400.0f));
    auto boat = made<vo::BigBoat>(aim);
    std::vector<int> shotSteps;
    std::vector<std::pair<int, int>> held;
    bool wasHeld = false;
    for (int step = 1; step <= 240; ++step) {
        // The EnemyBullet2 sound count stands for shells fired, one play per shot.
        const int shellsBefore = sounds->playCounts[vo::Sound::EnemyBullet2];
        stepOnce();
        aim->setPosition(boat->getPosition().x() - 200.0f, -400.0f);
        const int shells = sounds->playCounts[vo::Sound::EnemyBullet2] - shellsBefore;
        if (shells > 0)
            shotSteps.push_back(step);
        EXPECT_LE(shells, 1) << "one gun at a time, step " << step;
        // A disabled gun counts as held. Each run of held steps is stored as its first and last
        // step; for example, 101 to 118 ends one step before the alarm at 119 frees the guns.
        const bool isHeld = !boat->guns[0].lock()->isEnabled();
        EXPECT_EQ(isHeld, !boat->guns[1].lock()->isEnabled()) << "both guns alike, step " << step;
        if (isHeld && !wasHeld)
            held.push_back({step, 0});
        if (isHeld)
            held.back().second = step;
        wasHeld = isHeld;
    }
    EXPECT_EQ(shotSteps, (std::vector<int>{101, 107, 113, 219, 225, 231})) << "shot steps";
    EXPECT_EQ(held, (std::vector<std::pair<int, int>>{{101, 118}, {219, 236}})) << "steps with the guns held";
}

TEST_F(BigBoatTest, WithoutATargetItKeepsReArmingAndNeverFires)
{
    auto aim = marker(eng::Vector2f(0.0f, -400.0f));
    auto boat = made<vo::BigBoat>(aim);
    // The marker is destroyed and the room stepped once so that it is removed before the test's
    // own reference is dropped. After that, the boat's target can no longer be locked.
    aim->destroy();
    stepOnce();
    aim.reset();
    steps(500);
    EXPECT_EQ(room->count(T::ArtilleryBullet), 0);
    EXPECT_EQ(sounds->playCounts[vo::Sound::EnemyBullet2], 0);
    // The salvo stays full at 3 shots, the default size, because every alarm re-arms it without
    // firing. The next alarm stays pending within the 100-step pause.
    EXPECT_EQ(boat->salvoShotsLeft, 3) << "re-armed at every alarm";
    EXPECT_TRUE(boat->guns[0].lock()->isEnabled());
    int alarm = 0;
    ASSERT_TRUE(boat->getAlarm(0, alarm));
    EXPECT_GT(alarm, 0);
    EXPECT_LE(alarm, 100);
}

TEST_F(BigBoatTest, SmokeComesOnlyBelowTwoThirdsHealthAndNothingCosmeticUnderTheProjector)
{
    auto aim = marker(eng::Vector2f(0.0f, -400.0f));
    auto boat = made<vo::BigBoat>(aim);
    struct Case {
        float health;
        bool projector;
        bool smokes;
        bool wake;
    } cases[] = {
        {320.0f, false, false, true},
        {30.0f, false, true, true}, // below 40 the second test always passes
        {30.0f, true, false, false},
    };
    for (const Case& c : cases) {
        // The projector flag is global, so each case sets it again.
        vo::projectorDown = c.projector ? 1 : 0;
        int smoke = 0, wake = 0;
        const int shellsBefore = sounds->playCounts[vo::Sound::EnemyBullet2];
        for (int i = 0; i < 120; ++i) {
            // Health and position are reset every step, so neither damage nor drift changes the
            // case while the boat is stepped by hand.
            boat->health = c.health;
            boat->setPosition(room->getViewOrigin().x() + 300.0f, 0.0f);
            const int smokeBefore = particlesNamed("smoke_long");
            const int wakeBefore = particlesNamed("bigboattrail");
            boat->step();
            // Alarms are ticked by hand because the room is not stepped here; this is what lets
            // the salvo fire during the case.
            boat->tickAlarms();
            smoke += particlesNamed("smoke_long") - smokeBefore;
            wake += particlesNamed("bigboattrail") - wakeBefore;
        }
        EXPECT_EQ(smoke > 0, c.smokes) << "health " << c.health << ", projector " << c.projector << ": " << smoke;
        EXPECT_EQ(wake > 0, c.wake) << "health " << c.health << ", projector " << c.projector << ": " << wake;
        // The salvo goes on under the projector.
        EXPECT_GT(sounds->playCounts[vo::Sound::EnemyBullet2], shellsBefore) << "health " << c.health << ", projector " << c.projector;
    }
}

TEST_F(BigBoatTest, TheWakeTrailsBehindTheSternOnEitherHeading)
{
    for (bool right : {false, true}) {
        std::shared_ptr<enemytest::Marker> aim;
        auto boat = heading<vo::BigBoat>(right, eng::Vector2f(0.0f, -400.0f), aim);
        ASSERT_TRUE(boat);
        for (int i = 0; i < 60; ++i) {
            boat->setPosition(room->getViewOrigin().x() + 300.0f, 0.0f);
            boat->step();
        }
        int wakes = 0;
        for (const auto& weak : room->getObjectsOfType(T::Generic))
            if (auto p = std::dynamic_pointer_cast<vo::FxParticle>(weak.lock()))
                if (p->definition.spritename == "p_bigboattrail") {
                    ++wakes;
                    // The offset is multiplied by the heading sign, so "behind" is negative for
                    // both headings. Wake must spawn 116 to 164 units behind the hull, at sea
                    // level.
                    const float behind = (p->getPosition().x() - boat->getPosition().x()) * (right ? 1.0f : -1.0f);
                    EXPECT_TRUE(behind >= -164.0f && behind <= -116.0f) << "stern offset " << behind;
                    EXPECT_EQ(p->getPosition().y(), 0.0f);
                    // Wake drifts at half the boat's speed in the opposite direction and copies
                    // the hull's mirroring.
                    EXPECT_FLOAT_EQ(p->velocity.x(), -0.5f * boat->velocity.x());
                    EXPECT_EQ(p->getScale(), boat->getScale());
                }
        EXPECT_GT(wakes, 0) << (right ? "right" : "left");
    }
}

TEST_F(BigBoatTest, ADeadBoatFinishesItsStepThenBreaksUpIntoAnUnmirroredWreck)
{
    std::shared_ptr<enemytest::Marker> aim;
    auto boat = heading<vo::BigBoat>(false, eng::Vector2f(0.0f, -400.0f), aim);
    ASSERT_TRUE(boat);
    // Outside the room: nothing but the wreck changes its shake.
    auto camera = std::make_shared<vo::CameraBehaviour>();
    vo::gameCamera = camera;
    auto plane = planePlease(); // the drama camera waits only while a plane lives
    const float shakeBefore = camera->shake;
    ASSERT_EQ(boat->getScale(), eng::Vector2f(-1.0f, 1.0f)) << "sails left: mirrored";

    const float left = room->getViewOrigin().x();
    // The boat is set 2500 units left of the view with zero health. Its final step must still wrap
    // it past right + 1799 and move its guns along with it.
    boat->setPosition(left - 2500.0f, 0.0f);
    boat->health = 0.0f;
    boat->step();
    EXPECT_TRUE(boat->destroyed);
    EXPECT_GT(boat->getPosition().x(), left + 600.0f + 1799.0f) << "wrapped in its last step";
    EXPECT_EQ(boat->guns[1].lock()->getPosition(), boat->getPosition() + eng::Vector2f(68.0f, -24.0f))
        << "guns moved in its last step";

    auto leftGun = boat->guns[0].lock(), rightGun = boat->guns[1].lock();
    const eng::Vector2f at = boat->getPosition();
    // Dropping the test's reference leaves the room holding the last one, so the next room step
    // removes the boat and its guns.
    boat.reset();
    stepOnce();
    EXPECT_EQ(room->count(T::BigBoat), 0);
    EXPECT_TRUE(leftGun->destroyed && rightGun->destroyed) << "the guns go with their boat";
    EXPECT_EQ(room->count(T::DramaCamera), 1);
    EXPECT_EQ(explosionsNamed("explode_medium") + explosionsNamed("explode_big"), 11) << "1 + 10 explosions";
    EXPECT_EQ(particlesNamed("planepart"), 6);
    // Kill slot 3 is the one the test reads as the big boat's.
    EXPECT_EQ(vo::statistics->getBlock().numEnemyKills[3], 1) << "scored as a big boat";

    auto wreck = first<vo::BigBoatSink>(T::Generic);
    ASSERT_TRUE(wreck);
    EXPECT_EQ(wreck->getScale(), eng::Vector2f(1.0f, 1.0f)) << "never mirrored";
    EXPECT_NEAR(wreck->getPosition().x(), at.x(), 2.0f);
    EXPECT_FLOAT_EQ(wreck->velocity.y(), 0.2f);
    // The wreck's turn rate is at most 0.1 degree per step, compared in radians.
    EXPECT_LE(std::fabs(wreck->turnRate), 0.1f / vo::kDegreesPerRadian + 1e-9f);
    EXPECT_FLOAT_EQ(camera->shake - shakeBefore, 2.0f) << "the wreck shakes the camera";
    EXPECT_TRUE(wreck->getSprite(eng::Hash("body")));

    std::weak_ptr<vo::BigBoatSink> watch = wreck;
    const float top = wreck->getPosition().y();
    wreck.reset();
    int lived = 0;
    float sunk = 0.0f;
    // The 400-step cap stops the loop if the wreck never expires.
    while (!watch.expired() && lived < 400) {
        sunk = watch.lock()->getPosition().y() - top;
        EXPECT_EQ(watch.lock()->getScale(), eng::Vector2f(1.0f, 1.0f));
        // The drama camera's hit-stop freezes the room for a few steps: those do not count.
        const bool frozen = vo::hitStopFrames > 0;
        stepOnce();
        plane->health = 100.0f;
        // Steps frozen by hit-stop are left uncounted, so lived measures only the wreck's own 321
        // updates.
        lived += frozen ? 0 : 1;
    }
    EXPECT_EQ(lived, 321) << "gone in the removal pass of the room's 321st update, at its alarm";
    // Sinking at 0.2 per step for 320 steps gives 64 units.
    EXPECT_NEAR(sunk, 64.0f, 1e-2f) << "0.2 per step";
}

TEST_F(BigBoatTest, TheWreckStepsDifferInTheirFirstChanceAndWhereTheLaterBlastsGo)
{
    // Over many steps the chance of the first explosion shows (about 1/7 and 1/5); the big
    // boat's medium blasts go off where that step's small one did, the others' elsewhere.
    struct Case {
        vo::WreckStyle style;
        double low, high;
        bool shared;
    } cases[] = {{vo::kBigBoatWreck, 0.12, 0.166, true},
                 {vo::kBlimpWreck, 0.17, 0.23, false},
                 {vo::kSubmarineWreck, 0.17, 0.23, false}};
    for (const Case& c : cases) {
        freshRoom();
        auto hull = room->create<enemytest::Marker>(eng::Vector2f(0.0f, 0.0f));
        const int steps = 6000;
        for (int i = 0; i < steps; ++i)
            vo::wreckStep(*hull, 0.01f, c.style);
        const double rate = static_cast<double>(explosionsNamed("explode_small")) / steps;
        EXPECT_TRUE(rate >= c.low && rate <= c.high) << "1 in " << c.style.firstExplosionOneIn << ": " << rate;
        std::vector<eng::Vector2f> small;
        for (const auto& blast : objectsOf<vo::FxExplosion>(T::FxExplosion))
            if (blast->nameHash == eng::Hash("explode_small"))
                small.push_back(blast->getPosition());
        int mediums = 0, atSmall = 0;
        for (const auto& blast : objectsOf<vo::FxExplosion>(T::FxExplosion))
            if (blast->nameHash == eng::Hash("explode_medium")) {
                ++mediums;
                // A medium blast counts here only if its position exactly equals that of some
                // small blast.
                atSmall += std::find(small.begin(), small.end(), blast->getPosition()) != small.end();
            }
        ASSERT_GT(mediums, 20) << "about a fifth of the small ones";
        EXPECT_EQ(atSmall, c.shared ? mediums : 0) << "1 in " << c.style.firstExplosionOneIn;
        // After 6000 steps at 0.01 the total turn is 60 radians. std::remainder wraps this to the
        // nearest angle in range, 60 - 20π ≈ -2.83, which is the angle atan2 should report.
        EXPECT_NEAR(std::atan2(hull->getDirection().y(), hull->getDirection().x()),
                    std::remainder(0.01 * steps, 2.0 * M_PI), 1e-2)
            << "turned by the rate at every step";
    }
}

TEST_F(BigBoatTest, TheSpawnerSendsItAimedAndCountsItWithTheBoats)
{
    vo::SpawnSettings settings;
    vo::SpawnRow row;
    row.difficulty = 0.0f;
    row.choose = {T::BigBoat};
    settings.spawnlist = {row};
    // The boat share is set to 100% so the boats' cap cannot block the only kind in the row.
    settings.maxPercentageBoats = 1.0f;
    auto coordinator = room->create<vo::SpawnCoordinator>(0.0f, 0.0f);
    coordinator->useSettings(&settings);
    auto aim = marker(eng::Vector2f(0.0f, -400.0f));
    coordinator->setTarget(aim);
    // A difficulty of 1000 exceeds the boat's weight. A direct onAlarm(0) therefore runs one spawn
    // check at once and sends exactly one big boat, logged once.
    coordinator->difficulty = 1000.0f;
    coordinator->onAlarm(0);
    auto boat = first<vo::BigBoat>(T::BigBoat);
    ASSERT_TRUE(boat);
    EXPECT_EQ(boat->target.lock(), aim);
    EXPECT_EQ(boat->guns[0].lock()->target.lock(), aim);
    EXPECT_EQ(boat->guns[1].lock()->target.lock(), aim);
    EXPECT_EQ(countLines("Verbose: SpawnCoordinator: Spawning vo::ObjectType::BigBoat "), 1) << capturedText();

    // Checks that send nothing more: the difficulty stays below the threat.
    coordinator->difficulty = 0.0f;
    coordinator->onAlarm(0);
    EXPECT_EQ(vo::SpawnCoordinator::boatCount, 1u) << "the live big boat counts in the boats' cap";
    boat->health = 0.0f;
    boat.reset();
    // The dead boat is removed in this step and leaves a wreck. The next check's count drops to 0,
    // showing that the wreck is not counted as a boat.
    stepOnce();
    ASSERT_EQ(room->count(T::BigBoat), 0);
    ASSERT_TRUE(first<vo::BigBoatSink>(T::Generic));
    coordinator->difficulty = 0.0f;
    coordinator->onAlarm(0);
    EXPECT_EQ(vo::SpawnCoordinator::boatCount, 0u) << "its wreck is no boat";
}

} // namespace
