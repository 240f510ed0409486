// The laser beam's trace (sea and ceiling effects, the distance rule, enemies in line, laser
// aces left alone, the pixel chord), the homing missile's target choice and steering, and the
// bomb's fall, tumble and lifetime.
#include <cmath>

#include "CombatFixture.h"
#include "game/framework/Sound.h"
#include "game/player/Bomb.h"
#include "game/player/HomingMissile.h"
#include "game/player/Laser.h"

namespace {

using namespace combattest;

// Creates a laser at the origin and traces one beam straight away, without stepping the room, so
// each test sees only that trace's effects.
class Beam : public CombatTest {
protected:
    void trace(eng::Vector2f o, eng::Vector2f d) { room->create<vo::Laser>(eng::Vector2f(0.0f, 0.0f))->traceBeam(o, d); }
};

// From (40, -100): straight down meets the sea at x = 40 and splashes, straight up meets the
// ceiling and poofs, level meets neither, and 45 degrees down reaches y = 0 after 100 more units
// in x, at x = 140.
TEST_F(Beam, MeetsTheSeaOrTheCeilingBelowOrAboveThePlane)
{
    struct Row {
        eng::Vector2f d;
        int splashes;
        int poofs;
        float x;
    };
    const float h = std::sqrt(0.5f);
    const Row rows[] = {
        {{0.0f, 1.0f}, 1, 0, 40.0f},   // straight down from (40, -100)
        {{0.0f, -1.0f}, 0, 1, 40.0f},  // straight up
        {{1.0f, 0.0f}, 0, 0, 0.0f},    // level: neither
        {{h, h}, 1, 0, 140.0f},        // 45 degrees down meets the sea 100 further on
    };
    for (const Row& row : rows) {
        freshRoom();
        trace(eng::Vector2f(40.0f, -100.0f), row.d);
        EXPECT_EQ(row.splashes, particlesNamed("lasersplash"));
        EXPECT_EQ(row.poofs, particlesNamed("poof"));
        for (const auto& p : objectsOf<vo::FxParticle>(vo::ObjectType::Generic))
            EXPECT_NEAR(row.x, p->getPosition().x(), 1e-2f) << p->definition.spritename;
    }
}

// The beam from (0, -100) to the right hits each small enemy within its type's radius of the line
// and ahead of the plane, all enemies in line rather than only the first, even one far past the
// beam's length, and skips laser aces; each hit costs 1 health and leaves one bullet-hit particle,
// seven in all.
TEST_F(Beam, DamagesEverySmallEnemyNearItsLineAheadButNoLaserAce)
{
    struct Row {
        int type;
        eng::Vector2f at;
        bool damaged;
        const char* why;
    };
    const Row rows[] = {
        {vo::ObjectType::Fighter, {1000.0f, -100.0f + 11.9f}, true, "11.9 from the line"},
        {vo::ObjectType::Fighter, {1000.0f, -100.0f - 12.1f}, false, "12.1 from the line"},
        {vo::ObjectType::Fighter, {-5.0f, -100.0f}, false, "behind the plane"},
        {vo::ObjectType::Fighter, {300.0f, -100.0f}, true, "first of two in line"},
        {vo::ObjectType::Fighter, {600.0f, -100.0f}, true, "second of two in line"},
        {vo::ObjectType::Ace, {200.0f, -100.0f + 15.9f}, true, "ace radius 16"},
        {vo::ObjectType::Jet, {200.0f, -100.0f + 14.1f}, false, "jet radius 14"},
        {vo::ObjectType::Boat, {200.0f, -100.0f + 29.0f}, true, "boat radius 30"},
        {vo::ObjectType::Missile, {90000.0f, -100.0f}, true, "beyond the beam's length"},
        {vo::ObjectType::LaserAce, {200.0f, -100.0f}, false, "laser aces are not tested"},
        {vo::ObjectType::Fighter, {400.0f, -100.0f}, true, "already dead, damaged again"},
    };
    std::vector<std::shared_ptr<TestEnemy>> enemies;
    for (const Row& row : rows)
        enemies.push_back(enemy(row.type, row.at, &row == &rows[10] ? 0.0f : 10.0f));
    trace(eng::Vector2f(0.0f, -100.0f), eng::Vector2f(1.0f, 0.0f));
    for (size_t i = 0; i < enemies.size(); ++i) {
        const float start = i == 10 ? 0.0f : 10.0f;
        EXPECT_FLOAT_EQ(rows[i].damaged ? start - 1.0f : start, enemies[i]->health) << rows[i].why;
    }
    EXPECT_EQ(7, particlesNamed("bullet_hit"));
}

// Twenty traces each take 1 health from a jet that starts at 20; after each trace the one jet-hit
// sound among ids 24 to 27 that played is recorded.
TEST_F(Beam, JetHitSoundsFallWithItsHealthStepByStep)
{
    auto jet = enemy(vo::ObjectType::Jet, eng::Vector2f(100.0f, 0.0f), 20.0f);
    std::vector<int> sequence;
    for (int i = 0; i < 20; ++i) {
        sounds->playCounts = {};
        trace(eng::Vector2f(0.0f, 0.0f), eng::Vector2f(1.0f, 0.0f));
        for (int id = 24; id <= 27; ++id)
            if (sounds->playCounts[static_cast<size_t>(id)] == 1)
                sequence.push_back(id);
    }
    EXPECT_FLOAT_EQ(0.0f, jet->health);
    // After the hit: 19..11 sound 24, 10..6 sound 25, 5..3 sound 26, 2..0 sound 27.
    std::vector<int> expected;
    // Nine, five, three and three add up to the twenty traces.
    expected.insert(expected.end(), 9, 24);
    expected.insert(expected.end(), 5, 25);
    expected.insert(expected.end(), 3, 26);
    expected.insert(expected.end(), 3, 27);
    EXPECT_EQ(expected, sequence);
}

// The beam at y = -100 crosses the blimp's box; the spark lands where the first sample falls on a
// solid column, near x = 113, and the tolerance of about one unit covers the 2-unit sampling step.
TEST_F(Beam, LargeKindsAreHitAtTheFirstSolidPixelOfTheChord)
{
    // A 20 x 4 blimp mask, solid only in columns 12 and 13.
    addMaskedSprite("blimp", {"............##......", "............##......", "............##......",
                              "............##......"});
    const vo::Rect box(eng::Vector2f(0.0f, 0.0f), eng::Vector2f(20.0f, 4.0f));
    auto blimp = enemy(vo::ObjectType::Blimp, eng::Vector2f(100.0f, -102.0f), 100.0f, box);
    trace(eng::Vector2f(0.0f, -100.0f), eng::Vector2f(1.0f, 0.0f));
    EXPECT_FLOAT_EQ(99.0f, blimp->health);
    auto sparks = objectsOf<vo::FxParticle>(vo::ObjectType::Generic);
    ASSERT_EQ(1u, sparks.size());
    // Sampled every 2 units from where the beam enters the box (found to about a thousandth
    // of a unit along the 50000-unit beam): the first sample on a solid column.
    EXPECT_NEAR(113.0f, sparks[0]->getPosition().x(), 1.01f);
    EXPECT_EQ(1u, sounds->playCounts[vo::Sound::Hit1]) << "the sound is chosen before the damage";

    // Starting inside the box the chord runs from the plane; all transparent misses.
    freshRoom();
    addMaskedSprite("blimp", {"....................", "....................", "....................",
                              "...................."});
    auto clear = enemy(vo::ObjectType::Blimp, eng::Vector2f(100.0f, -102.0f), 100.0f, box);
    // Starting at x = 105 inside the box with a fully transparent mask, the beam damages nothing.
    trace(eng::Vector2f(105.0f, -100.0f), eng::Vector2f(1.0f, 0.0f));
    EXPECT_FLOAT_EQ(100.0f, clear->health);
}

class MissileAndBomb : public CombatTest {};

// The aim point is (100, -500): a jet exactly 120 from it is not taken; of the jet 50 away and two
// boats 30 away each, a boat wins, and the tie goes to the boat at the lower address.
TEST_F(MissileAndBomb, RetargetChoosesTheNearestEnemyToTheAimPointWithin120)
{
    // Aim point: 100 ahead of (0, -500) flying right = (100, -500).
    auto missile = room->create<vo::HomingMissile>(eng::Vector2f(0.0f, -500.0f));
    missile->velocity = eng::Vector2f(4.0f, 0.0f);
    auto atLimit = enemy(vo::ObjectType::Jet, eng::Vector2f(220.0f, -500.0f));
    missile->retarget();
    EXPECT_TRUE(missile->target.expired()) << "exactly 120 away is not chosen";

    auto near = enemy(vo::ObjectType::Jet, eng::Vector2f(100.0f, -450.0f));
    auto twinA = enemy(vo::ObjectType::Boat, eng::Vector2f(100.0f, -470.0f));
    auto twinB = enemy(vo::ObjectType::Boat, eng::Vector2f(100.0f, -530.0f));
    missile->retarget();
    const auto firstByAddress = twinA.get() < twinB.get() ? twinA : twinB;
    EXPECT_EQ(firstByAddress, missile->target.lock()) << "equal distances keep the one earlier by address";
    (void)atLimit;
    (void)near;
}

// With no enemy about, the missile flies straight under gravity at first (after four steps vy is
// about 0.3 times 4 = 1.2), its cruise speed ends near 16, it slows after step 50, and nothing in
// 52 steps removes it.
TEST_F(MissileAndBomb, AMissileWithoutATargetWobblesUntilStep50ThenSlowsAndFalls)
{
    auto missile = room->create<vo::HomingMissile>(eng::Vector2f(0.0f, -800.0f));
    missile->velocity = eng::Vector2f(4.0f, 0.0f);
    std::vector<float> speeds;
    for (int i = 1; i <= 52; ++i) {
        stepOnce();
        speeds.push_back(missile->getSpeed());
    }
    EXPECT_TRUE(missile->target.expired());
    EXPECT_FALSE(missile->homing);
    // cruiseSpeed climbs 0.6 a step from step 5 to 16.
    EXPECT_NEAR(std::hypot(4.0f, 0.3f * 4.0f), speeds[3], 0.5f) << "straight under gravity for 5 steps";
    EXPECT_NEAR(16.0f, missile->cruiseSpeed, 0.61f);
    // speeds[50] is the speed after step 51 and speeds[48] after step 49, so the drop is checked
    // across step 50.
    EXPECT_LT(speeds[50], speeds[48]) << "slowed to 0.6 at step 50";
    EXPECT_EQ(1, countOf(vo::ObjectType::HomingMissile)) << "no lifetime ends it";
}

TEST_F(MissileAndBomb, AMissileChasesItsTargetAndDiesIntoAnExplosionAtTheCeiling)
{
    auto jet = enemy(vo::ObjectType::Jet, eng::Vector2f(190.0f, -790.0f), 500.0f);
    auto missile = room->create<vo::HomingMissile>(eng::Vector2f(0.0f, -800.0f));
    missile->velocity = eng::Vector2f(4.0f, 0.0f);
    for (int i = 0; i < 16; ++i)
        stepOnce();
    // Sixteen steps are enough for the missile to lock onto the jet 190 to its right.
    ASSERT_EQ(jet, missile->target.lock());

    freshRoom();
    // From y = -1290 moving up at 20, the missile passes the ceiling at -1300 within one step and
    // ends in one poof and one medium explosion.
    auto high = room->create<vo::HomingMissile>(eng::Vector2f(0.0f, -1290.0f));
    high->velocity = eng::Vector2f(0.0f, -20.0f);
    stepOnce();
    EXPECT_EQ(0, countOf(vo::ObjectType::HomingMissile));
    EXPECT_EQ(1, particlesNamed("poof"));
    EXPECT_EQ(1, explosionsNamed("explode_medium"));
}

// A bomb gains 0.05 downward speed per step and points straight down; a fast bomb turns by speed
// times vx times 0.2 degrees in a step; with gravity and friction removed it ends in step 301 with
// two medium explosions.
TEST_F(MissileAndBomb, ABombFallsFasterEachStepTumblesWhenFastAndExplodesTwiceAtTheEnd)
{
    auto bomb = room->create<vo::Bomb>(eng::Vector2f(0.0f, -100000.0f));
    std::vector<float> vy;
    for (int i = 0; i < 3; ++i) {
        stepOnce();
        vy.push_back(bomb->velocity.y());
        EXPECT_NEAR(0.0f, bomb->velocity.x(), 1e-6f);
        EXPECT_NEAR(1.0f, bomb->getDirection().y(), 1e-6f) << "points straight down";
    }
    EXPECT_NEAR(0.05f, vy[0], 1e-5f);
    EXPECT_NEAR(0.10f, vy[1], 1e-5f);
    EXPECT_NEAR(0.15f, vy[2], 1e-5f);

    // Fast and moving right, it spins by speed x vx x 0.2 degrees a step.
    auto fast = room->create<vo::Bomb>(eng::Vector2f(0.0f, -100000.0f));
    fast->velocity = eng::Vector2f(30.0f, 0.0f);
    fast->setDirection(1.0f, 0.0f);
    room->update();
    const eng::Vector2f v = fast->velocity;
    const float expected = v.norm() * v.x() * 0.2f;
    const float turned = std::atan2(fast->getDirection().y(), fast->getDirection().x()) * vo::kDegreesPerRadian;
    // std::remainder brings the expected turn into the range from -180 to 180 degrees, the same
    // range atan2 reports.
    EXPECT_NEAR(std::remainder(expected, 360.0f), turned, 1e-2f);

    // Its lifetime ends it in step 301 with two medium explosions.
    freshRoom();
    auto slow = room->create<vo::Bomb>(eng::Vector2f(0.0f, -10000000.0f));
    // With gravity and friction at zero the bomb only keeps its starting motion, so only its
    // lifetime ends it.
    slow->gravity = eng::Vector2f(0.0f, 0.0f);
    slow->friction = 0.0f;
    std::weak_ptr<vo::Bomb> watched = slow;
    slow.reset();
    int steps = 0;
    while (!watched.expired() && steps < 400) {
        stepOnce();
        ++steps;
    }
    EXPECT_EQ(301, steps);
    EXPECT_EQ(2, explosionsNamed("explode_medium"));
}

} // namespace
