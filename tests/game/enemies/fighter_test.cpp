// The fighter on its own: where it comes in, when it fires, its speed limits, the sea and the
// ceiling near and far from the plane, the jump back into play, a plane at rest, the checks
// on the record's step counts, and its death.
#include <gtest/gtest.h>

#include <cmath>

#include "EnemyFixture.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/Fighter.h"
#include "game/framework/Globals.h"
#include "game/framework/Sound.h"
#include "game/hud/BackController.h"

namespace {

// A target the test moves by hand.
using Mark = enemytest::Marker;

// Fixture that gives the fighter its sprites and the bullet's, a record tuned by flyingFighter and
// then overridden field by field, and a hand-moved marker at sky height as its target.
class FighterTest : public combattest::CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        addSprite("fighter_wings", 1, 24, 24);
        addSprite("fighter_body", 1, 24, 24);
        addSprite("projectile_ebullet", 2, 7, 7);
        vo::FighterData& f = app->fighterData;
        enemytest::flyingFighter(f);
        f.boostdstplayer = 600.0f;
        f.boostdstspeed = 3.0f;
        f.reactionvariance = 0.12f;
        f.turnvariance = 8.0f;
        f.environmentaldmg = 0.6f;
        f.environmentalYforce = 0.7f;
        f.gravity = 0.06f;
        f.friction = 0.05f;
        f.constantforce = 0.5f;
        f.reactionseaheightA = 160.0f;
        f.reactionseaHeightB = 60.0f;
        f.reactionspaceheightoffsetA = 200.0f;
        f.reactionspaceheightoffsetB = 100.0f;
        f.reactionchangeA = 0.8f;
        f.reactionchangeB = 2.0f;
        // The marker sits at y -600, between the sea at 0 and the ceiling at -1300 that the other
        // cases use.
        mark = room->create<Mark>(0.0f, -600.0f);
    }

    // A fighter made as the spawner makes it: created, then given the target.
    std::shared_ptr<vo::Fighter> fighter(bool targeted = true)
    {
        // The target is given after create, so the fighter's create event never sees it, just as
        // with the spawner.
        auto made = room->create<vo::Fighter>(0.0f, 0.0f);
        if (targeted)
            made->setTarget(mark);
        return made;
    }

    // Every force of the record off: only what a case sets acts.
    void stillAir()
    {
        vo::FighterData& f = app->fighterData;
        // Chained assignment zeroes the record's reaction, its variance and the constant, gravity
        // and friction forces in one statement.
        f.reaction = f.reactionvariance = f.constantforce = f.gravity = f.friction = 0.0f;
        f.environmentalYforce = 0.0f;
        f.reactionseaheightA = f.reactionseaHeightB = -100000.0f;
        f.reactionspaceheightoffsetA = f.reactionspaceheightoffsetB = -100000.0f;
    }

    std::shared_ptr<Mark> mark;
};

TEST_F(FighterTest, ComesInBesideTheViewAimedAtItsTarget)
{
    // The spawn bands are measured from the view's left edge: 10 to 410 units to its left, or 610
    // to 1010 to its right.
    room->setViewOrigin(eng::Vector2f(1000.0f, -800.0f));
    const float left = room->getViewOrigin().x();
    for (int i = 0; i < 40; ++i) {
        // The coordinator's order: the create event runs before the target is given, so the
        // first aim is at random; a target known at creation (the tutorial's) is aimed at.
        auto made = room->create<vo::Fighter>(0.0f, 0.0f);
        const float x = made->getPosition().x();
        const bool leftSide = x >= left - 410.0f && x <= left - 10.0f;
        const bool rightSide = x >= left + 610.0f && x <= left + 1010.0f;
        EXPECT_TRUE(leftSide || rightSide) << x;
        EXPECT_GE(made->getPosition().y(), -1200.0f);
        EXPECT_LE(made->getPosition().y(), -200.0f);
        EXPECT_NEAR(made->getSpeed(), 4.0f, 1e-4);
        EXPECT_EQ(made->health, 12.0f);
        EXPECT_EQ(made->depth, 0.503f);
        int fire = 0, think = 0, wobble = 0;
        // Alarm 0 is the fire timer (60 to 120 steps), alarm 1 the think timer (1 to 41) and alarm
        // 3 fixed at 10; alarm 2 is not checked.
        ASSERT_TRUE(made->getAlarm(0, fire) && made->getAlarm(1, think) && made->getAlarm(3, wobble));
        EXPECT_GE(fire, 60);
        EXPECT_LE(fire, 120);
        EXPECT_GE(think, 1);
        EXPECT_LE(think, 41);
        EXPECT_EQ(wobble, 10);
        made->destroy();
    }
    // The update flushes the forty destroyed fighters.
    room->update();
}

TEST_F(FighterTest, FiresAlongItsHeadingOnlyAtADistantTargetAndThriceInTheSpecialMode)
{
    struct Case {
        const char* name;
        float distance;
        bool sfmt;
        bool targeted;
        int bullets;
    };
    // A target 300 away is inside minfiredist 400, so the normal mode stays silent while the
    // special mode fires two anyway. At 500 the counts are one and three. Without a target neither
    // mode fires.
    const Case cases[] = {
        {"300 away, minfiredist 400", 300.0f, false, true, 0},
        {"300 away, special mode: two whatever the distance", 300.0f, true, true, 2},
        {"500 away", 500.0f, false, true, 1},
        {"500 away, special mode", 500.0f, true, true, 3},
        {"no target", 500.0f, false, false, 0},
        {"no target, special mode", 500.0f, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshRoom();
        mark = room->create<Mark>(0.0f, -600.0f);
        // sfmt is a global setting, so it is put back to 0 after the loop.
        vo::gameData->sfmt() = c.sfmt ? 1 : 0;
        auto f = fighter(c.targeted);
        f->setPosition(-c.distance, -600.0f);
        f->velocity = eng::Vector2f(0.0f, -5.0f); // heading straight up, not at the target
        f->onAlarm(0);
        const auto bullets = objectsOf<vo::EBullet>(vo::ObjectType::EBullet);
        ASSERT_EQ(static_cast<int>(bullets.size()), c.bullets);
        for (const auto& b : bullets) {
            EXPECT_NEAR(b->getSpeed(), 7.0f, 1e-4);
            const float angle = std::atan2(b->velocity.y(), b->velocity.x());
            // Bullets follow the fighter's own heading, straight up with y negative, not the
            // bearing to the target, within 0.05 radians of spread.
            EXPECT_NEAR(angle, std::atan2(-5.0f, 0.0f), 0.05f + 1e-5f);
            EXPECT_EQ(b->getPosition(), f->getPosition() + b->velocity) << "one step ahead of the fighter";
        }
        int fire = 0;
        // Firing rearms alarm 0 within the same 60 to 120 range.
        ASSERT_TRUE(f->getAlarm(0, fire));
        EXPECT_GE(fire, 60);
        EXPECT_LE(fire, 120);
    }
    vo::gameData->sfmt() = 0;
}

TEST_F(FighterTest, SpeedLimitsComeFirstAndTheUpperOneWins)
{
    stillAir();
    struct Case {
        float speed;
        float minSpeed;
        float maxSpeed;
        float after;
    };
    // The minimum is applied first and the maximum second, so when they conflict the maximum wins:
    // 2 is raised to 3, then cut to 2.5.
    const Case cases[] = {{2.0f, 3.0f, 2.5f, 2.5f}, {2.0f, 3.0f, 5.0f, 3.0f}, {6.0f, 3.0f, 5.0f, 5.0f}, {4.0f, 3.0f, 5.0f, 4.0f}};
    for (const Case& c : cases) {
        auto f = fighter(false);
        f->setPosition(0.0f, -600.0f);
        f->velocity = eng::Vector2f(0.0f, c.speed);
        f->minSpeed = c.minSpeed;
        f->maxSpeed = c.maxSpeed;
        f->step();
        EXPECT_NEAR(f->getSpeed(), c.after, 1e-5) << c.speed << " between " << c.minSpeed << " and " << c.maxSpeed;
        // Clamping changes only the length of the velocity, never its direction.
        EXPECT_EQ(f->getDirection(), eng::Vector2f(0.0f, 1.0f));
        f->destroy();
    }
}

TEST_F(FighterTest, TheSeaAndTheCeilingHurtOnlyNearThePlane)
{
    struct Case {
        const char* name;
        float y;
        float distance;
        float lost;
        float push; // the environmental push on the vertical velocity
    };
    // Below y 0 or above y -1300 the push applies at any distance, but the 0.6 damage only applies
    // when the plane is close: 300 hurts and 400 or 500 does not. The sea pushes up (-0.7) and the
    // ceiling pushes down (+0.7).
    const Case cases[] = {
        {"under water, 500 from the plane", 50.0f, 500.0f, 0.0f, -0.7f},
        {"under water, 300 from the plane", 50.0f, 300.0f, 0.6f, -0.7f},
        {"above the ceiling, 300 from the plane", -1350.0f, 300.0f, 0.6f, 0.7f},
        {"above the ceiling, 400 from the plane", -1350.0f, 400.0f, 0.0f, 0.7f},
        {"in the sky, close", -600.0f, 100.0f, 0.0f, 0.0f},
    };
    stillAir();
    // stillAir zeroed this push, so it is turned back on for this test alone.
    app->fighterData.environmentalYforce = 0.7f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = fighter();
        mark->setPosition(c.distance, c.y);
        f->setPosition(0.0f, c.y);
        f->minSpeed = 0.0f;
        // Wide speed limits keep the clamp from touching the velocity being measured.
        f->maxSpeed = 100.0f;
        f->velocity = eng::Vector2f(1.0f, 0.0f);
        f->step();
        EXPECT_FLOAT_EQ(f->health, 12.0f - c.lost);
        EXPECT_NEAR(f->velocity.y(), c.push, 1e-5);
        // contact.spaceCounter is expected to follow the same pattern, starting from 30.
        EXPECT_EQ(f->contact.seaCounter, c.y > 0.0f ? 39 : 0) << "40 while under water, one dripped";
        EXPECT_EQ(f->contact.spaceCounter, c.y < -1300.0f ? 29 : 0);
        f->destroy();
    }
}

TEST_F(FighterTest, AFighterFarBehindTheViewJumpsBackTowardThePlane)
{
    room->setViewOrigin(eng::Vector2f(0.0f, -800.0f));
    const float left = room->getViewOrigin().x();
    struct Case {
        float x;
        float landsX; // before the move toward the plane
    };
    // With left at 0, a fighter 601 beyond the left margin reappears at 1000, and one 601 beyond
    // the right margin reappears at -400. The margins sit 600 past each edge of a view 600 wide.
    const Case cases[] = {{left - 601.0f, left + 600.0f + 400.0f}, {left + 600.0f + 601.0f, left - 400.0f}};
    for (const Case& c : cases) {
        auto f = fighter();
        mark->setPosition(300.0f, -500.0f);
        f->setPosition(c.x, -500.0f);
        f->velocity = eng::Vector2f(3.0f, 0.0f);
        f->turnOffset = 1.0f; // this think only clears it
        f->onAlarm(1);
        // After the jump the fighter moves 3 units toward the marker: from 1000 toward 300 it
        // lands at 997, and from -400 it lands at -397.
        const float toward = c.landsX < mark->getPosition().x() ? 3.0f : -3.0f;
        EXPECT_NEAR(f->getPosition().x(), c.landsX + toward, 1e-3) << c.x;
        EXPECT_EQ(f->getPosition().y(), -500.0f);
        EXPECT_EQ(f->turnOffset, 0.0f);
        f->destroy();
    }
    // Inside the margin nothing moves.
    auto f = fighter();
    f->setPosition(left - 599.0f, -500.0f);
    // A think inside the margin moves nothing, because a think does not apply the velocity.
    f->onAlarm(1);
    EXPECT_EQ(f->getPosition().x(), left - 599.0f);
}

TEST_F(FighterTest, APlaneAtRestLeavesNoNotANumberInThePosition)
{
    // The target's motion is followed only while it has one: at rest, the pull is skipped.
    auto f = fighter();
    f->setPosition(-200.0f, -600.0f);
    mark->velocity = eng::Vector2f(0.0f, 0.0f);
    for (int i = 0; i < 300; ++i) {
        room->update();
        // Checked every step, so the first step that produces a non-finite value is the one
        // reported.
        ASSERT_TRUE(std::isfinite(f->getPosition().x()) && std::isfinite(f->getPosition().y())) << "step " << i;
        ASSERT_TRUE(std::isfinite(f->velocity.x()) && std::isfinite(f->velocity.y())) << "step " << i;
    }
    EXPECT_LT((f->getPosition() - mark->getPosition()).norm(), 600.0f) << "it still chases the plane";
    // A moving target pulls it along its motion.
    auto g = fighter();
    g->setPosition(0.0f, -600.0f);
    g->velocity = eng::Vector2f(0.0f, -4.0f);
    g->minSpeed = 0.0f;
    g->maxSpeed = 100.0f;
    // stillAir runs after g was created, so only the step below runs with the forces off, and g's
    // reaction is set directly on the instance.
    stillAir();
    app->fighterData.reactionvariance = 1.0f;
    g->reaction = 0.5f;
    mark->setPosition(0.0f, -600.0f);
    mark->velocity = eng::Vector2f(8.0f, 0.0f);
    const eng::Vector2f before = g->velocity;
    g->step();
    // The marker's velocity of 8 counts as a unit direction in the pull, since the pull is 1 x 0.5
    // rather than 8 x 0.5.
    EXPECT_NEAR(g->velocity.x() - before.x(), 0.5f + 0.5f, 1e-4) << "pull 1 x 0.5 along +x, then the bearing 0.5";
}

TEST_F(FighterTest, StepCountsOfTheRecordBelowOneStepKeepTheAlarmsRunning)
{
    struct Case {
        const char* name;
        int fireInterval;
        int fireintervalrand;
    };
    // Fire intervals of zero or less would leave alarm 0 unable to count down, so the fighter must
    // fall back to firing every step.
    const Case cases[] = {{"zero", 0, 0}, {"negative", -30, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshRoom();
        mark = room->create<Mark>(0.0f, -600.0f);
        app->fighterData.fireInterval = c.fireInterval;
        app->fighterData.fireintervalrand = c.fireintervalrand;
        // minfiredist 0 keeps distance from blocking the shots.
        app->fighterData.minfiredist = 0.0f;
        auto f = fighter();
        for (int i = 0; i < 10; ++i)
            room->update();
        EXPECT_GE(room->count(vo::ObjectType::EBullet), 9) << "a shot every step from the second on";
        f->destroy();
        room->update();
    }
    // The warning is counted across both cases, so one line means it is logged once per run, not
    // once per fighter.
    EXPECT_EQ(countStarting("Warning: Fighter record: fireInterval gives"), 1) << "said once";
}

TEST_F(FighterTest, ItsDeathIsAMediumExplosionAndAScoredKill)
{
    auto back = std::make_shared<vo::BackController>();
    // A back controller must be installed for the death to score.
    vo::BackController::instance = back;
    auto f = fighter();
    f->setPosition(100.0f, -500.0f);
    // A first update runs before health is set to 0, so the death happens in the fighter's own
    // step.
    room->update();
    f->health = 0.0f;
    room->update();
    EXPECT_TRUE(f->destroyed);
    EXPECT_EQ(room->count(vo::ObjectType::Fighter), 0);
    EXPECT_EQ(explosionsNamed("explode_medium"), 1);
    EXPECT_EQ(sounds->playCounts[vo::Sound::PlaneDie], 1u);
    EXPECT_EQ(room->count(vo::ObjectType::ScoreText), 1);
    // The flyingFighter record sets the weight, and the first kill of a combo scores 1 x that
    // weight, which is 10.
    EXPECT_EQ(back->runScore, 10) << "first kill of a combo: once the weight";
    EXPECT_EQ(vo::statistics->getBlock().numEnemyKills[1], 1);
}

} // namespace
