// The application's start-up and shutdown orders, with and without every service made, and
// the program's refusal to run without a display.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/Hash.h"
#include "engine/Log.h"
#include "engine/Timer.h"
#include "engine/Window.h"
#include "engine/resources/ResourceManager.h"
#include "game/framework/GameData.h"
#include "game/framework/JsonPropertyTree.h"
#include "game/framework/Globals.h"
#include "game/framework/AudioController.h"
#include "game/framework/Room.h"
#include "game/framework/SpriteBatch.h"
#include "game/framework/SpriteSheet.h"
#include "game/app/TestRoom.h"
#include "game/app/Volandros.h"
#include "support/HeldKeys.h"
#include "support/SteppingClock.h"
#include "support/TestEnv.h"

namespace {

using Stages = std::vector<std::string>;

class VolandrosLifeTest : public testenv::TempDirTest {
protected:
    // The assembled data in the temporary data root, a clock that moves a little at every read
    // so that loading's frames step now and then and by what the program sleeps so that the
    // logos pass, and fire tapped so that the start-up dialogs are answered.
    void SetUp() override
    {
        TempDirTest::SetUp();
        testenv::mirrorBuiltData(dataRoot);
        testenv::SteppingClock::install();
        testenv::SteppingClock::perRead = testenv::SteppingClock::kStartUpPerRead;
        vo::frameCount = 0;
        auto tapping = std::make_shared<testenv::HeldKeys>();
        tapping->tapFire = true;
        eng::setInputState(tapping);
    }
    void TearDown() override
    {
        eng::setInputState(nullptr);
        testenv::SteppingClock::release();
        TempDirTest::TearDown();
    }

    std::shared_ptr<vo::Volandros> makeApp()
    {
        auto app = std::make_shared<vo::Volandros>(dataRoot);
        app->setSleeper(&testenv::SteppingClock::passStartUpSleep);
        app->setStageObserver([this](const std::string& s) { stages.push_back(s); });
        return app;
    }

    Stages stages;
};

TEST_F(VolandrosLifeTest, StartsAndEndsTheServicesInTheirOrder)
{
    auto app = makeApp();
    std::map<std::string, int> framesAt;
    int consoleThreshold = -1, fileThreshold = -1;
    app->setStageObserver([&](const std::string& s) {
        stages.push_back(s);
        framesAt[s] = vo::frameCount;
        if (s == "palettes") {
            consoleThreshold = eng::Log::consoleThreshold();
            fileThreshold = eng::Log::fileThreshold();
            // Every level into the log file from here on, Debug included.
            eng::Log::setFileThreshold(5);
        }
    });
    app->start();
    EXPECT_EQ(stages, (Stages{"application", "core", "resource manager", "palettes", "window", "json allocator",
                              "random", "player controller", "loading room", "first frame", "shaders", "images",
                              "music", "sounds", "data files", "atlases", "pipeline", "batches", "game data", "loaded",
                              "splash", "content", "collision mask sheet", "game data trees", "game room"}));
    // One frame per item: 1 + 10 shaders + 11 images + 16 music + 52 sounds + 13 data files
    // + 4 atlases + 1 pipeline, 1 + 4 + 4 + 3 for the batches, 1 for the game data: 121.
    const std::pair<const char*, int> frames[] = {
        {"player controller", 0}, {"first frame", 1}, {"shaders", 11}, {"images", 22},  {"music", 38},
        {"sounds", 90},           {"data files", 103}, {"atlases", 107}, {"pipeline", 108}, {"batches", 120},
        {"game data", 121},       {"loaded", 121}};
    for (const auto& [name, count] : frames)
        EXPECT_EQ(framesAt[name], count) << name;
    // The loading screen's removal takes a frame, the splash sequence at least one more.
    EXPECT_GE(framesAt["splash"], 123);
    EXPECT_EQ(vo::application, app.get());
    EXPECT_EQ(vo::applicationRef, app);
    EXPECT_TRUE(eng::Core::compatibilityMode());
    EXPECT_EQ(consoleThreshold, 2);
    EXPECT_EQ(fileThreshold, 3);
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
    for (const auto* batch : {&vo::spriteBatch, &vo::nukeSpriteBatch, &vo::cutsceneSpriteBatch, &vo::characterSpriteBatch}) {
        ASSERT_TRUE(*batch);
        EXPECT_TRUE((*batch)->getGroup());
        EXPECT_FALSE((*batch)->getSheet()->getDefinitions().empty());
    }
    EXPECT_TRUE(app->getAudioController());
    EXPECT_FALSE(app->getParallaxSettings().stages.empty());
    EXPECT_FALSE(app->getSpawnSettings().spawnlist.empty());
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
    // The phases in their order, then the count.
    size_t at = loading2;
    for (const char* line : {"\tInfo\tCompiling shaders...\n", "\tInfo\tloading images...\n", "\tInfo\tLoading music...\n",
                             "\tInfo\tLoading sfx...\n", "\tInfo\tLoading additional data...\n", "\tInfo\tLoading game.\n",
                             "\tInfo\tAllocating sprite batches.\n", "\tDebug\tLoaded 121\n",
                             "\tDebug\tend init loading screen\n", "\tDebug\tvoid Volandros::start() exit\n"}) {
        const size_t next = log.find(line, at);
        ASSERT_NE(next, std::string::npos) << line;
        at = next;
    }
    // Every file of the content was there and every shader built.
    for (const char* bad : {"\tError\t", "\tCritical\t", "undefined sprite", "refused", "Shader compiler"})
        EXPECT_EQ(log.find(bad), std::string::npos) << bad << "\n" << log;
    app.reset();
    EXPECT_EQ(vo::application, nullptr);
}

TEST_F(VolandrosLifeTest, LoadingRunsFlatOutAndFromTheSplashOnFramesSleep)
{
    // Loading's items follow one another without waiting; the logos and dialogs after them
    // go by the clock, and a frame with no step due sleeps instead of spinning. (The clock moves
    // less at a read here, so that a frame's reads leave time before the next step.)
    testenv::SteppingClock::perRead = 1000;
    auto app = makeApp();
    std::string lastStage;
    std::map<std::string, int> sleepsAfter;
    app->setStageObserver([&](const std::string& s) { lastStage = s; });
    app->setSleeper([&](float seconds) {
        ++sleepsAfter[lastStage];
        EXPECT_GT(seconds, 0.0f);
        EXPECT_LE(seconds, float(vo::Volandros::kStep) + 0.0016f);
    });
    app->start();
    ASSERT_EQ(lastStage, "game room");
    int whileLoading = 0;
    for (const char* stage : {"player controller", "loading room", "first frame", "shaders", "images", "music",
                              "sounds", "data files", "atlases", "pipeline", "batches", "game data"})
        whileLoading += sleepsAfter[stage];
    EXPECT_EQ(whileLoading, 0) << "frames that slept while loading";
    EXPECT_GT(sleepsAfter["loaded"], 10) << "frames that slept through the logos and the save check";
    EXPECT_TRUE(app->isSleepEnabled());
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
    EXPECT_TRUE(app->getFailure().empty());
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

TEST_F(VolandrosLifeTest, AWindowClosedDuringTheMusicLoadsNothingAfterIt)
{
    auto app = makeApp();
    int closedAt = -1;
    app->setStageObserver([&](const std::string& s) {
        stages.push_back(s);
        if (s == "images") {
            closedAt = vo::frameCount;
            vo::window->close();
        }
    });
    app->start();
    EXPECT_TRUE(app->isDone());
    EXPECT_TRUE(app->getFailure().empty());
    // The first music item's frame noticed it: no more music, no sounds, batches, game data or
    // sound controller.
    EXPECT_EQ(vo::frameCount, closedAt + 1);
    EXPECT_EQ(std::find(stages.begin(), stages.end(), "music"), stages.end());
    EXPECT_EQ(vo::resourceManager->getResourcesOfType(10).size(), 1u);
    EXPECT_FALSE(vo::spriteBatch);
    EXPECT_FALSE(vo::gameData);
    EXPECT_FALSE(app->getAudioController());
    app->end();
}

TEST_F(VolandrosLifeTest, TheSpecialModeSettingsLoadAndTheNormalOnesComeBack)
{
    testenv::writeFile(dataRoot + "res/spawncoordinator_sfmt.json",
                       R"({"initialDifficulty": 300, "increaseDifficulty": [{"add": 1, "max": 2}, {"add": 3, "max": 4}],
                           "spawnlist": [{"difficulty": 0, "choose": ["Ace", "Acemarine"]}]})");
    testenv::writeFile(dataRoot + "res/spawncoordinator.json",
                       R"({"initialDifficulty": 15, "increaseDifficulty": [{"add": 0.5, "max": 80}],
                           "spawnlist": [{"difficulty": 0, "choose": ["Fighter"]}, {"difficulty": 20, "choose": ["Jet"]}]})");
    auto app = makeApp();
    app->start();
    ASSERT_TRUE(app->getFailure().empty()) << app->getFailure();
    const auto expectNormal = [&] {
        const vo::SpawnSettings& s = app->getSpawnSettings();
        EXPECT_EQ(s.initialDifficulty, 15.0f);
        ASSERT_EQ(s.increaseDifficulty.size(), 1u);
        ASSERT_EQ(s.spawnlist.size(), 2u);
        EXPECT_EQ(s.spawnlist[1].choose, (std::vector<int>{19}));
        EXPECT_NE(app->getSpawnTree()->getPath().toString().find("res/spawncoordinator.json"), std::string::npos);
    };
    expectNormal(); // start reads both and leaves the normal mode active
    app->loadSfmtGameData();
    EXPECT_EQ(app->getSpawnSettings().initialDifficulty, 300.0f);
    EXPECT_EQ(app->getSpawnSettings().increaseDifficulty.size(), 2u);
    ASSERT_EQ(app->getSpawnSettings().spawnlist.size(), 1u);
    EXPECT_EQ(app->getSpawnSettings().spawnlist[0].choose, (std::vector<int>{22, 27}));
    EXPECT_NE(app->getEnemiesTree()->getPath().toString().find("res/enemies_sfmt.json"), std::string::npos);
    app->loadGameData();
    expectNormal();
    // The parallax stages were read once, from the shipped file.
    EXPECT_EQ(app->getParallaxSettings().stages.size(), 6u);
    EXPECT_EQ(app->getParallaxSettings().timer0, 600.0f);
    app->end();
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

TEST_F(VolandrosLifeTest, WithoutItsSpritesTheProgramStopsSayingWhich)
{
    // The mirrored data root minus the game's atlas.
    std::filesystem::remove(dataRoot + "gfx/sprites.json");
    ASSERT_TRUE(std::filesystem::exists(programPath())) << programPath();
    const ProgramRun run = runProgram({{"ALSOFT_DRIVERS", "null"}}, 120);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("VOLANDROS cannot start: The sprite atlas gfx/sprites.json"), std::string::npos) << run.err;
    const std::string log = testenv::readFile("eng_Log.txt");
    // Loading stopped at the atlas: nothing after it was made.
    EXPECT_NE(log.find("\tError\tThe sprite atlas gfx/sprites.json"), std::string::npos) << log;
    EXPECT_EQ(log.find("Allocating sprite batches."), std::string::npos);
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
