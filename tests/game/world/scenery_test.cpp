// The sea, the space edge, the near clouds and the far clouds: where they go for a view, how
// they wrap and re-place, and what they draw.
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/framework/Globals.h"
#include "game/framework/RoomFixture.h"
#include "game/framework/SpriteBatch.h"
#include "game/framework/SpriteSheet.h"
#include "game/world/Cloud.h"
#include "game/world/ParallaxManager.h"
#include "game/world/Sea.h"
#include "game/world/SpaceEdge.h"

namespace {

// Each test gets a view camera, a fresh current room, a random source seeded with 7 and a sprite
// batch over five named sprites. The tests read frames off atlasX, where frame n of a 600-wide
// sprite starts at 600 x n.
class SceneryTest : public roomtest::RoomTest {
protected:
    void SetUp() override
    {
        RoomTest::SetUp();
        camera = std::make_unique<roomtest::ViewCamera>(core);
        freshRoom();
        vo::random = std::make_shared<eng::Random>(7);
        auto sheet = std::make_shared<vo::SpriteSheet>();
        sheet->addSprite("clouds", roomtest::spriteOf(90, 40, 6));
        sheet->addSprite("ocean_line", roomtest::spriteOf(320, 24, 1));
        sheet->addSprite("space_clouds", roomtest::spriteOf(600, 60, 3));
        sheet->addSprite("space_clouds_blank", roomtest::spriteOf(600, 4, 1));
        sheet->addSprite("parallax_clouds", roomtest::spriteOf(60, 20, 4));
        vo::spriteBatch = std::make_shared<vo::SpriteBatch>(sheet, 64);
        vo::paused = false;
    }
    // Releases in roughly the reverse order of SetUp, with the current room going before the view
    // that made it.
    void TearDown() override
    {
        vo::currentRoom.reset();
        view.reset();
        vo::spriteBatch.reset();
        vo::random.reset();
        camera.reset();
        RoomTest::TearDown();
    }
    // A new empty room on the same camera, current from now on.
    void freshRoom() { view = camera->freshRoom(); }
    // Sets the view's top-left corner. The view is 600 wide, so its centre x is the origin plus
    // 300.
    void setOrigin(float x, float y) { view->setViewOrigin(eng::Vector2f(x, y)); }
    // What the batch collected since its last clear.
    const std::vector<vo::SpriteRecord>& records() const { return vo::spriteBatch->getRecords(); }

    std::unique_ptr<roomtest::ViewCamera> camera;
    std::shared_ptr<roomtest::ViewRoom> view;
};

// Another case traced: origin 1000 falls in the 600-wide tile from 600, so the drifting copy is at
// 600 + (1000 - 600) x 0.5 = 800 and the fixed one at 600 + 300 = 900. offsetX shifts both, and
// the drift y moves by a fortieth of the origin's y, 12.5 for -500.
TEST_F(SceneryTest, SpaceEdgeFollowsTheView)
{
    struct Case {
        eng::Vector2f origin;
        float offset;
        float driftX, driftY, fixedX;
    };
    const Case cases[] = {
        // k = -1: the drifting copy at -600 + (-50 + 600) x 0.5, the fixed one at -300.
        {{-50, 0}, 0, -325, -1330, -300},
        {{-50, 0}, 600, 275, -1330, 300},
        {{1000, -500}, 0, 800, -1317.5f, 900},
        {{0, 0}, -600, -600, -1330, -300},
        {{1199, 200}, 0, 899.5f, -1335, 900},
    };
    for (const Case& c : cases) {
        freshRoom();
        auto edge = view->create<vo::SpaceEdge>(0.0f, 0.0f);
        edge->offsetX = c.offset;
        setOrigin(c.origin.x(), c.origin.y());
        vo::spriteBatch->clear();
        edge->followCamera();
        // Each call makes three records, in order: the drifting copy, the fixed copy and its
        // blank.
        ASSERT_EQ(records().size(), 3u);
        const vo::SpriteRecord& drift = records()[0];
        EXPECT_FLOAT_EQ(drift.x, c.driftX) << "origin " << c.origin.transpose() << " offset " << c.offset;
        EXPECT_FLOAT_EQ(drift.y, c.driftY) << "origin " << c.origin.transpose();
        EXPECT_FLOAT_EQ(drift.depth, 0.49f);
        EXPECT_EQ(drift.atlasX, 1200.0f) << "frame 2";
        const vo::SpriteRecord& fixed = records()[1];
        EXPECT_FLOAT_EQ(fixed.x, c.fixedX) << "origin " << c.origin.transpose() << " offset " << c.offset;
        EXPECT_FLOAT_EQ(fixed.y, -1320.0f);
        EXPECT_FLOAT_EQ(fixed.depth, 0.505f);
        EXPECT_EQ(fixed.atlasX, 0.0f) << "frame 0";
        const vo::SpriteRecord& blank = records()[2];
        EXPECT_FLOAT_EQ(blank.x, c.fixedX);
        EXPECT_FLOAT_EQ(blank.y, -1320.0f);
        EXPECT_FLOAT_EQ(blank.scaleY, 400.0f);
        // The edge itself moves onto the fixed copy.
        EXPECT_EQ(edge->getPosition(), eng::Vector2f(c.fixedX, -1320.0f));
    }
}

// While paused, the edge still moves to its place for the view but submits no sprite.
TEST_F(SceneryTest, PausedSpaceEdgeMovesButDrawsNothing)
{
    auto edge = view->create<vo::SpaceEdge>(0.0f, 0.0f);
    setOrigin(-50, 0);
    vo::paused = true;
    edge->followCamera();
    vo::paused = false;
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(edge->getPosition(), eng::Vector2f(-300.0f, -1320.0f));
    // Removing the edge takes its blank with it.
    std::shared_ptr<vo::Object> blank = edge->blank;
    ASSERT_TRUE(blank);
    edge.reset();
    vo::currentRoom.reset();
    view.reset();
    EXPECT_TRUE(blank->destroyed);
}

// Origin 1000 puts the view centre at 1300, where the sea draws. Its y stays 0 whatever the
// origin's y, here -700.
TEST_F(SceneryTest, SeaKeepsUnderTheViewCentre)
{
    auto sea = view->create<vo::Sea>(0.0f, 0.0f);
    setOrigin(1000, -700);
    view->update();
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(records()[0].x, 1300.0f);
    EXPECT_EQ(records()[0].y, 0.0f);
    EXPECT_EQ(records()[0].scaleX, 2.0f);
    EXPECT_FLOAT_EQ(records()[0].depth, 0.505f);
    // Without the camera group the sea stays where it was and still draws.
    vo::cameraGroup.reset();
    setOrigin(0, 0);
    vo::spriteBatch->clear();
    view->update();
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(records()[0].x, 1300.0f);
}

// Forty seeded creations at the origin check where a cloud places itself: y from -1500 to -100, x
// within 800 either way, one of six frames and a slow sideways drift.
TEST_F(SceneryTest, CloudsStartInTheSkyAndReplaceAheadOfTheView)
{
    for (int i = 0; i < 40; ++i) {
        auto cloud = view->create<vo::Cloud>(0.0f, 0.0f);
        EXPECT_GE(cloud->getPosition().y(), -1500.0f);
        EXPECT_LE(cloud->getPosition().y(), -100.0f);
        EXPECT_LE(std::abs(cloud->getPosition().x()), 800.0f);
        EXPECT_LT(std::abs(cloud->velocity.x()), 1.5f);
        EXPECT_GE(cloud->frame, 0);
        EXPECT_LT(cloud->frame, 6);
        EXPECT_FLOAT_EQ(cloud->depth, 0.495f);
    }
    // Drops the forty clouds, so each case's record count comes from its one cloud.
    freshRoom();

    struct Case {
        const char* what;
        float originX;
        float cloudX;
        float minX, maxX; // where the cloud may be after the step
    };
    // The limit is strict: a cloud re-places only when it is more than 800 beyond the nearest view
    // edge. Against origin 1000, a cloud at 200 stays and one at 199 moves. On the right, with the
    // edge at 600, a cloud at 1401 is sent to around -500.
    const Case cases[] = {
        {"exactly 800 left of the view stays", 1000, 200, 199, 201},
        {"further left goes ahead of the right edge", 1000, 199, 1000 + 600 + 200 - 1, 1000 + 600 + 800 + 1},
        {"far right goes behind the left edge", 0, 1401, -531, -469},
        {"exactly 800 right of the view stays", 0, 1400, 1399, 1401},
    };
    for (const Case& c : cases) {
        auto cloud = view->create<vo::Cloud>(0.0f, 0.0f);
        // Zero velocity keeps the step's own move out of the measured ranges.
        cloud->velocity = eng::Vector2f(0, 0);
        cloud->setPosition(c.cloudX, -500);
        setOrigin(c.originX, -300);
        vo::spriteBatch->clear();
        cloud->step();
        EXPECT_GE(cloud->getPosition().x(), c.minX) << c.what;
        EXPECT_LE(cloud->getPosition().x(), c.maxX) << c.what;
        // A cloud draws once per step, whether or not it re-placed.
        EXPECT_EQ(records().size(), 1u) << c.what;
        freshRoom();
    }
}

TEST_F(SceneryTest, FarCloudsMoveAtFourTenthsAndWrap)
{
    auto far = view->create<vo::ParallaxManager>(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(far->depth, 0.4895f);
    // The layout is seeded: the same in every run and every manager.
    auto second = view->create<vo::ParallaxManager>(0.0f, 0.0f);
    EXPECT_EQ(far->points, second->points);
    // Points are stored row by row: 10 rows 130 apart upward and 5 columns 200 apart, with odd
    // rows shifted 80 right. Each point lies within 60 across and 50 up or down of its grid place.
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 5; ++c) {
            const eng::Vector2f p = far->points[5 * r + c];
            EXPECT_LE(std::abs(p.x() - (200.0f * c + 80.0f * (r % 2))), 60.0f);
            EXPECT_LE(std::abs(p.y() + 130.0f * r), 50.0f);
        }

    // A point at 0 with the view centre at 1200 (origin 900, dx 360) draws at 360 and then
    // wraps to 1000 for the next step.
    far->points[0] = eng::Vector2f(0, 0);
    setOrigin(900, 0);
    vo::spriteBatch->clear();
    far->step();
    ASSERT_EQ(records().size(), 50u);
    EXPECT_EQ(records()[0].x, 360.0f);
    // The wrap moves the point by 1000, the span of the five columns.
    EXPECT_EQ(far->points[0].x(), 1000.0f);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(records()[i].atlasX, 60.0f * (i % 4)) << "point " << i;

    // O.x = -3: O.x x 0.4 = -1.2 truncates to -1.
    far->points[1] = eng::Vector2f(100, -40);
    // The y follows the same rule: -40 + 10 x 0.4 = -36.
    setOrigin(-3, 10);
    vo::spriteBatch->clear();
    far->step();
    EXPECT_EQ(records()[1].x, 99.0f);
    EXPECT_EQ(records()[1].y, -36.0f);

    // Stepped along a long flight every drawn point stays within the window around the view
    // (after a few steps to settle from the jump to the start).
    setOrigin(-3000, -200);
    // The jump to -3000 is given eight steps to settle, so the wrapping catches up before any
    // check.
    for (int i = 0; i < 8; ++i)
        far->step();
    for (float x = -3000; x < 3000; x += 37) {
        setOrigin(x, -200);
        vo::spriteBatch->clear();
        far->step();
        // Cleared again, so the records checked come only from the second step at this origin.
        vo::spriteBatch->clear();
        far->step();
        // The bound allows 500 around the view centre, plus the 14.8 the layer moves for each 37
        // of origin, plus one for rounding.
        for (const vo::SpriteRecord& r : records())
            EXPECT_LE(std::abs(r.x - (x + 300)), 500.0f + 37.0f * 0.4f + 1.0f) << "view at " << x;
    }
}

} // namespace
