// The application's start-up and shutdown orders, with and without every service made, and
// the program's refusal to run without a display.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/Hash.h"
#include "engine/Log.h"
#include "engine/Timer.h"
#include "engine/Window.h"
#include "engine/resources/ResourceManager.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/framework/TestRoom.h"
#include "game/framework/Volandros.h"
#include "support/TestEnv.h"

namespace {

using Stages = std::vector<std::string>;

class VolandrosLifeTest : public testenv::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        testenv::freezeClock(0);
        vo::frameCount = 0;
    }

    std::shared_ptr<vo::Volandros> makeApp()
    {
        auto app = std::make_shared<vo::Volandros>(dataRoot);
        app->setSleeper([](float) {});
        app->setStageObserver([this](const std::string& s) { stages.push_back(s); });
        return app;
    }

    Stages stages;
};

TEST_F(VolandrosLifeTest, StartsAndEndsTheServicesInTheirOrder)
{
    auto app = makeApp();
    int framesBeforeLoading = -1;
    app->setStageObserver([&](const std::string& s) {
        stages.push_back(s);
        if (s == "player controller")
            framesBeforeLoading = vo::frameCount;
    });
    app->start();
    EXPECT_EQ(framesBeforeLoading, 0);
    EXPECT_EQ(stages, (Stages{"application", "core", "resource manager", "palettes", "window", "json allocator",
                              "random", "player controller", "content", "collision mask sheet", "game data trees",
                              "game room"}));
    EXPECT_EQ(vo::application, app.get());
    EXPECT_EQ(vo::applicationRef, app);
    EXPECT_TRUE(eng::Core::compatibilityMode());
    EXPECT_EQ(eng::Log::consoleThreshold(), 2);
    EXPECT_EQ(eng::Log::fileThreshold(), 3);
    EXPECT_TRUE(app->isSleepEnabled());
    EXPECT_FALSE(app->isDone());
    ASSERT_TRUE(app->getRoom());
    EXPECT_EQ(vo::currentRoom, app->getRoom());
    EXPECT_TRUE(std::dynamic_pointer_cast<vo::TestRoom>(app->getRoom()));
    EXPECT_TRUE(vo::gameData);
    EXPECT_TRUE(vo::statistics);
    EXPECT_TRUE(vo::random);
    EXPECT_TRUE(vo::scene);
    EXPECT_FALSE(vo::camera.expired());
    EXPECT_FALSE(vo::cameraGroup.expired());
    // The loading room, with its loading screen, is gone.
    EXPECT_TRUE(vo::loadingScreenRef.expired());
    // Three loading frames ran (nothing of the content is loaded yet).
    EXPECT_EQ(vo::frameCount, 3);
    EXPECT_EQ(vo::window->getSize(), eng::Vector2i(600, 400));

    app->createBackController();
    stages.clear();
    app->end();
    EXPECT_EQ(stages, (Stages{"save", "back controller", "audio controller", "application reference",
                              "projectiles tree", "enemies tree", "effects tree", "spawn tree", "parallax tree", "room",
                              "collision mask sheet", "player controller", "sprite batch", "menu sprite batch",
                              "nuke sprite batch", "character sprite batch", "cutscene sprite batch", "scene",
                              "resource manager", "window", "game data", "core"}));
    EXPECT_FALSE(vo::applicationRef);
    EXPECT_FALSE(vo::currentRoom);
    EXPECT_FALSE(eng::defaultLog);

    const std::string log = testenv::readFile("eng_Log.txt");
    const size_t opened = log.find("\tInfo\tWindow opened.\n");
    const size_t loading = log.find("\tInfo\tinit loading screen\n");
    const size_t loading2 = log.find("\tInfo\tinit loading screen 2\n");
    EXPECT_NE(log.find("\tDebug\tvoid Volandros::start()\n"), std::string::npos);
    ASSERT_NE(opened, std::string::npos);
    ASSERT_NE(loading, std::string::npos);
    ASSERT_NE(loading2, std::string::npos);
    EXPECT_LT(opened, loading);
    EXPECT_LT(loading, loading2);
    app.reset();
    EXPECT_EQ(vo::application, nullptr);
}

TEST_F(VolandrosLifeTest, EndSkipsWhatWasNeverMade)
{
    {
        auto app = makeApp();
        app->end();
        EXPECT_TRUE(stages.empty());
    }
    // Only the engine root and the resource manager exist.
    vo::core = std::make_shared<eng::Core>(eng::Path(dataRoot));
    vo::resourceManager = std::make_shared<eng::ResourceManager>(vo::core, eng::Path(dataRoot));
    auto app = makeApp();
    app->end();
    EXPECT_EQ(stages, (Stages{"resource manager", "core"}));
    EXPECT_FALSE(vo::core);
}

TEST_F(VolandrosLifeTest, AWindowClosedDuringStartUpEndsTheRunBeforeItsFirstFrame)
{
    auto app = makeApp();
    app->setStageObserver([this](const std::string& s) {
        stages.push_back(s);
        if (s == "window")
            vo::window->close();
    });
    app->start();
    app->setStageObserver([this](const std::string& s) { stages.push_back(s); });
    EXPECT_TRUE(app->isDone()); // so the main loop never calls update
    // Loading stopped at its first frame: no game data, no sound controller.
    EXPECT_FALSE(vo::gameData);
    EXPECT_FALSE(app->getAudioController());
    EXPECT_EQ(vo::frameCount, 1);
    // The rest of start-up still ran.
    EXPECT_EQ(stages.back(), "game room");
    stages.clear();
    app->end();
    EXPECT_EQ(stages, (Stages{"application reference", "projectiles tree", "enemies tree", "effects tree", "spawn tree",
                              "parallax tree", "room", "collision mask sheet", "player controller",
                              "menu sprite batch", "scene", "resource manager", "window", "core"}));
}

TEST_F(VolandrosLifeTest, EnemyValuesAndEffectsAreReadFromTheFilesStartLoads)
{
    testenv::writeFile(dataRoot + "res/enemies.json",
                       R"({"fighter": {"health": 3.5, "fireInterval": 40, "name": "fighter", "list": [1]},
                           "jet": 7})");
    testenv::writeFile(dataRoot + "res/fxparticle.json",
                       R"({"generic": {"splash": {"spritename": "splash", "ttl": 12}}, "explosions": {}})");
    auto app = makeApp();
    app->start();
    ASSERT_TRUE(app->getEnemiesTree());

    struct Row {
        const char* section;
        const char* key;
        float asFloat; // expected; NAN: left as it was
        int asInt;
    };
    const float kept = -1.0f;
    const Row rows[] = {
        {"fighter", "health", 3.5f, 3},
        {"fighter", "fireInterval", 40.0f, 40},
        {"fighter", "missing", 0.0f, 0}, // absent key: null reads as 0
        {"boat", "health", 0.0f, 0},     // absent section: null again
        {"jet", "health", 0.0f, 0},      // a section that is no object
        {"fighter", "name", kept, -1},   // a text does not convert: logged, unchanged
        {"fighter", "list", kept, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.section) + "." + row.key);
        float f = kept;
        int i = -1;
        // Called on another object than the application: it reads the application's file.
        vo::Volandros other(dataRoot);
        other.getEnemyFloat(f, row.section, row.key);
        other.getEnemyInt(i, row.section, row.key);
        EXPECT_EQ(f, row.asFloat);
        EXPECT_EQ(i, row.asInt);
    }
    const std::string log = testenv::readFile("eng_Log.txt");
    EXPECT_NE(log.find("Bad value fighter.name in "), std::string::npos);
    EXPECT_NE(log.find("res/enemies.json"), std::string::npos);

    EXPECT_EQ(app->getParticleDefinitions().count(eng::Hash("splash")), 1u);
    EXPECT_EQ(app->getParticleDefinitions()[eng::Hash("splash")].ttl, 12);
    app->end();

    // With the application gone the values read as null.
    float f = kept;
    app->getEnemyFloat(f, "fighter", "health");
    EXPECT_EQ(f, 0.0f);
}

// The built program, beside the test programs.
std::string programPath()
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "volandros")
        .string();
}

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program in the working folder with the environment changes, at most `seconds`.
ProgramRun runProgram(const std::vector<std::pair<std::string, const char*>>& env, int seconds)
{
    std::string command = "env";
    for (const auto& [name, value] : env)
        command += value ? " " + name + "='" + value + "'" : " -u " + name;
    command += " timeout " + std::to_string(seconds) + " '" + programPath() + "' >out.txt 2>err.txt";
    ProgramRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = testenv::readFile("out.txt");
    run.err = testenv::readFile("err.txt");
    return run;
}

TEST_F(VolandrosLifeTest, WithoutADisplayTheProgramStopsAtOnceSayingWhy)
{
    ASSERT_TRUE(std::filesystem::exists(programPath())) << programPath();
    const ProgramRun run = runProgram({{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"SDL_VIDEODRIVER", nullptr}}, 20);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "entered main()");
    EXPECT_NE(run.err.find("VOLANDROS needs a desktop session to run"), std::string::npos) << run.err;
    // Nothing was started: no log files.
    EXPECT_FALSE(testenv::fileExists("eng_Log.txt"));
}

TEST_F(VolandrosLifeTest, AnExplicitVideoDriverIsHonoured)
{
    // The dummy driver has no OpenGL, so the window's start-up fails later and ends the
    // process; what matters is that the display check let it through.
    const ProgramRun run = runProgram({{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"SDL_VIDEODRIVER", "dummy"}}, 20);
    EXPECT_EQ(run.err.find("desktop session"), std::string::npos) << run.err;
    EXPECT_TRUE(testenv::fileExists("eng_Log.txt"));
}

} // namespace
