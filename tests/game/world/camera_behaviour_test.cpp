// The run's camera: lead, threats, sea compression, boost lead, shake decay, drama markers.
#include <cmath>
#include <vector>

#include "game/enemies/Enemy.h"
#include "game/player/PlayerFixture.h"
#include "game/world/FxExplosion.h"
#include "tests/game/framework/RoomFixture.h"

namespace {

using playertest::PlayerTest;

// Minimal enemy with the Fighter type, so it can be placed as a threat near the plane.
class Fighter : public vo::Enemy {
public:
    Fighter() : Enemy(vo::ObjectType::Fighter) {}
};

class CameraTest : public PlayerTest {
protected:
    // Stores the camera in the global vo::gameCamera as well as returning it. A null plane is
    // allowed and gives a camera that follows nothing.
    std::shared_ptr<vo::CameraBehaviour> makeCamera(const std::shared_ptr<vo::Object>& plane)
    {
        vo::gameCamera = room->create<vo::CameraBehaviour>(eng::Vector2f(0.0f, 0.0f));
        vo::gameCamera->setPlayer(plane);
        return vo::gameCamera;
    }
};

TEST_F(CameraTest, StartsCentredOnTheWorldOrigin)
{
    auto camera = makeCamera(nullptr);
    // The focus origin is the followed point minus (300, 200), so with no plane it is (-300,
    // -200).
    EXPECT_EQ(eng::Vector2f(-300.0f, -200.0f), camera->focusOrigin);
}

TEST_F(CameraTest, LeadSettlesAheadOfAPlaneFlyingRight)
{
    auto plane = launch();
    auto camera = makeCamera(plane);
    // The plane's position, velocity and direction are set again before every step, so the camera
    // sees the same input 80 times and its lead can settle at 120.
    for (int i = 0; i < 80; ++i) {
        plane->setPosition(0.0f, -1000.0f);
        plane->velocity = eng::Vector2f(10.0f, 0.0f);
        plane->setDirection(1.0f, 0.0f);
        camera->step();
    }
    EXPECT_NEAR(120.0f, camera->leadOffset.x(), 1e-3f);
    EXPECT_NEAR(0.0f, camera->leadOffset.y(), 1e-3f);
    EXPECT_NEAR(120.0f - 300.0f, camera->focusOrigin.x(), 1e-3f);
    // At -1000 the plane is above the band where sea compression starts, so y is just the plane's
    // height minus 200.
    EXPECT_NEAR(-1000.0f - 200.0f, camera->focusOrigin.y(), 1e-3f) << "no sea compression at -1000";
}

TEST_F(CameraTest, ViewKeepsFourTenthsOfItsGapToTheFocusEachStep)
{
    auto plane = launch();
    auto camera = makeCamera(plane);
    // The camera steps in a room whose view is a camera group's place, so the view it sets is
    // read back.
    roomtest::ViewCamera group(core);
    auto view = group.freshRoom();
    view->setViewOrigin(eng::Vector2f(0.0f, 0.0f));
    // A still plane high up: no lead, no compression, no shake, so the focus stays at
    // (-200, -1200) and the view, from (0, 0), keeps 0.4 of its gap each step, placed on whole
    // units (-120 = -200 + 0.4 x 200, -168, -187.2 and -195.2 floored).
    const eng::Vector2f views[] = {{-120.0f, -720.0f}, {-168.0f, -1008.0f}, {-188.0f, -1124.0f}, {-196.0f, -1170.0f}};
    int step = 0;
    for (const eng::Vector2f& expected : views) {
        plane->setPosition(100.0f, -1000.0f);
        plane->velocity = eng::Vector2f(0.0f, 0.0f);
        plane->setDirection(0.0f, 0.0f);
        camera->step();
        ASSERT_EQ(eng::Vector2f(-200.0f, -1200.0f), camera->focusOrigin);
        EXPECT_EQ(expected, view->getViewOrigin()) << "step " << ++step;
    }
    // Points the global room back at the fixture's room after the group's room was used.
    vo::currentRoom = room;
}

TEST_F(CameraTest, FocusIsCompressedTowardTheSea)
{
    struct Row {
        float y;
        float focusY;
    };
    // Near the sea the focus height is pulled toward the line: -100 becomes -50 and 300 becomes
    // 210. At -600 and -700 it stays unchanged.
    for (const Row row : {Row{-100.0f, -50.0f}, Row{300.0f, 210.0f}, Row{-700.0f, -700.0f}, Row{-600.0f, -600.0f}}) {
        auto plane = launch();
        auto camera = makeCamera(plane);
        plane->setPosition(0.0f, row.y);
        plane->velocity = eng::Vector2f(0.0f, 0.0f);
        plane->setDirection(0.0f, 0.0f);
        camera->step();
        EXPECT_NEAR(row.focusY - 200.0f, camera->focusOrigin.y(), 1e-3f) << "plane at " << row.y;
        // Destroying everything and stepping the room clears the old plane and camera before the
        // next row.
        room->destroyAll();
        room->update();
    }
}

TEST_F(CameraTest, ThreatsCountStrictlyWithin300)
{
    for (float distance : {299.9f, 300.0f}) {
        auto plane = launch();
        auto camera = makeCamera(plane);
        plane->setPosition(0.0f, -1000.0f);
        plane->velocity = eng::Vector2f(0.0f, 0.0f);
        room->create<Fighter>(eng::Vector2f(distance, -1000.0f));
        camera->step();
        // Only an enemy strictly closer than 300 counts. At 299.9 the expected offset is 0.1 ×
        // 299.9 × 0.125, about 3.749.
        const float expected = distance < 300.0f ? 0.1f * distance * 0.125f : 0.0f;
        EXPECT_NEAR(expected, camera->threatOffset.x(), 1e-3f) << "enemy at " << distance;
        room->destroyAll();
        room->update();
    }
}

TEST_F(CameraTest, ShakeDecays)
{
    struct Row {
        float shake;
        float after;
    };
    // The decay is not one factor: 10 becomes 6.72 but 100 becomes 40. A shake of 0.2 goes below
    // zero, and -1 ends at 0.
    for (const Row row : {Row{10.0f, 6.72f}, Row{5.0f, 4.6f}, Row{100.0f, 40.0f}, Row{0.2f, -0.2f}, Row{-1.0f, 0.0f}}) {
        auto camera = makeCamera(nullptr);
        camera->shake = row.shake;
        const eng::Vector2f before = room->getViewOrigin();
        camera->step();
        EXPECT_NEAR(row.after, camera->shake, 1e-4f) << "from " << row.shake;
        // Without a plane the view eases toward the focus origin, jittered by at most half the shake.
        const eng::Vector2f settled = camera->focusOrigin - 0.4f * (camera->focusOrigin - before);
        // The allowed jitter is half the shake, never negative, plus one unit for rounding the
        // view to whole units.
        EXPECT_LE(std::fabs(room->getViewOrigin().x() - settled.x()), std::max(row.shake, 0.0f) * 0.5f + 1.0f);
        room->destroyAll();
        room->update();
    }
}

TEST_F(CameraTest, BoostLeadGrowsForEngineOneAndStaysZeroForSubmarines)
{
    auto plane = launch(0, 3, 0);
    // Launching with (0, 3, 0) is expected to give the plane engine id 1; the assert guards the
    // rest.
    ASSERT_EQ(1, plane->getEngineData().id);
    auto camera = makeCamera(plane);
    plane->boostState = 2;
    std::vector<float> leads;
    for (int i = 0; i < 3; ++i) {
        camera->step();
        leads.push_back(camera->boostLead);
    }
    // With boost held, the lead grows from 6.4 to 10.24 over the first two steps.
    EXPECT_NEAR(6.4f, leads[0], 1e-4f);
    EXPECT_NEAR(10.24f, leads[1], 1e-4f);
    plane->boostState = 0;
    camera->step();
    // Once the boost stops, one step keeps 0.6 of the previous lead.
    EXPECT_NEAR(leads[2] * 0.6f, camera->boostLead, 1e-4f);
    plane->submarineMode = true;
    plane->boostState = 2;
    camera->step();
    // In submarine mode the lead drops to zero at once, even with the boost held.
    EXPECT_FLOAT_EQ(0.0f, camera->boostLead);
}

TEST_F(CameraTest, BigExplosionAtTheOriginExertsNoPull)
{
    auto plane = launch();
    auto camera = makeCamera(plane);
    plane->setPosition(0.0f, -1000.0f);
    plane->velocity = eng::Vector2f(0.0f, 0.0f);
    plane->setDirection(0.0f, 0.0f);
    camera->shake = 10.0f;
    room->create<vo::FxExplosion>(eng::Vector2f(0.0f, 0.0f))->setup("explode_big");
    camera->step();
    EXPECT_NEAR(-300.0f, camera->focusOrigin.x(), 1e-3f);
    auto far = room->create<vo::FxExplosion>(eng::Vector2f(100.0f, -1000.0f));
    far->setup("explode_big");
    camera->shake = 10.0f;
    camera->step();
    // The explosion at (100, -1000) moves the focus 40 units toward it, four times the shake of
    // 10; the one at the origin moved it not at all.
    EXPECT_NEAR(-300.0f + 40.0f, camera->focusOrigin.x(), 1e-3f) << "pulled 4 x shake toward it";
}

TEST_F(CameraTest, DramaMarkerAddsItsHitStopOnlyWithAPlane)
{
    auto lonely = room->create<vo::DramaCamera>(eng::Vector2f(50.0f, 50.0f));
    // Created with no plane in the room, the marker destroys itself right away and never adds
    // hit-stop.
    EXPECT_TRUE(lonely->destroyed) << "no plane: gone at once";
    stepOnce();
    EXPECT_EQ(0, vo::hitStopFrames);

    auto plane = launch();
    room->create<vo::DramaCamera>(eng::Vector2f(50.0f, 50.0f));
    int steps = 0;
    while (vo::hitStopFrames == 0 && steps < 10) {
        stepOnce();
        ++steps;
    }
    EXPECT_EQ(6, steps) << "alarm 5 fires in the sixth update";
    // Hit-stop is raised to 5 and lowered by one in the same step, so the test reads 4.
    EXPECT_EQ(4, vo::hitStopFrames) << "5 raised, one lowered in the same step";
    EXPECT_EQ(0, countOf(vo::ObjectType::DramaCamera));
}

} // namespace
