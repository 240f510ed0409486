// The whole program on the assembled data root, in a real window under a stepping clock:
// the opening, a flight launched with Up held, a few hundred steps of flying and firing. Every
// sprite the run asks for exists and every shader builds, so its log names no unknown or
// refused sprite, no failed shader and no component left behind; and a start over a save file
// the game made before, with such a flight, logs nothing at Warning, Error or Critical.
#include <gtest/gtest.h>

#include <SDL.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Window.h"
#include "game/app/Volandros.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "support/ProgramRunTest.h"

namespace {

class RunLogTest : public testenv::ProgramRunTest {
protected:
    // The opening, then Up held until the submarine has launched the plane; then flying about
    // and firing, and gliding without input, for `rounds` rounds of five moves of 80 frames.
    // Ends the program, which writes its log.
    void flyAndEnd(int rounds)
    {
        run(30);
        held->keys = {SDLK_UP};
        int frames = 0;
        while (app->getRoom()->count(vo::ObjectType::Player) == 0 && frames < 300) {
            run(1);
            ++frames;
        }
        ASSERT_EQ(app->getRoom()->count(vo::ObjectType::Player), 1) << "no launch after " << frames << " frames";
        const std::vector<std::set<int>> moves = {{SDLK_x, SDLK_RIGHT}, {SDLK_x, SDLK_UP, SDLK_RIGHT},
                                                  {SDLK_x, SDLK_DOWN}, {SDLK_x, SDLK_LEFT}, {}};
        for (int round = 0; round < rounds; ++round)
            for (const auto& keys : moves) {
                held->keys = keys;
                run(80);
            }
        app->end();
        app.reset();
    }

    // The log's lines at the levels that tell of something wrong.
    static std::string alarmingLines(const std::string& log)
    {
        std::string found;
        for (const std::string& line : testenv::splitLines(log)) {
            // " time<TAB>level<TAB>message"
            const size_t tab = line.find('\t');
            const size_t next = tab == std::string::npos ? std::string::npos : line.find('\t', tab + 1);
            if (next == std::string::npos)
                continue;
            const std::string level = line.substr(tab + 1, next - tab - 1);
            if (level == "Warning" || level == "Error" || level == "Critical")
                found += line + "\n";
        }
        return found;
    }
};

TEST_F(RunLogTest, AFlightLogsNoSpriteShaderOrHandOverProblem)
{
    startApp();
    ASSERT_TRUE(vo::window && app->getRoom()) << "needs a display";
    flyAndEnd(1);
    ASSERT_FALSE(HasFatalFailure());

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

TEST_F(RunLogTest, AStartOverAPreparedSaveAndAFlightLogNothingAlarming)
{
    // The first start makes the save file, as a new player's does; its log is clean too.
    startApp();
    ASSERT_TRUE(vo::window && app->getRoom()) << "needs a display";
    flyAndEnd(1);
    ASSERT_FALSE(HasFatalFailure());
    const std::string first = testenv::readFile("eng_Log.txt");
    ASSERT_NE(first.find("SAVE FILE CREATED"), std::string::npos) << "the first start made the save file";
    EXPECT_EQ(alarmingLines(first), "") << "the first start's log";

    startApp();
    ASSERT_TRUE(app->getRoom());
    flyAndEnd(2);
    ASSERT_FALSE(HasFatalFailure());
    const std::string log = testenv::readFile("eng_Log.txt");
    EXPECT_NE(log.find("Plane launched: "), std::string::npos) << "the flight is in this log";
    EXPECT_EQ(log.find("SAVE FILE CREATED"), std::string::npos) << "the save file was found";
    EXPECT_EQ(alarmingLines(log), "") << "the second start's log";
}

} // namespace
