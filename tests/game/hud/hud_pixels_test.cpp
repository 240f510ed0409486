// The back controller's texts in the running game room on a real window (Xvfb), read back:
// the title prompts at the lower right while the launch submarine waits (and not with the
// tutorial on), then in flight the score counter at the top left and an open combo at the top
// right, and high up over the space band the counter by its light ring. The frames are written
// beside the path HUD_SCREENSHOT names, when set, for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Random.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Statistics.h"
#include "game/hud/BackController.h"
#include "game/hud/Text.h"
#include "game/player/Player.h"
#include "support/GameWindowTest.h"

namespace {

using testpixels::bytesOf;
using testpixels::near;
using testpixels::Rgb;

class HudPixelsTest : public testenv::GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        clearOpening();
        vo::gameData->lastColorPaletteID() = 0;
        vo::backgroundColour = vo::palettes[0][5];
        // A fresh title, the view high in the sky so the prompts made with it stand over it alone,
        // and the same clouds drifting by in every run.
        vo::random = std::make_shared<eng::Random>(20261214);
        room->setViewOrigin(eng::Vector2f(0.0f, -900.0f));
        room->startGame();
        titleView = room->getViewOrigin();
        back = app->getBackController();
        ASSERT_TRUE(back);
    }
    void TearDown() override
    {
        back.reset();
        GameWindowTest::TearDown();
    }
    // Pixels of the colour in columns [x0, x1) and rows [r0, r1).
    int count(const Rgb& colour, int x0, int x1, int r0, int r1) const
    {
        int n = 0;
        for (int row = r0; row < r1; ++row)
            for (int x = x0; x < x1; ++x)
                n += near(at(x, row), colour);
        return n;
    }
    void frames(int n, eng::Vector2f view = eng::Vector2f(0.0f, -400.0f))
    {
        for (int i = 0; i < n; ++i) {
            vo::shaderTime = 0.0f;
            frameAt(view.x(), view.y());
        }
    }
    // The frame as HUD_SCREENSHOT + "-" + name + ".ppm", when the variable is set.
    void shot(const std::string& name) const
    {
        if (const char* prefix = std::getenv("HUD_SCREENSHOT"))
            pixels.writePpm((std::string(prefix) + "-" + name + ".ppm").c_str());
    }
    Rgb colour(int index) const { return bytesOf(vo::palettes[0][static_cast<size_t>(index)]); }

    std::shared_ptr<vo::BackController> back;
    // The view as the title began; the prompts are placed on it once.
    eng::Vector2f titleView{0.0f, 0.0f};
};

TEST_F(HudPixelsTest, TitlePromptsShowAtTheLowerRightUnlessTheTutorialIsOn)
{
    vo::gameData->playTutorial() = 1;
    frames(2, titleView);
    ASSERT_EQ(room->count(vo::ObjectType::UVromer), 1);
    // The prompts end 22 pixels from the right edge, rows 333..378 centred on their lines;
    // compare frames with and without.
    EXPECT_FALSE(back->arePromptsShown());
    const testpixels::Frame hidden = pixels;

    vo::gameData->playTutorial() = 0;
    frames(2, titleView);
    EXPECT_TRUE(back->arePromptsShown());
    int changed = 0, changedRight = 0;
    for (int row = 320; row < 392; ++row)
        for (int x = 300; x < 600; ++x)
            if (!near(at(x, row), hidden.at(x, row)))
                ++(x < 579 ? changed : changedRight);
    EXPECT_GT(changed, 300) << "the four prompts";
    EXPECT_EQ(changedRight, 0) << "nothing right of the prompts' right edge";
    shot("title");
}

TEST_F(HudPixelsTest, ScoreAndComboStandAtTheTopCornersInFlight)
{
    vo::gameData->playTutorial() = 0;
    frames(1);
    // A plane as the launch submarine makes it, held in place high in the sky.
    std::shared_ptr<vo::Player> plane = room->create<vo::Player>(eng::Vector2f(300.0f, -200.0f));
    back->setPlayer(plane);
    const Rgb ink = colour(1);
    frames(1);
    const int scoreBefore = count(ink, 30, 160, 20, 60);
    const int comboBefore = count(ink, 380, 600, 20, 100);

    back->bankedScore = back->displayedScore = 123456;
    for (int i = 0; i < 7; ++i) {
        back->addScore(7);
        back->addComboKill();
    }
    frames(60);
    ASSERT_FALSE(plane->destroyed);
    EXPECT_FALSE(back->arePromptsShown());
    EXPECT_TRUE(back->isComboShown());
    EXPECT_EQ(back->getScoreText()->getText(), "123456");
    EXPECT_EQ(back->getComboTexts()[5]->getText(), "x7");
    EXPECT_EQ(back->getComboTexts()[6]->getText(), "000049");
    const int score = count(ink, 30, 160, 20, 60);
    const int combo = count(ink, 380, 600, 20, 100);
    EXPECT_GT(score, scoreBefore + 100) << "the counter's digits";
    EXPECT_GT(combo, comboBefore + 100) << "the combo's outline and points";
    shot("flight");
}

// High up, the counter stands over the dark space band in the band's own colour: its light
// ring keeps it readable.
TEST_F(HudPixelsTest, TheScoreReadsOverTheSpaceBandByItsLightRing)
{
    vo::gameData->playTutorial() = 0;
    frames(1);
    std::shared_ptr<vo::Player> plane = room->create<vo::Player>(eng::Vector2f(300.0f, -1250.0f));
    back->setPlayer(plane);
    back->bankedScore = back->displayedScore = 808080;
    // The view's top rows lie in the space above the band.
    const eng::Vector2f high(0.0f, -1500.0f);
    frames(3, high);
    ASSERT_FALSE(plane->destroyed);
    const Rgb ink = colour(1), ring = colour(7);
    const int rings = count(ring, 30, 160, 20, 60);
    EXPECT_GT(rings, 100) << "the counter's light ring";
    EXPECT_GT(count(ink, 30, 160, 20, 60), rings / 3) << "the counter's digits";
    shot("space");
}

} // namespace
