// Explosions (lifetime by frames, the big one's parts and count, the burn radius, the chained
// spawns) and the nuke (drains, circle, cleared objects, hit-stops, the postponed game over).
#include <cmath>

#include "CombatFixture.h"
#include "game/framework/Sound.h"
#include "game/hud/BecomeGameOver.h"
#include "game/player/NukeExplosion.h"

namespace {

using namespace combattest;

class Explosions : public CombatTest {
protected:
    // Writes through the returned reference edit the same definition table that createExplosion
    // reads, so a test sets an entry's fields before it creates the explosion.
    vo::FxExplosionData& entry(const char* name) { return app->getExplosionDefinitions()[eng::Hash(name)]; }
};

// Checks that an explosion with a six-frame sprite lives exactly six steps, showing frames 0
// through 5, and that a name missing from the table still yields a short-lived explosion.
TEST_F(Explosions, LiveOneStepPerFrameAndDrawEachFrameOnce)
{
    addSprite("x_six", 6);
    entry("six").spritename = "x_six";
    auto boom = vo::createExplosion(eng::Vector2f(0.0f, -100.0f), "six");
    // The test drops its own strong reference at the next step, so the weak pointer expires as
    // soon as the room releases the explosion; this is how the loop detects the end of its life.
    std::weak_ptr<vo::FxExplosion> watched = boom;
    std::vector<int> frames;
    boom.reset();
    // The cap of ten passes keeps the loop finite if the explosion outlives its sprite.
    for (int i = 0; i < 10 && !watched.expired(); ++i) {
        vo::spriteBatch->clear();
        // The frame is read before each step, so six recorded values mean six steps: 0 at
        // creation, then one more each step until it is gone.
        frames.push_back(watched.lock()->frame);
        stepOnce();
    }
    EXPECT_EQ(std::vector<int>({0, 1, 2, 3, 4, 5}), frames);

    // An entry the table lacks gets a default one and goes in its first step.
    auto unknown = vo::createExplosion(eng::Vector2f(0.0f, -100.0f), "nothing");
    stepOnce();
    EXPECT_TRUE(unknown->destroyed);
    // The lookup for the unknown name has left exactly one entry for it in the table.
    EXPECT_EQ(1u, app->getExplosionDefinitions().count(eng::Hash("nothing")));
}

// The big explosion raises the global big-explosion counter, throws three plane-part particles
// outward at speeds from 2 to 6, collides with the player, and puts the counter back to 0 when it
// ends.
TEST_F(Explosions, TheBigOneCountsItselfAndThrowsThreePartsOutward)
{
    auto big = vo::createExplosion(eng::Vector2f(50.0f, -100.0f), "explode_big");
    EXPECT_EQ(1, vo::bigExplosionCount);
    int parts = 0;
    for (const auto& p : objectsOf<vo::FxParticle>(vo::ObjectType::Generic)) {
        if (p->definition.spritename != "p_planepart")
            continue;
        ++parts;
        const float speed = p->velocity.norm();
        EXPECT_GE(speed, 2.0f);
        EXPECT_LE(speed, 6.0f);
        // A non-negative dot product of the velocity with the offset from the explosion's centre
        // means the part is not heading back toward the centre.
        EXPECT_GE(p->velocity.dot(p->getPosition() - big->getPosition()), 0.0f) << "moving away";
    }
    EXPECT_EQ(3, parts);
    EXPECT_TRUE(big->collisionMask.test(vo::ObjectType::Player));
    big.reset();
    // Nine steps are enough for the big explosion to end; once it does, no explosion with its name
    // is left and the counter is back at 0.
    for (int i = 0; i < 9; ++i)
        stepOnce();
    EXPECT_EQ(0, explosionsNamed("explode_big"));
    EXPECT_EQ(0, vo::bigExplosionCount);
}

// Table-driven check of the burn rule: a medium explosion sets the plane's burn counter to 15 only
// when it is closer than 25 (24.9 burns, 25.0 does not), a big one burns at 10, and a small one
// does not burn even at 1.
TEST_F(Explosions, MediumAndBigOnesSetACloseplaneOnFire)
{
    struct Row {
        const char* name;
        float distance;
        bool burns;
    };
    const Row rows[] = {{"explode_medium", 24.9f, true}, {"explode_medium", 25.0f, false},
                        {"explode_big", 10.0f, true},   {"explode_small", 1.0f, false}};
    for (const Row& row : rows) {
        freshRoom();
        auto plane = launch();
        // Both bounds are 60 by 60, so the boxes overlap in every row and the distance rule alone
        // decides the burn.
        plane->setBounds(vo::Rect(eng::Vector2f(-30.0f, -30.0f), eng::Vector2f(30.0f, 30.0f)));
        // Both move by the plane's velocity before the collision pass.
        const eng::Vector2f at = plane->getPosition() + eng::Vector2f(row.distance, 0.0f);
        auto boom = vo::createExplosion(at, row.name);
        boom->setBounds(vo::Rect(eng::Vector2f(-30.0f, -30.0f), eng::Vector2f(30.0f, 30.0f)));
        // Giving the explosion the plane's velocity keeps their offset equal to row.distance after
        // both move in the update.
        boom->velocity = plane->getVelocity();
        // Starting from 0 lets a burn show as exactly 15.
        plane->burnCounter = 0;
        room->update();
        EXPECT_EQ(row.burns ? 15 : 0, plane->burnCounter) << row.name << " at " << row.distance;
        // Starting above 15 shows that the explosion only raises the counter: after one more
        // update it is at least 39, which leaves room for at most one step of the plane's own
        // decrease.
        plane->burnCounter = 40;
        room->update();
        EXPECT_GE(plane->burnCounter, 39) << "never lowered by the explosion";
        // Across both updates only the medium rows play the explosion sound, once per row.
        EXPECT_EQ(std::string(row.name) == "explode_medium" ? 1u : 0u, sounds->playCounts[vo::Sound::Explosion]) << row.name;
    }
}

// Builds a custom entry placed at y = 30, below the sea line, with a splash chance of 1, so the
// first step scatters exactly three smoke sub-sprites and the splashes are certain.
TEST_F(Explosions, FirstStepScattersSubSpritesAndSplashesBelowTheSea)
{
    vo::FxExplosionData& wet = entry("wet");
    wet.spritename = "x_explode_small";
    wet.numinitsubsprites = 3;
    wet.initsubspritename = "smoke";
    wet.initsubspritesrandpos = 4.0f;
    wet.splashchance = 1.0f;
    wet.splashspritename = "splashS";
    auto boom = vo::createExplosion(eng::Vector2f(10.0f, 30.0f), "wet");
    stepOnce();
    EXPECT_EQ(3, particlesNamed("smoke"));
    EXPECT_FALSE(boom->fresh);
    stepOnce();
    EXPECT_EQ(3, particlesNamed("smoke")) << "only the first step scatters";
    // After two steps below the sea there are two splash particles.
    EXPECT_EQ(2, particlesNamed("splashS"));
}

// Statistical check: 400 fresh PartFX explosions, each stepped three times, should leave about 400
// / 8 = 50 tiny explosions; the bounds of 25 and 80 leave room for random spread.
TEST_F(Explosions, PartFxLeavesATinyExplosionOnceInEightNearItsCentre)
{
    int tiny = 0;
    for (int i = 0; i < 400; ++i) {
        freshRoom();
        vo::createExplosion(eng::Vector2f(0.0f, -100.0f), "PartFX");
        for (int k = 0; k < 3; ++k)
            stepOnce();
        // Each explosion found after three steps must be a tiny one within 5 units of the centre
        // (0, -100) on both axes.
        for (const auto& child : objectsOf<vo::FxExplosion>(vo::ObjectType::FxExplosion)) {
            EXPECT_EQ(eng::Hash("explode_tiny"), child->nameHash);
            EXPECT_LE(std::fabs(child->getPosition().x()), 5.0f);
            EXPECT_LE(std::fabs(child->getPosition().y() + 100.0f), 5.0f);
            ++tiny;
        }
    }
    EXPECT_GT(tiny, 25);
    EXPECT_LT(tiny, 80);
}

// Registers a six-frame, 64-pixel-wide nuke sprite, so a drawn frame's index can be recovered as
// its atlas x divided by 64.
class Nuke : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        auto definition = sprite(6, 64, 64);
        vo::nukeSpriteSheet->addSprite("nuke", definition);
    }
};

// One update of a nuke at (0, -200): the radius grows to 10, eight medium explosions and eight
// splashes appear at the centre, a distant enemy loses 10 health and a close one 12, the wreck is
// removed, a bullet 5 away is cleared, and a bullet 400 away stays.
TEST_F(Nuke, DrainsEveryEnemyMoreInsideItsCircleAndClearsWrecksAndNearBullets)
{
    auto nuke = room->create<vo::NukeExplosion>(eng::Vector2f(0.0f, -200.0f));
    EXPECT_EQ(1u, sounds->playCounts[vo::Sound::Nuke]);
    auto far = enemy(vo::ObjectType::Jet, eng::Vector2f(5000.0f, -200.0f), 100.0f);
    auto near = enemy(vo::ObjectType::Fighter, eng::Vector2f(5.0f, -200.0f), 100.0f);
    TestEnemy::kNextType = vo::ObjectType::Generic;
    auto wreck = enemy(vo::ObjectType::JetCrash, eng::Vector2f(9000.0f, 0.0f));
    auto bulletNear = enemy(vo::ObjectType::EBullet, eng::Vector2f(0.0f, -195.0f));
    auto bulletFar = enemy(vo::ObjectType::EBullet, eng::Vector2f(0.0f, -600.0f));
    room->update();
    // The first ring sits at the centre; then the radius becomes 10.
    EXPECT_FLOAT_EQ(10.0f, nuke->blastRadius);
    EXPECT_EQ(8, explosionsNamed("explode_medium"));
    for (const auto& boom : objectsOf<vo::FxExplosion>(vo::ObjectType::FxExplosion))
        EXPECT_EQ(eng::Vector2f(0.0f, -200.0f), boom->getPosition());
    EXPECT_EQ(8, particlesNamed("splashS") + particlesNamed("splashM") + particlesNamed("splashB"));
    EXPECT_FLOAT_EQ(90.0f, far->health);
    EXPECT_FLOAT_EQ(88.0f, near->health);
    // The wreck counts as removed if the room has released it, leaving the test as its only owner,
    // or if it is flagged destroyed.
    EXPECT_TRUE(wreck.use_count() == 1 || wreck->destroyed);
    EXPECT_TRUE(bulletNear->destroyed);
    EXPECT_FALSE(bulletFar->destroyed);
    room->update();
    // The second update takes the radius from 10 to 40.
    EXPECT_FLOAT_EQ(40.0f, nuke->blastRadius);
}

// Runs the room the way a frozen game would: while the hit-stop counter is positive, a pass only
// lowers it and skips the room update, so the recorded update numbers count only the unfrozen
// steps.
TEST_F(Nuke, FreezesTwicePlaysItsSpriteAtHalfSpeedAndHoldsTheGameOver)
{
    auto gameOver = room->create<vo::BecomeGameOver>(eng::Vector2f(0.0f, 0.0f));
    auto nuke = room->create<vo::NukeExplosion>(eng::Vector2f(0.0f, -200.0f));
    std::weak_ptr<vo::NukeExplosion> watched = nuke;
    nuke.reset();
    std::vector<int> frozenAfter;
    std::vector<int> frames;
    int updates = 0;
    for (int step = 0; step < 200 && !watched.expired(); ++step) {
        if (vo::hitStopFrames > 0) {
            --vo::hitStopFrames;
            continue;
        }
        // The batch is cleared before each update, so the records read afterwards are only that
        // update's draws.
        vo::nukeSpriteBatch->clear();
        room->update();
        ++updates;
        for (const auto& record : vo::nukeSpriteBatch->getRecords())
            frames.push_back(static_cast<int>(record.atlasX) / 64);
        // A positive counter right after an update means that update started a hit-stop, so its
        // number is recorded.
        if (vo::hitStopFrames > 0)
            frozenAfter.push_back(updates);
    }
    ASSERT_TRUE(watched.expired());
    EXPECT_EQ(std::vector<int>({11, 12}), frozenAfter) << "alarm 0 after 10 steps, alarm 2 one tick later";
    // Each of the six frames is drawn on two consecutive updates, which is the half speed the test
    // name refers to.
    EXPECT_EQ(std::vector<int>({0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5}), frames);
    // The game-over object has not yet created its successor, and its alarm 0 still has at least 4
    // steps left, so it was held back while the nuke lived.
    EXPECT_EQ(0, room->count(vo::ObjectType::GameOver)) << "the game over waited for the nuke";
    int left = 0;
    ASSERT_TRUE(gameOver->getAlarm(0, left));
    EXPECT_GE(left, 4);
}

} // namespace
