// The whole program on the assembled data root, in a real window under a stepping clock:
// the opening, a flight launched with Up held, a few hundred steps of flying and firing. Every
// sprite the run asks for exists and every shader builds, so its log names no unknown or
// refused sprite, no failed shader and no component left behind.
#include <gtest/gtest.h>

#include <SDL.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Window.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/framework/Volandros.h"
#include "support/ProgramRunTest.h"

namespace {

using RunLogTest = testenv::ProgramRunTest;

TEST_F(RunLogTest, AFlightLogsNoSpriteShaderOrHandOverProblem)
{
    startApp();
    ASSERT_TRUE(vo::window && app->getRoom()) << "needs a display";

    // The opening, then Up held until the submarine has launched the plane.
    run(30);
    held->keys = {SDLK_UP};
    int frames = 0;
    while (app->getRoom()->count(vo::ObjectType::Player) == 0 && frames < 300) {
        run(1);
        ++frames;
    }
    ASSERT_EQ(app->getRoom()->count(vo::ObjectType::Player), 1) << "no launch after " << frames << " frames";
    // Flying about and firing, then gliding without input.
    const std::vector<std::set<int>> moves = {{SDLK_x, SDLK_RIGHT}, {SDLK_x, SDLK_UP, SDLK_RIGHT},
                                              {SDLK_x, SDLK_DOWN}, {SDLK_x, SDLK_LEFT}, {}};
    for (const auto& keys : moves) {
        held->keys = keys;
        run(80);
    }
    app->end();
    app.reset();

    const std::string log = testenv::readFile("eng_Log.txt");
    ASSERT_FALSE(log.empty()) << "no log file in the working folder";
    EXPECT_NE(log.find("Window opened."), std::string::npos);
    EXPECT_NE(log.find("Plane launched: "), std::string::npos) << "the flight is in this log";
    // Unknown or refused sprites, shaders that do not build, components left behind when the
    // loading room hands over to the game room.
    for (const char* problem :
         {"Setting to undefined sprite", "refused", "Shader compiler", "Shader warnings", "Shader Program Failed",
          "is not expired"}) {
        const std::string lines = testenv::linesWith(log, problem);
        EXPECT_TRUE(lines.empty()) << "log lines with \"" << problem << "\":\n" << lines;
    }
}

} // namespace
