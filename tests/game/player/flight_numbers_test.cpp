// The flight's and the camera's numbers against known values, one row each: the space push's
// sign, the air decay, the thrust's body modifier, the sea wake, the plane's music weights,
// the camera's lead, its pull toward a drama marker and toward a big explosion.
#include <array>
#include <cmath>

#include "CombatFixture.h"
#include "game/framework/Music.h"
#include "game/world/CameraBehaviour.h"

namespace {

using namespace combattest;

class FlightNumbers : public CombatTest {
protected:
    std::shared_ptr<vo::Player> flying(eng::Vector2f at, eng::Vector2f v, uint8_t body = BodyOriginal)
    {
        auto plane = launch(body);
        plane->setPosition(at.x(), at.y());
        plane->velocity = v;
        const eng::Vector2f d = v / v.norm();
        plane->setDirection(d.x(), d.y());
        return plane;
    }
};

TEST_F(FlightNumbers, SpacePushesDownAndTheAirLetsThePushDieAway)
{
    // Above the ceiling: push 0.25 plus the space force 1, downward.
    auto plane = flying(eng::Vector2f(-5.0f, -1400.0f), eng::Vector2f(5.0f, 0.0f));
    room->update();
    EXPECT_FLOAT_EQ(0.25f, plane->environmentPush);
    EXPECT_FLOAT_EQ(5.0f, plane->velocity.x());
    EXPECT_FLOAT_EQ(1.25f, plane->velocity.y());

    struct Row {
        float push;
        float after;
    };
    // The test is done in double precision: the float 0.1 lies just above the double 0.1 and
    // still decays.
    for (const Row& row : {Row{1.0f, 0.8f}, Row{0.125f, 0.1f}, Row{0.1f, 0.08f}, Row{0.09f, 0.0f}}) {
        freshRoom();
        auto air = flying(eng::Vector2f(0.0f, -500.0f), eng::Vector2f(0.0f, -12.0f));
        air->environmentPush = row.push;
        room->update();
        EXPECT_FLOAT_EQ(row.after, air->environmentPush) << "from " << row.push;
    }
}

TEST_F(FlightNumbers, ThrustIsScaledByTheBodysSpeedModifier)
{
    struct Row {
        uint8_t body;
        float vy;
    };
    for (const Row& row : {Row{BodyOriginal, -13.0f}, Row{BodyQuick, -14.0f}}) {
        freshRoom();
        auto plane = flying(eng::Vector2f(0.0f, -500.0f), eng::Vector2f(0.0f, -12.0f), row.body);
        hold({SDLK_UP});
        room->update();
        EXPECT_FLOAT_EQ(row.vy, plane->velocity.y()) << "body " << int(row.body);
    }
}

TEST_F(FlightNumbers, TheSeaWakeIsFramedBySpeedAndHeightAndFacesAgainstTheFlight)
{
    struct Row {
        eng::Vector2f v;
        float frame; // |(1 - 0.125 s) x 10 - 0.025 y| at y = -150, wrapped into 4 frames
        float scaleX;
        int wakes;
    };
    const Row rows[] = {
        {{0.0f, -12.0f}, 1.25f, 1.0f, 1},
        {{8.0f, 0.0f}, 3.75f, -1.0f, 1},
        {{-8.0f, 0.0f}, 3.75f, 1.0f, 1},
        {{3.0f, 0.0f}, 0.0f, 0.0f, 0},
    };
    for (const Row& row : rows) {
        freshRoom();
        flying(eng::Vector2f(0.0f, -150.0f) - row.v, row.v);
        room->update();
        ASSERT_EQ(row.wakes, particlesNamed("watertrail")) << row.v.transpose();
        for (const auto& p : objectsOf<vo::FxParticle>(vo::ObjectType::Generic))
            if (p->definition.spritename == "p_watertrail") {
                EXPECT_FLOAT_EQ(row.frame, p->getImageIndex()) << row.v.transpose();
                EXPECT_FLOAT_EQ(row.scaleX, p->getScale().x()) << row.v.transpose();
            }
    }
}

TEST_F(FlightNumbers, ThePlaneSteersTheMusicLayers)
{
    struct Row {
        float health;
        std::array<float, 4> from;
        std::array<float, 4> to;
    };
    const Row rows[] = {
        // Resting weapon, no boost, healthy: bass to 1, drums to 0.9, lead to 1 fast, alarm to 0.
        {100.0f, {0.0f, 0.0f, 0.0f, 0.0f}, {0.05f, 0.045f, 0.1f, 0.0f}},
        // Below a third: lead to 0.5 slowly from above, alarm drums to 1.
        {30.0f, {1.0f, 1.0f, 1.0f, 0.0f}, {1.0f, 0.995f, 0.99f, 0.15f}},
    };
    for (const Row& row : rows) {
        freshRoom();
        auto music = room->create<vo::Music>(eng::Vector2f(0.0f, 0.0f));
        auto plane = flying(eng::Vector2f(0.0f, -500.0f), eng::Vector2f(0.0f, -12.0f));
        plane->health = row.health;
        music->setLayerVolumes(row.from);
        room->update();
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(row.to[i], music->getLayerVolumes()[i], 1e-5f) << "layer " << i << " at health " << row.health;
    }
}

TEST_F(FlightNumbers, TheCameraLeadsPullsTowardDramaAndLeansIntoBigExplosions)
{
    const auto camera = [&](const std::shared_ptr<vo::Object>& plane) {
        vo::gameCamera = room->create<vo::CameraBehaviour>(eng::Vector2f(0.0f, 0.0f));
        vo::gameCamera->setPlayer(plane);
        return vo::gameCamera;
    };
    // One step from rest toward a lead of 60 + 6 x 10 ahead: a fifth of the way.
    auto plane = flying(eng::Vector2f(0.0f, -1000.0f), eng::Vector2f(10.0f, 0.0f));
    auto cam = camera(plane);
    cam->step();
    EXPECT_FLOAT_EQ(24.0f, cam->leadOffset.x());
    EXPECT_FLOAT_EQ(24.0f - 300.0f, cam->focusOrigin.x());

    // A drama marker at 300 pulls the focus to (2 p + marker) / 3.
    freshRoom();
    plane = flying(eng::Vector2f(0.0f, -1000.0f), eng::Vector2f(10.0f, 0.0f));
    cam = camera(plane);
    room->create<vo::DramaCamera>(eng::Vector2f(300.0f, -1000.0f));
    cam->step();
    EXPECT_FLOAT_EQ(24.0f + 100.0f - 300.0f, cam->focusOrigin.x());

    // A big explosion 276 ahead of the focus, moving at 30: 4 x shake along it, then a third of
    // the shake times its velocity.
    freshRoom();
    plane = flying(eng::Vector2f(0.0f, -1000.0f), eng::Vector2f(10.0f, 0.0f));
    cam = camera(plane);
    auto boom = vo::createExplosion(eng::Vector2f(300.0f, -1000.0f), "explode_big");
    boom->velocity = eng::Vector2f(30.0f, 0.0f);
    cam->shake = 3.0f;
    cam->step();
    EXPECT_FLOAT_EQ(24.0f + 12.0f + 30.0f - 300.0f, cam->focusOrigin.x());
}

} // namespace
