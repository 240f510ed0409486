// The whole program in a real window under a stepping clock: a key pressed and let go between
// two steps, as a quick tap or xdotool's `key` gives it, counts in the step after it, once: it
// moves the options cursor, launches the plane from the title and fires a shot. The cancel key
// on the title is asked whether it is held at that moment: held, it ends the program; a tap
// that came and went between two steps does not.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/platform/InputEvent.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/PlayerController.h"
#include "game/framework/Room.h"
#include "game/screens/Options.h"
#include "game/world/UVromer.h"
#include "support/ProgramRunTest.h"

namespace {

class TapWindowTest : public testenv::ProgramRunTest {
protected:
    vo::Room& room() const { return *app->getRoom(); }
    std::shared_ptr<vo::Options> options() const
    {
        return std::dynamic_pointer_cast<vo::Options>(room().findFirst(vo::ObjectType::Options));
    }
    bool titleWaits() const
    {
        auto submarine = std::dynamic_pointer_cast<vo::UVromer>(room().findFirst(vo::ObjectType::UVromer));
        return submarine && submarine->isIdle() && room().count(vo::ObjectType::Cutscenes) == 0;
    }
    // A started program with the training done, its launch submarine waiting on the title.
    void toTitle()
    {
        startApp();
        ASSERT_TRUE(vo::window && app->getRoom()) << "needs a display";
        vo::gameData->playTutorial() = 0;
        stepUntil([this] { return titleWaits(); }, 300);
        ASSERT_TRUE(titleWaits());
    }
    // A key pressed and let go in the window's event queue; one step runs before the frame's
    // pump delivers both, so no step ever sees the key held.
    void tap(SDL_Keycode key)
    {
        ASSERT_TRUE(pushKey(key));
        steps(1);
        const int code = eng::sdlKeyToKey(key);
        ASSERT_TRUE(vo::playerController->wasKeyPressed(code) && vo::playerController->wasKeyReleased(code))
            << "the press and the release come in one pump";
        ASSERT_FALSE(vo::playerController->isKeyDown(code));
    }
};

TEST_F(TapWindowTest, ATapMovesTheOptionsCursorLaunchesAndFires)
{
    toTitle();
    tap(SDLK_o);
    steps(1);
    ASSERT_TRUE(options()) << "O opens the menu";
    ASSERT_EQ(options()->cursor, 1);

    // The tap is sampled at the end of the step after the pump and read in the next one.
    tap(SDLK_DOWN);
    steps(2);
    EXPECT_EQ(options()->cursor, 3) << "a tap moves the cursor";
    steps(10);
    EXPECT_EQ(options()->cursor, 3) << "once";

    // Typed into the window with xdotool's `key`: pressed and let go in one go.
    ASSERT_TRUE(useTypedKeys());
    bool inOnePump = false;
    for (int attempt = 0; attempt < 5 && !inOnePump; ++attempt) {
        const int before = options()->cursor;
        ASSERT_TRUE(display.key("Down"));
        const int code = vo::keyFromName("Down");
        stepUntil([&] { return vo::playerController->wasKeyPressed(code); }, 50);
        inOnePump = vo::playerController->wasKeyReleased(code);
        steps(3);
        EXPECT_EQ(options()->cursor, vo::Options::moveCursor(before, 1)) << "attempt " << attempt;
    }
    EXPECT_TRUE(inOnePump) << "xdotool's press and release never came in one pump";
    useHeldKeys();

    // Back on the title a tap of Up launches the plane.
    tap(SDLK_o);
    steps(1);
    ASSERT_FALSE(options());
    stepUntil([this] { return titleWaits(); }, 100);
    ASSERT_TRUE(titleWaits());
    tap(SDLK_UP);
    stepUntil([this] { return room().count(vo::ObjectType::Player) > 0; }, 5);
    ASSERT_EQ(room().count(vo::ObjectType::Player), 1) << "a tap of Up launches";

    // And once the plane flies, a tap of X fires one shot.
    steps(60);
    ASSERT_EQ(room().count(vo::ObjectType::Bullet), 0);
    tap(SDLK_x);
    int shots = 0;
    for (int i = 0; i < 3; ++i) {
        steps(1);
        shots = std::max(shots, room().count(vo::ObjectType::Bullet));
    }
    EXPECT_EQ(shots, 1) << "a tap of X fires, once";
    EXPECT_EQ(logProblems(testenv::readFile("eng_Log.txt")), "");
}

TEST_F(TapWindowTest, TheCancelKeyHeldOnTheTitleEndsTheProgramATapDoesNot)
{
    toTitle();
    tap(SDLK_ESCAPE);
    steps(3);
    EXPECT_FALSE(app->isDone()) << "a tap of Escape, let go before a step looked";
    ASSERT_TRUE(titleWaits());

    held->keys = {SDLK_ESCAPE};
    steps(1);
    EXPECT_TRUE(app->isDone()) << "Escape held";
}

} // namespace
