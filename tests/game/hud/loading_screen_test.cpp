// The loading screen: its three parts, what it draws each step into the menu batch, and the
// bar that follows the frame counter up to the frame's width and no further.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/framework/Globals.h"
#include "game/framework/SpriteBatch.h"
#include "game/framework/SpriteSheet.h"
#include "game/hud/LoadingScreen.h"
#include "tests/game/framework/RoomFixture.h"

namespace {

class LoadingScreenTest : public roomtest::RoomTest {
protected:
    void SetUp() override
    {
        RoomTest::SetUp();
        auto sheet = std::make_shared<vo::SpriteSheet>();
        sheet->addSprite("main_colors", roomtest::spriteOf(1, 1, 8));
        sheet->addSprite("loading_frame", roomtest::spriteOf(264, 20, 3));
        sheet->addSprite("projector_top", roomtest::spriteOf(600, 40, 1));
        vo::menuSpriteBatch = std::make_shared<vo::SpriteBatch>(sheet, 16);
        vo::frameCount = 0;
    }
    void TearDown() override
    {
        vo::menuSpriteBatch.reset();
        vo::frameCount = 0;
        RoomTest::TearDown();
    }
};

TEST_F(LoadingScreenTest, DrawsBackgroundBarAndFrameIntoTheMenuBatch)
{
    auto screen = room->create<vo::LoadingScreen>(0.0f, 0.0f);
    EXPECT_EQ(screen->type, 44);
    EXPECT_EQ(screen->batch.lock(), vo::menuSpriteBatch);
    EXPECT_TRUE(screen->getSprite(eng::Hash("")));
    ASSERT_TRUE(screen->getBackground() && screen->getBar() && screen->getFrame());
    // The parts are the screen's own, never filed in the room.
    EXPECT_EQ(room->size(), 1u);
    EXPECT_EQ(screen->getBar()->getPosition(), eng::Vector2f(-132, 0));
    EXPECT_EQ(screen->getBar()->getScale(), eng::Vector2f(0, 1));
    EXPECT_EQ(screen->getBackground()->getScale(), eng::Vector2f(600, 400));

    vo::frameCount = 60;
    room->update();
    const auto& records = vo::menuSpriteBatch->getRecords();
    ASSERT_EQ(records.size(), 4u);
    struct Expect {
        float atlasX, depth, scaleX;
    };
    // Background frame 5; the bar's frame 1 drawn with the scale of the step before (0);
    // the frame's frames 0 and 2.
    const Expect expected[] = {{5, 0.45f, 600}, {264, 0.5f, 0}, {0, 0.5f, 1}, {528, 0.501f, 1}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(records[i].atlasX, expected[i].atlasX) << "record " << i;
        EXPECT_EQ(records[i].depth, expected[i].depth) << "record " << i;
        EXPECT_EQ(records[i].scaleX, expected[i].scaleX) << "record " << i;
    }
    EXPECT_FLOAT_EQ(screen->getBar()->getScale().x(), 60.0f / 121.0f);
}

TEST_F(LoadingScreenTest, TheBarNeverDrawsWiderThanItsFrame)
{
    struct Row {
        int frames;
        float scale;
    };
    const Row rows[] = {{0, 0.0f}, {1, 1.0f / 121.0f}, {120, 120.0f / 121.0f}, {121, 1.0f}, {122, 1.0f}, {5000, 1.0f}};
    auto screen = room->create<vo::LoadingScreen>(0.0f, 0.0f);
    for (const Row& row : rows) {
        vo::frameCount = row.frames;
        EXPECT_FLOAT_EQ(vo::LoadingScreen::barScale(), row.scale) << row.frames << " frames";
        room->update();
        EXPECT_FLOAT_EQ(screen->getBar()->getScale().x(), row.scale) << row.frames << " frames";
    }
}

} // namespace
