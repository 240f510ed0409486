// Particles and boost probes stepped by a real room over a small sheet whose frame f sits at
// atlas x = 10 f, so the drawn frame can be read back from the batch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Random.h"
#include "game/framework/Globals.h"
#include "game/framework/SpriteBatch.h"
#include "game/framework/SpriteSheet.h"
#include "game/world/FxBoost.h"
#include "game/world/FxParticle.h"
#include "../framework/RoomFixture.h"

namespace {

using roomtest::RoomTest;

// Fixture where each frame f of a sprite sits at atlas x = 10 f. The globals (batch, room, random
// seeded with 7) are set for the particle code, and the particle table is emptied at both ends so
// entries do not carry over between tests.
class ParticleTest : public RoomTest {
protected:
    void SetUp() override
    {
        RoomTest::SetUp();
        sheet = std::make_shared<vo::SpriteSheet>();
        addSprite("four", 4);
        addSprite("six", 6);
        addSprite("eight", 8);
        addSprite("fx_planepart", 2);
        // A sprite with no frames, for the test where nothing can be drawn or indexed.
        addSprite("empty", 0);
        batch = std::make_shared<vo::SpriteBatch>(sheet, 64);
        vo::spriteBatch = batch;
        vo::currentRoom = room;
        vo::random = std::make_shared<eng::Random>(7);
        vo::particleTable().clear();
    }

    void TearDown() override
    {
        vo::particleTable().clear();
        vo::currentRoom.reset();
        vo::spriteBatch.reset();
        vo::random.reset();
        RoomTest::TearDown();
    }

    void addSprite(const std::string& name, int frames)
    {
        auto sprite = std::make_shared<vo::SpriteDefinition>();
        sprite->width = 8;
        sprite->height = 8;
        for (int f = 0; f < frames; ++f)
            sprite->frames.push_back({10 * f, 0});
        sheet->addSprite(name, sprite);
    }

    // An entry with nothing random, no lifetime and no gravity.
    vo::FxParticleData& entry(const std::string& name, const std::string& sprite)
    {
        vo::FxParticleData& data = vo::particleDefinition(vo::particleTable(), name);
        data = vo::FxParticleData();
        data.spritename = sprite;
        data.imagespeed = 1.0f;
        data.allowbelowsea = true;
        return data;
    }

    // The default start point is 50 units above the sea line, so a particle is not removed for
    // being under it.
    std::shared_ptr<vo::FxParticle> make(const std::string& name, eng::Vector2f at = {0.0f, -50.0f})
    {
        return vo::createParticle(at, name);
    }

    // Runs one room step and answers the frames drawn in it ("-" when nothing was drawn).
    std::string stepFrames()
    {
        batch->clear();
        room->update();
        std::string frames;
        for (const vo::SpriteRecord& r : batch->getRecords())
            frames += std::to_string(static_cast<int>(r.atlasX) / 10);
        return frames.empty() ? "-" : frames;
    }

    std::vector<std::string> run(int steps)
    {
        std::vector<std::string> shown;
        for (int i = 0; i < steps; ++i)
            shown.push_back(stepFrames());
        return shown;
    }

    std::shared_ptr<vo::SpriteSheet> sheet;
    std::shared_ptr<vo::SpriteBatch> batch;
};

using Frames = std::vector<std::string>;

TEST_F(ParticleTest, AnimationEndsOrWrapsByTheLoopFlag)
{
    entry("half", "four").imagespeed = 0.5f;
    make("half");
    // At half speed each frame is shown twice. In the ninth step the index reaches 4, past the
    // last frame, so the particle goes without drawing.
    EXPECT_EQ(run(9), (Frames{"0", "0", "1", "1", "2", "2", "3", "3", "-"}));
    EXPECT_EQ(room->size(), 0u) << "removed in the ninth step without drawing";

    entry("looping", "four").loop = true;
    make("looping");
    // With the loop flag the index wraps from 3 back to 0, and the particle stays.
    EXPECT_EQ(run(7), (Frames{"0", "1", "2", "3", "0", "1", "2"}));
    EXPECT_EQ(room->size(), 1u);
}

TEST_F(ParticleTest, ALoopFasterThanTheSpriteStillLandsOnAFrame)
{
    vo::FxParticleData& fast = entry("fast", "four");
    fast.loop = true;
    fast.imagespeed = 9.0f;
    make("fast");
    // A speed of 9 on a four-frame sprite wraps to one frame per step, because 9 mod 4 = 1.
    EXPECT_EQ(run(4), (Frames{"0", "1", "2", "3"})) << "9 mod 4 = 1 frame a step";
}

TEST_F(ParticleTest, LifetimeCountsStepsAndTheLastStepStillDraws)
{
    vo::FxParticleData& data = entry("ten", "four");
    data.loop = true;
    data.ttl = 10;
    auto particle = make("ten");
    EXPECT_EQ(particle->getTimeToLive(), 10);
    // With a lifetime of 10 the particle draws in steps 1 to 11; the 11th step is the last one it
    // draws. It is gone in step 12 with an age of 11.
    const Frames shown = run(12);
    for (int i = 0; i < 11; ++i)
        EXPECT_NE(shown[static_cast<size_t>(i)], "-") << "step " << i + 1;
    EXPECT_EQ(shown[11], "-");
    EXPECT_EQ(room->size(), 0u);
    EXPECT_EQ(particle->getAge(), 11);
}

TEST_F(ParticleTest, ShrinkingScaleRemovesOnlyBelowZero)
{
    vo::FxParticleData& data = entry("shrink", "eight");
    data.scaley = -0.25f;
    auto particle = make("shrink");
    std::vector<float> scales;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(room->size(), 1u) << "alive before step " << i + 1;
        EXPECT_NE(stepFrames(), "-") << "drawn in step " << i + 1;
        scales.push_back(particle->getScale().y());
    }
    // Starting from 1 and losing 0.25 a step, the scale reaches 0 and is still drawn. Only after
    // the step that takes it to -0.25 is the particle removed.
    EXPECT_EQ(scales, (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f, -0.25f}));
    EXPECT_EQ(room->size(), 0u);
}

TEST_F(ParticleTest, FrictionIsNotClampedAndReversesASlowParticle)
{
    vo::FxParticleData& data = entry("brake", "eight");
    data.loop = true;
    data.friction = 1.0f;
    auto particle = make("brake");
    particle->velocity = eng::Vector2f(0.5f, 0.0f);
    stepFrames();
    // Friction 1 against a speed of 0.5 overshoots to -0.5 instead of stopping at 0.
    EXPECT_FLOAT_EQ(particle->velocity.x(), -0.5f);
    EXPECT_FLOAT_EQ(particle->velocity.y(), 0.0f);

    auto resting = make("brake");
    resting->velocity = eng::Vector2f(0.0f, 0.0f);
    const eng::Vector2f before = resting->getPosition();
    stepFrames();
    // With zero velocity there is no direction to brake against, and the particle ends up moving
    // at -1 along x.
    EXPECT_FLOAT_EQ(resting->velocity.x(), -1.0f) << "a resting particle starts along -x by the friction";
    EXPECT_EQ(resting->getPosition(), before) << "the room moved it by its old, zero velocity";
}

TEST_F(ParticleTest, BelowTheSeaLineOnlyWhenAllowed)
{
    entry("dry", "eight").allowbelowsea = false;
    entry("wet", "eight");
    vo::particleDefinition(vo::particleTable(), "wet").loop = true;
    make("dry", {0.0f, 0.0f}); // exactly on the line is still above it
    make("dry", {0.0f, 0.5f});
    make("wet", {0.0f, 5.0f});
    stepFrames();
    // Of the two "dry" particles, only the one 0.5 below the line is removed; y = 0 counts as
    // above. The "wet" particle at 5 stays, so two remain.
    EXPECT_EQ(room->size(), 2u);
    EXPECT_EQ(room->count(vo::ObjectType::Generic), 2);
}

TEST_F(ParticleTest, SetupAddsItsVelocityAndMovesOnce)
{
    vo::FxParticleData& data = entry("push", "eight");
    data.depth = 1.0f;
    data.vspeedrand = 0.0f;
    auto particle = room->create<vo::FxParticle>(eng::Vector2f(10.0f, -20.0f));
    particle->velocity = eng::Vector2f(3.0f, 1.0f);
    particle->setup("push");
    // setup adds the entry's motion to the given velocity and moves once: (10, -20) + (3, 1) =
    // (13, -19).
    EXPECT_EQ(particle->getPosition(), eng::Vector2f(13.0f, -19.0f));
    // A depth of 1 maps to (1 - 1000) × -0.0005, which is 0.4995.
    EXPECT_FLOAT_EQ(particle->depth, (1.0f - 1000.0f) * -0.0005f);

    // With every random term set, the speeds add up within their bounds.
    vo::FxParticleData& rnd = entry("rand", "eight");
    rnd.initvelocity = 2.0f;
    rnd.initvelocityrand = 1.0f;
    rnd.vspeedrand = 0.5f;
    rnd.imagespeedrand = 0.5f;
    rnd.ttl = 4;
    rnd.ttlrand = 3;
    for (int i = 0; i < 50; ++i) {
        auto p = make("rand");
        // The speed bound is 2 + 1 + 0.5 = 3.5: the base speed, its random range and the vertical
        // random range. The tolerance covers float error.
        EXPECT_LE(p->velocity.norm(), 3.5f + 1e-4f);
        EXPECT_GE(p->getImageSpeed(), 1.0f);
        EXPECT_LE(p->getImageSpeed(), 1.5f);
        EXPECT_GE(p->getTimeToLive(), 4);
        EXPECT_LE(p->getTimeToLive(), 7);
    }
}

TEST_F(ParticleTest, AParticleStartsMovedByItsEntryOrPutAtThePoint)
{
    // An entry whose start motion is a vertical speed of 2 (vspeedrand with the draw pinned).
    vo::FxParticleData& data = entry("rise", "eight");
    data.vspeedrand = 2.0f;
    struct Row {
        vo::ParticleStart start;
        bool velocityGiven; // (3, 4) replaces the entry's start velocity
    };
    const eng::Vector2f at(10.0f, -20.0f);
    const Row rows[] = {
        {vo::ParticleStart::MovedByEntry, false},
        {vo::ParticleStart::AtPoint, false},
        {vo::ParticleStart::MovedByEntry, true},
        {vo::ParticleStart::AtPoint, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(int(row.start)) + (row.velocityGiven ? " with a velocity" : ""));
        // The same draws for each row: the start motion is then the same number.
        vo::random = std::make_shared<eng::Random>(7);
        // Uses a second generator with the same seed and skips two draws, image speed and
        // lifetime, in the order the test expects. The third draw times the entry's 2 is the start
        // speed.
        const float drawn = [] {
            eng::Random probe(7);
            probe.nextUnit(); // image speed
            probe.nextUnit(); // lifetime
            return probe.nextUnit() * 2.0f;
        }();
        auto p = row.velocityGiven ? vo::createParticle(at, "rise", row.start, eng::Vector2f(3.0f, 4.0f))
                                   : vo::createParticle(at, "rise", row.start);
        ASSERT_TRUE(p != nullptr);
        const bool moved = row.start == vo::ParticleStart::MovedByEntry;
        EXPECT_EQ(p->getPosition(), at + eng::Vector2f(0.0f, moved ? drawn : 0.0f)) << "drawn " << drawn;
        // A given velocity replaces the entry's start velocity entirely. Only MovedByEntry moves
        // the particle, and it moves by the entry's motion even when a velocity is given.
        EXPECT_EQ(p->velocity, row.velocityGiven ? eng::Vector2f(3.0f, 4.0f) : eng::Vector2f(0.0f, drawn));
    }
    vo::currentRoom.reset();
    // With no current room, creation fails and returns null. The room is restored afterwards for
    // teardown.
    EXPECT_TRUE(vo::createParticle(at, "rise", vo::ParticleStart::AtPoint) == nullptr) << "no room, no particle";
    vo::currentRoom = room;
}

TEST_F(ParticleTest, SetImageIndexWrapsBothWays)
{
    entry("six", "six");
    auto particle = make("six");
    const struct {
        float in;
        float out;
    } cases[] = {{-4, 2}, {7, 1}, {0, 0}, {5.5f, 5.5f}, {-6, 0}, {-12, 0}, {-0.5f, 5.5f}, {12, 0}};
    for (const auto& c : cases) {
        particle->setImageIndex(c.in);
        EXPECT_FLOAT_EQ(particle->getImageIndex(), c.out) << "setImageIndex(" << c.in << ")";
        EXPECT_LT(particle->getImageIndex(), 6.0f);
    }
}

TEST_F(ParticleTest, AnUnknownNameOrEmptySpriteNeverDividesAndGoesAtOnce)
{
    auto unknown = make("no such particle");
    ASSERT_NE(unknown, nullptr);
    // An unknown name adds a default entry to the table instead of failing, so a particle is still
    // made.
    EXPECT_EQ(vo::particleTable().count(eng::Hash("no such particle")), 1u) << "a default entry is added";
    unknown->setImageIndex(3.0f);
    // The default entry has no sprite frames, so there is nothing to wrap by and the index stays
    // 0.
    EXPECT_EQ(unknown->getImageIndex(), 0.0f) << "no frames: the index stays";

    entry("hollow", "empty").loop = true;
    make("hollow");
    // A looping particle on a zero-frame sprite is removed in its first step without drawing.
    EXPECT_EQ(stepFrames(), "-");
    EXPECT_EQ(room->size(), 0u);
}

TEST_F(ParticleTest, APlanePartTrailsOneSmokePerStep)
{
    vo::FxParticleData& part = entry("planepart", "fx_planepart");
    part.loop = true;
    part.ttl = 5;
    entry("smoke", "four").imagespeed = 0.0f; // lives on as frame 0
    vo::particleDefinition(vo::particleTable(), "smoke").loop = true;
    make("planepart");
    for (int i = 1; i <= 5; ++i) {
        stepFrames();
        // Each step adds one smoke particle, so after step i the room holds the part plus i
        // smokes.
        EXPECT_EQ(room->size(), static_cast<size_t>(1 + i)) << "after step " << i;
    }
    stepFrames(); // step 6: the part's lifetime is over; it still smokes once and goes
    // In step 6 the part makes its last smoke and is removed, so the count stays at 6: six smokes.
    EXPECT_EQ(room->size(), 6u);
    EXPECT_EQ(vo::particleTable().count(eng::Hash("smoke")), 1u);
}

class BoostTest : public ParticleTest {};

TEST_F(BoostTest, UnderTheSeaItThrowsTwoMirroredSplashes)
{
    entry("boostsplash", "six");
    const struct {
        eng::Vector2f velocity;
        float rightFrame;
        float leftFrame;
    } cases[] = {
        {{10.0f, 1.0f}, 2.0f, 4.0f},  // f = 1 (clamped from 2.98): -4 is frame 2 of 6
        {{-10.0f, 1.0f}, 4.0f, 2.0f}, // f = -1: the reverse
        {{0.5f, 10.0f}, 0.0f, 0.0f},  // steep: both at frame 0
        {{0.0f, 0.0f}, 4.0f, 2.0f},   // resting counts as f = -1
    };
    for (const auto& c : cases) {
        // Destroying everything and stepping once empties the room, so only this probe's splashes
        // are counted.
        room->destroyAll();
        room->update();
        auto probe = room->create<vo::FxBoost>(eng::Vector2f(30.0f, 5.0f));
        probe->velocity = c.velocity;
        probe->setPosition(30.0f, 5.0f);
        // A single direct step under the sea line makes the splashes and destroys the probe
        // without a room update.
        probe->step();
        EXPECT_TRUE(probe->destroyed);
        std::vector<std::shared_ptr<vo::FxParticle>> splashes;
        for (const auto& weak : room->getObjectsOfType(vo::ObjectType::Generic)) {
            if (auto p = std::dynamic_pointer_cast<vo::FxParticle>(weak.lock()))
                splashes.push_back(p);
        }
        ASSERT_EQ(splashes.size(), 2u);
        EXPECT_FLOAT_EQ(splashes[0]->getImageIndex(), c.rightFrame) << c.velocity.transpose();
        EXPECT_FLOAT_EQ(splashes[1]->getImageIndex(), c.leftFrame) << c.velocity.transpose();
        // The two splashes leave in opposite directions at 4 units a step. The left one is
        // mirrored by its x scale, and the first sits on the sea line.
        EXPECT_EQ(splashes[0]->velocity, eng::Vector2f(4.0f, 0.0f));
        EXPECT_EQ(splashes[1]->velocity, eng::Vector2f(-4.0f, 0.0f));
        EXPECT_EQ(splashes[1]->getScale(), eng::Vector2f(-1.0f, 1.0f));
        EXPECT_FLOAT_EQ(splashes[0]->getPosition().y(), 0.0f);
    }
}

TEST_F(BoostTest, AboveTheSeaOrPointingUpItMakesNothing)
{
    entry("boostsplash", "eight");
    auto above = room->create<vo::FxBoost>(eng::Vector2f(0.0f, -5.0f));
    above->velocity = eng::Vector2f(1.0f, 0.0f);
    above->step();
    // Above the sea line the probe makes nothing and stays alive.
    EXPECT_FALSE(above->destroyed);
    auto up = room->create<vo::FxBoost>(eng::Vector2f(0.0f, 5.0f));
    up->setDirection(0.0f, -1.0f);
    up->step();
    EXPECT_TRUE(up->destroyed);
    // The upward probe is destroyed but made no splash. Both probes remain in the room until its
    // next removal pass.
    EXPECT_EQ(room->size(), 2u);

    // The probe lives eight steps at most.
    int steps = 0;
    while (room->size() > 0 && steps < 20) {
        room->update();
        ++steps;
    }
    // The loop allows up to 20 steps, but the room must be empty within 10.
    EXPECT_LE(steps, 10);
}

} // namespace
