// The whole program in a real window under a stepping clock, played with keys: a flight
// launched with Up, then P (sent through the window's event queue) freezes the room under the
// caption "TEA BREAK" and the three mission panels, the presenter walks in at the 450th paused
// step, P again resumes, and in a second pause fire held for 61 steps ends the flight. The
// frames are read back; the paused frame is written as PAUSE_SCREENSHOT (a PPM) when that is
// set. The log names no error, unknown sprite or refused file.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Window.h"
#include "game/app/Volandros.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/hud/BackController.h"
#include "game/hud/Text.h"
#include "game/player/Player.h"
#include "game/screens/Character.h"
#include "support/ProgramRunTest.h"
#include "support/WindowPixels.h"

namespace {

class PauseWindowTest : public testenv::ProgramRunTest {
protected:
    // A key pressed and released in the window; the program reads it in the step after the
    // frame that pumped it.
    void press(SDL_Keycode key)
    {
        ASSERT_TRUE(pushKey(key));
        steps(2);
    }
    testpixels::Frame frame() const { return testpixels::Frame::read(600, 400); }
    int captions() const
    {
        int n = 0;
        for (const auto& entry : app->getRoom()->getObjectsOfType(vo::ObjectType::Generic))
            if (auto text = std::dynamic_pointer_cast<vo::Text>(entry.lock()))
                n += text->getText() == "TEA BREAK" && text->getShadow() && !text->destroyed;
        return n;
    }
};

TEST_F(PauseWindowTest, PFreezesTheFlightUnderTheTeaBreakAndHeldFireEndsIt)
{
    startApp();
    ASSERT_TRUE(vo::window && app->getRoom()) << "needs a display";
    // A player who has done the training.
    vo::gameData->playTutorial() = 0;
    steps(30);
    launchPlane();
    held->keys = {};
    ASSERT_EQ(app->getRoom()->count(vo::ObjectType::Player), 1) << "no launch";
    steps(15);
    auto plane = std::dynamic_pointer_cast<vo::Player>(app->getRoom()->findFirst(vo::ObjectType::Player));
    ASSERT_TRUE(plane);
    const testpixels::Frame flying = frame();

    press(SDLK_p);
    ASSERT_TRUE(vo::paused);
    EXPECT_EQ(captions(), 5);
    EXPECT_EQ(app->getRoom()->count(vo::ObjectType::MissionBlock), 3);
    const eng::Vector2f at = plane->getPosition();
    const testpixels::Frame paused = frame();
    steps(20);
    const testpixels::Frame later = frame();
    EXPECT_EQ(plane->getPosition(), at) << "the room stands still";
    EXPECT_EQ(differing(paused, later), 0) << "nothing moves on the paused screen";
    // The caption at the view's middle and the panels below it are new on screen.
    EXPECT_GT(differing(flying, paused, 185, 215), 1500) << "the caption";
    EXPECT_GT(differing(flying, paused, 236, 330), 15000) << "the three panels";
    if (const char* path = std::getenv("PAUSE_SCREENSHOT"))
        paused.writePpm(path);

    // The presenter walks in at the 450th paused step.
    auto back = app->getBackController();
    ASSERT_TRUE(back);
    while (back->getPauseScreen().pauseSteps < 449)
        steps(1);
    EXPECT_EQ(app->getRoom()->count(vo::ObjectType::Character), 0);
    steps(1);
    EXPECT_EQ(app->getRoom()->count(vo::ObjectType::Character), 1);
    steps(40);
    const testpixels::Frame presenter = frame();
    EXPECT_GT(differing(later, presenter, 100, 400), 2000) << "the presenter at the left";
    if (const char* path = std::getenv("PAUSE_SCREENSHOT"))
        presenter.writePpm((std::string(path) + "-presenter.ppm").c_str());

    press(SDLK_p);
    EXPECT_FALSE(vo::paused);
    EXPECT_EQ(captions(), 0);
    steps(1);
    EXPECT_EQ(app->getRoom()->count(vo::ObjectType::MissionBlock), 0) << "the panels go with the pause";
    steps(5);
    EXPECT_NE(plane->getPosition(), at) << "the flight goes on";

    // Fire held in a second pause: 60 steps hold on, the 61st ends the flight.
    press(SDLK_p);
    ASSERT_TRUE(vo::paused);
    held->keys = {SDLK_x};
    for (int i = 0; i < 100 && back->getPauseScreen().quitHoldSteps < 60; ++i)
        steps(1);
    EXPECT_EQ(back->getPauseScreen().quitHoldSteps, 60u);
    EXPECT_TRUE(vo::paused);
    EXPECT_GT(plane->health, 0.0f);
    steps(1);
    EXPECT_FALSE(vo::paused);
    EXPECT_EQ(plane->health, -10.0f);
    held->keys = {};
    steps(30);
    EXPECT_EQ(app->getRoom()->count(vo::ObjectType::Player), 0) << "the plane went down";
    plane.reset();
    back.reset();

    app->end();
    app.reset();
    const std::string log = testenv::readFile("eng_Log.txt");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(logProblems(log), "") << "log lines naming a problem";
}

} // namespace
