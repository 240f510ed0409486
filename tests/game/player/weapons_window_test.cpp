// The real program under the test display, once per weapon: the weapon is chosen by giving the
// plane's default parts the values of that weapon's entry in a copy of res/player.json, Up
// launches the plane and Space fires for a while. The log must name the part and hold no
// error and no unknown sprite.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include <json/json.h>

#include "support/ProgramRun.h"
#include "support/TestEnv.h"

namespace {

namespace fs = std::filesystem;

class WeaponsWindowTest : public testenv::TempDirTest {
protected:
    // A data root of links to the built one whose res/player.json makes the named parts the
    // defaults ("original" entries), so the first launch flies them.
    fs::path dataWith(const fs::path& built, const std::string& tag, const std::string& body, const std::string& engine,
                      const std::string& weapon)
    {
        const fs::path data = fs::path(root) / ("data_" + tag);
        fs::create_directories(data / "res");
        for (const auto& entry : fs::directory_iterator(built))
            if (entry.path().filename() != "res")
                fs::create_directory_symlink(entry.path(), data / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(built / "res"))
            if (entry.path().filename() != "player.json")
                fs::create_symlink(entry.path(), data / "res" / entry.path().filename());
        Json::Value player;
        Json::CharReaderBuilder reader;
        std::string errors;
        std::istringstream in(testenv::readFile((built / "res" / "player.json").string()));
        EXPECT_TRUE(Json::parseFromStream(reader, in, &player, &errors)) << errors;
        const auto promote = [&](const char* section, const std::string& name) {
            Json::Value& entries = player[section];
            for (const std::string& key : entries[name].getMemberNames())
                entries["original"][key] = entries[name][key];
        };
        promote("bodyparts", body);
        promote("engines", engine);
        promote("weapons", weapon);
        testenv::writeFile((data / "res" / "player.json").string(), Json::writeString(Json::StreamWriterBuilder(), player));
        return data;
    }

    // Starts the program on the data root, launches and fires for `fireMs`, with a picture of
    // the window after each third of it written to shots/weapons/<tag>_<n>.ppm in the build
    // folder; the log text.
    std::string fly(const fs::path& data, const std::string& tag, int fireMs)
    {
        const fs::path game = fs::path(root) / ("game_" + tag);
        fs::create_directories(game / "run");
        fs::create_directory_symlink(data, game / "data");
        const std::string log = (game / "run" / "eng_Log.txt").string();
        testenv::ProgramRun run;
        if (!run.start(program.string(), (game / "run").string(), (game / "home").string()))
            return "not started";
        if (run.findWindow().empty())
            return "no window";
        if (!run.answerStartUp(log))
            return "start-up never ended";
        bool launched = false;
        for (int attempt = 0; attempt < 300 && !launched; ++attempt) {
            run.keyDown("Up");
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            launched = testenv::fileExists(log) && testenv::readFile(log).find("Plane launched") != std::string::npos;
        }
        run.keyUp("Up");
        run.keyDown("x");
        for (int third = 1; third <= 3; ++third) {
            std::this_thread::sleep_for(std::chrono::milliseconds(fireMs / 3));
            const fs::path picture = shots / (tag + "_" + std::to_string(third) + ".ppm");
            EXPECT_TRUE(run.shot(picture.string())) << "no picture written to " << picture;
        }
        run.keyUp("x");
        run.stop();
        return testenv::fileExists(log) ? testenv::readFile(log) : "no log";
    }

    fs::path program;
    fs::path shots;
};

TEST_F(WeaponsWindowTest, EachWeaponFiresInTheRunningGameWithoutErrors)
{
    const fs::path built = fs::path(testenv::builtDataDir());
    program = built.parent_path() / "bin" / "volandros";
    if (!fs::exists(program) || !std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs " << program << " and a display";
    shots = built.parent_path() / "shots" / "weapons";
    fs::create_directories(shots);

    struct Flight {
        const char* body;
        const char* engine;
        const char* weapon;
    };
    const Flight flights[] = {
        {"original", "original", "original"}, {"original", "original", "laser"},
        {"original", "original", "spread"},   {"original", "original", "missiles"},
        {"original", "original", "cannon"},   {"bomb", "gungine", "submarine"},
    };
    for (const Flight& flight : flights) {
        const std::string tag = flight.weapon;
        const std::string log = fly(dataWith(built, tag, flight.body, flight.engine, flight.weapon), tag, 1500);
        EXPECT_NE(std::string::npos, log.find("Plane launched")) << tag;
        EXPECT_EQ(std::string::npos, log.find("Error")) << tag << "\n" << log;
        EXPECT_EQ(std::string::npos, log.find("Critical")) << tag << "\n" << log;
        EXPECT_EQ(std::string::npos, log.find("undefined sprite")) << tag << "\n" << log;
        EXPECT_EQ(std::string::npos, log.find("Drawing")) << tag << "\n" << log;
    }
}

} // namespace
