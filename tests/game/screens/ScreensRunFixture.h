#pragma once
// The whole program for the screens' run tests: the room, the first flight launched and lost
// as a player does it, and pictures for a look (with
// VOLANDROS_SHOTS naming a folder, a test writes the window there under a name of its own).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Window.h"
#include "game/app/Volandros.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/player/Player.h"
#include "game/screens/Projector.h"
#include "support/ProgramRunTest.h"
#include "support/TestEnv.h"
#include "support/WindowPixels.h"

namespace screenstest {

// The whole window as "<VOLANDROS_SHOTS>/<name>.ppm"; nothing without the folder or a window.
inline void shot(const char* name)
{
    const char* folder = std::getenv("VOLANDROS_SHOTS");
    if (!folder || !vo::window)
        return;
    const eng::Vector2i size = vo::window->getSize();
    testpixels::Frame::read(size.x(), size.y()).writePpm((std::string(folder) + "/" + name + ".ppm").c_str());
}

class ScreensRunTest : public testenv::ProgramRunTest {
protected:
    const std::shared_ptr<vo::Room>& room() const { return app->getRoom(); }

    // The first flight: Up held until the plane is out, `flown` frames flown, then the plane
    // lost. The projector the game over brings; null, with a failure, when any of it did not
    // come.
    std::shared_ptr<vo::Projector> launchAndLoseFlight(int flown)
    {
        held->keys = {SDLK_UP};
        runUntil([&] { return room()->count(vo::ObjectType::Player) == 1; }, 400);
        held->keys = {};
        if (room()->count(vo::ObjectType::Player) != 1) {
            ADD_FAILURE() << "no launch: expected 1 plane, found " << room()->count(vo::ObjectType::Player);
            return nullptr;
        }
        run(flown);
        auto plane = std::dynamic_pointer_cast<vo::Player>(room()->findFirst(vo::ObjectType::Player));
        if (!plane) {
            ADD_FAILURE() << "the plane went before it was lost";
            return nullptr;
        }
        plane->health = -10.0f;
        plane.reset();
        runUntil([&] { return room()->count(vo::ObjectType::Screen) > 0; }, 200);
        auto projector = std::dynamic_pointer_cast<vo::Projector>(room()->findFirst(vo::ObjectType::Screen));
        if (!projector)
            ADD_FAILURE() << "the game over brought no projector";
        return projector;
    }
};

} // namespace screenstest
