// The menu and nuke sheets drawn by the real game: a window under Xvfb, the game room's
// pipeline, the sheets' own shader and pass, read back pixel by pixel. A full-view colour
// stretched the way the loading and splash screens stretch it covers the view in exactly its
// palette colour, and the nuke's blast shows up where the nuke is.
#include <gtest/gtest.h>

#include "game/framework/Globals.h"
#include "game/framework/Object.h"
#include "game/framework/Room.h"
#include "game/framework/SpriteBatch.h"
#include "game/hud/BackController.h"
#include "support/GameWindowTest.h"
#include "support/WindowPixels.h"

namespace {

using testpixels::bytesOf;
using testpixels::near;
using testpixels::Rgb;
using testpixels::text;

class MenuSheetRender : public testenv::GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        // Emptied only, the room would start a flight on its next step whose clouds could
        // drift through the pixels read back.
        clearOpening();
    }
    std::shared_ptr<vo::Object> piece(const std::shared_ptr<vo::SpriteBatch>& batch, const char* sprite)
    {
        auto object = sheetObject(batch);
        object->setSprite(sprite);
        return object;
    }
    template <typename Draw>
    void frame(Draw draw)
    {
        drawStep(eng::Vector2f(origin[0], origin[1]), draw);
    }

    const float origin[2] = {-300, -900};  // high in the sky, away from the sea line
};

TEST_F(MenuSheetRender, AFullViewColourCoversTheViewInItsPaletteColour)
{
    ASSERT_TRUE(vo::menuSpriteBatch);
    auto backdrop = piece(vo::menuSpriteBatch, "main_colors");
    // Centred on the view and stretched over it, as the screens do.
    backdrop->setPosition(origin[0] + 300, origin[1] + 200);
    backdrop->setScale(600, 400);
    for (int k : {2, 3, 6}) {
        frame([&] { backdrop->drawSprite(k); });
        const Rgb expected = bytesOf(vo::palettes[0][static_cast<size_t>(k)]);
        int wrong = 0;
        Rgb first{};
        // The middle of the view, clear of the post pass's vignette at the corners.
        for (int row = 60; row < 340; row += 4)
            for (int x = 90; x < 510; x += 4)
                if (!near(at(x, row), expected) && wrong++ == 0)
                    first = at(x, row);
        EXPECT_EQ(0, wrong) << "colour " << k << ": expected " << text(expected) << ", e.g. " << text(first);
    }
}

TEST_F(MenuSheetRender, TheNukeBlastShowsAroundTheNuke)
{
    ASSERT_TRUE(vo::nukeSpriteBatch);
    auto blast = piece(vo::nukeSpriteBatch, "nuke");
    blast->setPosition(origin[0] + 300, origin[1] + 260);
    frame([] {});
    const Rgb sky = at(300, 150);
    frame([&] { blast->drawSprite(9); });
    int covered = 0, left = 0;
    for (int row = 0; row < 400; row += 2)
        for (int x = 0; x < 600; x += 2)
            if (!near(at(x, row), sky)) {
                ++covered;
                left += x < 300;
            }
    // Its mushroom spreads over a good part of the view, on both sides of the nuke.
    EXPECT_GT(covered, 4000) << "pixels of the blast (every other row and column)";
    EXPECT_GT(left, covered / 4);
    EXPECT_LT(left, covered * 3 / 4);
}

} // namespace
