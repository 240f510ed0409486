// The score pop-up's life step by step (rise, colour, font, blinking, end) and the view clamp
// both pop-ups use, in a bare room without a window.
#include <gtest/gtest.h>

#include <cmath>

#include "game/framework/Globals.h"
#include "game/framework/RoomFixture.h"
#include "game/hud/ScoreText.h"
#include "game/hud/Text.h"
#include "game/hud/ViewClamp.h"

namespace {

struct ClampCase {
    const char* name;
    eng::Vector2f point;
    eng::Vector2f expected;
};

// View origin (1000, -500), 600 x 400: centre (1300, -300), margins x 1030..1570, y -480..-120.
TEST(ViewClamp, PullsPointsBackAlongTheLineToTheCentre)
{
    const eng::Vector2f origin(1000.0f, -500.0f);
    const eng::Vector2i size(600, 400);
    const ClampCase cases[] = {
        {"inside stays", {1100, -300}, {1100, -300}},
        {"on the left margin stays", {1030, -300}, {1030, -300}},
        {"100 left of the view, level with the centre", {900, -300}, {1030, -300}},
        {"right, level", {1700, -300}, {1570, -300}},
        {"above, straight up", {1300, -800}, {1300, -480}},
        {"below, straight down", {1300, 0}, {1300, -120}},
        // Left by 500, up by 300: 500 > 1.5 x 300, the horizontal rule: scaled to x distance 270.
        {"past a corner, mostly sideways", {800, -600}, {1030, -300 - 300 * 270.0f / 500}},
        // Left by 400, up by 300: 400 < 450, the vertical rule: scaled to y distance 180.
        {"past a corner, mostly upward", {900, -600}, {1300 - 400 * 180.0f / 300, -480}},
        // Left by 450, up by 300: exactly 1.5 times, the point stays.
        {"exact tie stays", {850, -600}, {850, -600}},
        // Only the top margin is crossed but the point lies left of centre: pulled along its line.
        {"above and a little left", {1200, -490}, {1300 - 100 * 180.0f / 190, -480}},
    };
    for (const ClampCase& c : cases) {
        const eng::Vector2f got = vo::clampToView(c.point, origin, size);
        EXPECT_NEAR(got.x(), c.expected.x(), 1e-3) << c.name;
        EXPECT_NEAR(got.y(), c.expected.y(), 1e-3) << c.name;
    }
}

class ScoreTextTest : public roomtest::RoomTest {
protected:
    void SetUp() override
    {
        RoomTest::SetUp();
        room->setViewSize(600, 400);
        vo::currentRoom = room;
    }
    void TearDown() override
    {
        vo::currentRoom.reset();
        RoomTest::TearDown();
    }
    std::shared_ptr<vo::ScoreText> make(float x, float y, const std::string& points)
    {
        auto popup = room->create<vo::ScoreText>(x, y);
        popup->setText(points, "gfx/fonts/fntmb");
        return popup;
    }
};

TEST_F(ScoreTextTest, RisesTurnsColourChangesFontBlinksAndEnds)
{
    // The view's origin without a camera: (-300, -200); the anchor is well inside it.
    auto popup = make(0.0f, 100.0f, "150");
    const std::shared_ptr<vo::Text> label = popup->getLabel();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getText(), "150");
    EXPECT_EQ(label->getColor(), 7);

    struct Expect {
        int update;
        int colour;
        bool fontM; // switched to the medium font
        bool shown;
    };
    // Alarms set to n fire in the (n + 1)th update after creation.
    const Expect table[] = {{1, 7, false, true},   {2, 7, false, true},   {3, 1, false, true},
                            {10, 1, false, true},  {11, 1, true, true},   {120, 1, true, true},
                            {121, 1, true, false}, {124, 1, true, true},  {127, 1, true, false},
                            {130, 1, true, true},   {145, 1, true, false}, {150, 1, true, true}};
    int done = 0;
    for (const Expect& e : table) {
        while (done < e.update) {
            room->update();
            ++done;
        }
        SCOPED_TRACE("after update " + std::to_string(e.update));
        EXPECT_EQ(label->getColor(), e.colour);
        EXPECT_EQ(popup->isShown(), e.shown);
        EXPECT_EQ(popup->getAnchor().y(), 100.0f - static_cast<float>(e.update));
        EXPECT_EQ(label->getPosition(), popup->getAnchor()) << "inside the view the text sits on the anchor";
        EXPECT_FALSE(popup->destroyed);
        EXPECT_EQ(label->getFontPath(), e.fontM ? "gfx/fonts/fntm.fnt" : "gfx/fonts/fntmb.fnt");
    }
    EXPECT_EQ(label->getText(), "150");
    room->update();
    EXPECT_EQ(room->count(vo::ObjectType::ScoreText), 0);
    EXPECT_TRUE(label->destroyed);
    room->update();
    EXPECT_EQ(room->size(), 0u) << "the pop-up takes its text with it";
}

TEST_F(ScoreTextTest, ZeroPointsShowNothingAndStillLiveTheirTime)
{
    auto popup = make(0.0f, 0.0f, "0");
    ASSERT_TRUE(popup->getLabel());
    for (int i = 0; i < 150; ++i)
        room->update();
    EXPECT_EQ(popup->getLabel()->getText(), " ");
    EXPECT_EQ(room->count(vo::ObjectType::ScoreText), 1);
    room->update();
    EXPECT_EQ(room->count(vo::ObjectType::ScoreText), 0);
}

TEST_F(ScoreTextTest, BeyondTheViewTheTextIsClampedWhileTheAnchorRises)
{
    // 100 left of the view (origin x -300), level with its centre (y 0).
    auto popup = make(-400.0f, 1.0f, "25");
    for (int i = 0; i < 5; ++i) {
        room->update();
        const eng::Vector2f expected = vo::clampToView(popup->getAnchor(), room->getViewOrigin(), room->getViewSize());
        EXPECT_EQ(popup->getLabel()->getPosition(), expected);
    }
    EXPECT_EQ(popup->getAnchor(), eng::Vector2f(-400.0f, -4.0f));
    EXPECT_NEAR(popup->getLabel()->getPosition().x(), -270.0f, 1e-3);
}

} // namespace
