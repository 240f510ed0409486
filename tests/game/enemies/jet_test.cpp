// The jet in a bare room: where it comes in, its vertical speed limit, the sharp turn at its
// target beyond the turn distance, flight without a target, and the wreck it leaves.
#include <gtest/gtest.h>

#include <cmath>

#include "EnemyFixture.h"
#include "game/enemies/Jet.h"
#include "game/enemies/JetCrash.h"
#include "game/framework/Sound.h"

namespace {

namespace T = vo::ObjectType;

class JetTest : public enemytest::EnemyTest {
protected:
    // The jet is made at the origin and then moved, so its own random placement plays no part. The
    // target is set only when one is given, and the velocity is written directly.
    std::shared_ptr<vo::Jet> jet(std::shared_ptr<vo::Object> aim, eng::Vector2f at, eng::Vector2f v)
    {
        auto made = room->create<vo::Jet>(eng::Vector2f(0.0f, 0.0f));
        if (aim)
            made->setTarget(aim);
        made->setPosition(at.x(), at.y());
        made->velocity = v;
        return made;
    }
};

TEST_F(JetTest, JetsComeInBesideTheViewAtFullHealth)
{
    // Over 40 random jets, each starts either 10 to 1010 units left of the view's left edge or 610
    // to 1610 units right of it. Each also starts 200 to 1200 units above y 0, with health 16, a
    // turn distance of at least 700 and alarm 0 at 18.
    const float left = room->getViewOrigin().x();
    for (int i = 0; i < 40; ++i) {
        auto made = room->create<vo::Jet>(eng::Vector2f(0.0f, 0.0f));
        const eng::Vector2f p = made->getPosition();
        EXPECT_TRUE((p.x() <= left - 10.0f && p.x() >= left - 1010.0f) ||
                    (p.x() >= left + 610.0f && p.x() <= left + 1610.0f))
            << p.x();
        EXPECT_TRUE(p.y() <= -200.0f && p.y() >= -1200.0f) << p.y();
        EXPECT_EQ(made->health, 16.0f);
        EXPECT_GE(made->turnDistance, 700.0f);
        int alarm = 0;
        ASSERT_TRUE(made->getAlarm(0, alarm));
        EXPECT_EQ(alarm, 18);
        made->destroy();
    }
}

TEST_F(JetTest, TheVerticalSpeedIsThrottledBeyondItsLimit)
{
    struct Case {
        float vy, expected;
    } cases[] = {{6.0f, 5.0f}, {-6.0f, -5.0f}, {3.5f, 3.5f}};
    // The velocity keeps speed 8 with the chosen vertical part, so for 6 the horizontal part is
    // sqrt(28), about 5.29. After one step a vertical part of 6 or -6 is cut to 5 or -5, and 3.5
    // is kept.
    for (const Case& c : cases) {
        // At speed 8 with the given vertical part, well away from the sea and the ceiling.
        auto flying = jet(nullptr, eng::Vector2f(0.0f, -600.0f), eng::Vector2f(std::sqrt(64.0f - c.vy * c.vy), c.vy));
        flying->step();
        EXPECT_NEAR(flying->velocity.y(), c.expected, 1e-5f) << c.vy;
        flying->destroy();
    }
}

TEST_F(JetTest, BeyondItsTurnDistanceAJetTurnsStraightAtItsTarget)
{
    // The target is 1000 away, beyond the turn distance of 700. One step therefore swings the jet
    // from flying left at 8 to flying right at the target. The same step re-rolls its turn
    // distance within the data's random range and leaves one jet_trail particle.
    auto aim = marker(eng::Vector2f(1000.0f, -600.0f));
    auto flying = jet(aim, eng::Vector2f(0.0f, -600.0f), eng::Vector2f(-8.0f, 0.0f));
    flying->turnDistance = 700.0f;
    flying->step();
    EXPECT_GT(flying->velocity.x(), 7.9f) << "now flying at the target";
    EXPECT_GE(flying->turnDistance, 700.0f);
    EXPECT_LE(flying->turnDistance, 700.0f + app->jetData.turndistancerand);
    const float y = flying->getPosition().y();
    EXPECT_TRUE(y >= -600.0f && y <= -500.0f) << "high up it also drops by up to 100: " << y;
    EXPECT_EQ(particlesNamed("jet_trail"), 1);

    // Without a target the same start keeps flying left and adds no trail.
    auto lone = jet(nullptr, eng::Vector2f(0.0f, -600.0f), eng::Vector2f(-8.0f, 0.0f));
    lone->step();
    EXPECT_EQ(particlesNamed("jet_trail"), 1) << "no trail without a target";
    EXPECT_LT(lone->velocity.x(), -7.9f) << "no turn without a target";
}

TEST_F(JetTest, AShotDownJetLeavesAWreckAndDebris)
{
    auto flying = jet(nullptr, eng::Vector2f(0.0f, -600.0f), eng::Vector2f(8.0f, 0.0f));
    flying->health = 0.0f;
    // The local pointer is dropped so the room alone holds the jet. One step at zero health
    // replaces it with a JetCrash whose alarm 0 lies between 30 and 330.
    flying.reset();
    stepOnce();
    EXPECT_EQ(room->count(T::Jet), 0);
    EXPECT_EQ(room->count(T::JetCrash), 1);
    EXPECT_EQ(explosionsNamed("explode_big"), 1);
    EXPECT_EQ(sounds->playCounts[vo::Sound::JetDie], 1);
    auto wreck = std::dynamic_pointer_cast<vo::JetCrash>(room->findFirst(T::JetCrash));
    ASSERT_TRUE(wreck);
    int left = 0;
    ASSERT_TRUE(wreck->getAlarm(0, left));
    EXPECT_TRUE(left >= 30 && left <= 330) << left;
}

} // namespace

namespace {

TEST_F(JetTest, AJetFiresStraightAheadEveryIntervalEvenWithoutATarget)
{
    // Alarm 0, preset to 18, fires on the 19th step. The shot goes at 12 along the jet's heading
    // (8, 0) and starts 12 units ahead. Eighteen more steps bring the second shot.
    auto lone = jet(nullptr, eng::Vector2f(0.0f, -600.0f), eng::Vector2f(8.0f, 0.0f));
    lone->setAlarm(0, 18);
    steps(18);
    EXPECT_EQ(room->count(T::EBullet), 0);
    stepOnce();
    ASSERT_EQ(room->count(T::EBullet), 1) << "the alarm of 18 fires in the 19th update";
    auto shot = room->findFirst(T::EBullet);
    EXPECT_NEAR(shot->getVelocity().x(), 12.0f, 1e-4f);
    EXPECT_NEAR(shot->getVelocity().y(), 0.0f, 1e-4f);
    EXPECT_NEAR(shot->getPosition().x() - lone->getPosition().x(), 12.0f, 1e-3f) << "one shot step ahead";
    steps(18);
    EXPECT_EQ(room->count(T::EBullet), 2);
}

} // namespace
