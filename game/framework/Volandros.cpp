/*
 * Starts the game in a fixed order of stages: engine core, resource manager, palettes, window,
 * JSON allocator, random source, input, loading-screen content, cached data files, enemy records,
 * then the test room. It reports each stage to `stage` by name. After start-up, `update` runs the
 * fixed-step clock, which calls `step` once per `kStep` of elapsed time. `end` releases the same
 * pieces in roughly the reverse order. Enemy values are read from whichever enemies tree
 * `loadModeData` made active last, reached through `applicationRef`, which `start` sets and `end`
 * clears.
 */
#include "game/framework/Volandros.h"

#include <ctime>

#include <json/json.h>

#include "engine/Core.h"
#include "engine/Log.h"
#include "engine/Path.h"
#include "engine/Random.h"
#include "engine/Thread.h"
#include "engine/Window.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "game/framework/Achievements.h"
#include "game/framework/AudioController.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/JsonPropertyTree.h"
#include "game/framework/PlayerController.h"
#include "game/framework/Room.h"
#include "game/framework/ScopedClock.h"
#include "game/framework/SpriteBatch.h"
#include "game/framework/SpriteSheet.h"
#include "game/framework/StartRoom.h"
#include "game/framework/Statistics.h"
#include "game/framework/TestRoom.h"
#include "game/hud/BackController.h"
#include "game/hud/LoadingScreen.h"
#include "game/hud/TextBuilder.h"

namespace vo {

namespace {

constexpr int kSamplerResource = 5;
constexpr int kJsonResource = kJsonPropertyTreeType;

// root[section][key] of the active enemies file through `convert`; see getEnemyFloat.
template <class T, class Convert>
void readEnemyValue(T& out, const std::string& section, const std::string& key, Convert convert)
{
    // Reads through `applicationRef`, not `this`, so before `start` or after `end` there is no
    // tree and `out` becomes `T{}`, which is 0 for the float and int readers.
    const std::shared_ptr<JsonPropertyTreeResource> tree =
        applicationRef ? applicationRef->getEnemiesTree() : nullptr;
    if (!tree) {
        out = T{};
        return;
    }
    const Json::Value& root = tree->getRoot();
    // jsoncpp converts a null value to 0, so a missing key reads as 0. A value of the wrong type,
    // such as a string read as a float, throws instead; `out` then keeps what it held before and
    // the error is logged.
    try {
        // A missing section or a root that is no object reads as null.
        const Json::Value& sectionValue = root.isObject() ? root[section] : Json::Value::nullSingleton();
        const Json::Value& value = sectionValue.isObject() ? sectionValue[key] : Json::Value::nullSingleton();
        out = convert(value);
    } catch (const Json::Exception& error) {
        eng::defaultLog << eng::LogLevel::Error << "Bad value " << section << "." << key << " in "
                        << tree->getPath().toString() << ": " << error.what() << eng::LogEnd;
    }
}

} // namespace

// Every palette is filled with `kPaletteSize` zero colours, so index reads stay in range before
// `loadPalettes` runs.
Volandros::Volandros(std::string root) : dataRoot(std::move(root)), sleep(&eng::Thread::sleep)
{
    for (Palette& palette : palettes)
        palette.resize(kPaletteSize, eng::Vector4f::Zero());
}

Volandros::~Volandros()
{
    // Clears the global only while it still points here, so a newer instance is left registered.
    if (application == this)
        application = nullptr;
}

// The order matters because later stages take earlier ones: the resource manager takes the core,
// and the window takes both. The JSON allocator must be registered before any `kJsonResource`
// lookup. `shared_from_this` requires this object to be owned by a `shared_ptr`.
void Volandros::start()
{
    application = this;
    applicationRef = std::static_pointer_cast<Volandros>(shared_from_this());
    stage("application");

    core = std::make_shared<eng::Core>(eng::Path(dataRoot));
    stage("core");
    // Verbose console logging covers only core creation; the threshold drops to Warning once the
    // resource manager exists.
    eng::Log::setConsoleThreshold(static_cast<int>(eng::LogLevel::Verbose));
    eng::defaultLog << "void Volandros::start()" << eng::LogEnd;
    eng::Core::setCompatibilityMode(true);

    resourceManager = std::make_shared<eng::ResourceManager>(core, eng::Path(dataRoot));
    stage("resource manager");
    eng::Log::setConsoleThreshold(static_cast<int>(eng::LogLevel::Warning));
    eng::Log::setFileThreshold(static_cast<int>(eng::LogLevel::Info));

    loadPalettes();
    stage("palettes");

    window = std::make_shared<eng::Window>(core, resourceManager, eng::Vector2i(600, 400));
    window->setTitle("VOLANDROS");
    window->setSize(eng::Vector2i(600, 400));
    window->initGraphics();
    window->setSize(eng::Vector2i(600, 400));
    eng::defaultLog << eng::LogLevel::Info << "Window opened." << eng::LogEnd;
    stage("window");

    resourceManager->addAllocator(std::make_shared<JsonPropertyTreeResourceAllocator>(), kJsonResource);
    stage("json allocator");

    // The time is cast through `uint32_t`, so it wraps modulo 2^32 to fit the signed seed instead
    // of being truncated as a `time_t`.
    random = std::make_shared<eng::Random>(static_cast<int32_t>(static_cast<uint32_t>(std::time(nullptr))));
    stage("random");
    textBuilder = std::make_shared<ext::TextBuilder>();
    frameTimer.restart();

    playerController = std::make_shared<PlayerController>();
    playerController->connect(window);
    stage("player controller");

    // `loadContent` may stop early once the window closes; start-up still carries on to build the
    // remaining pieces.
    loadContent();
    stage("content");

    // Kept in the cache for the game room.
    for (const char* path : {"res/player.json", "res/room.json", "gfx/sprites.json"})
        resourceManager->getResource(eng::Path(path), kJsonResource);
    collisionMaskSheet =
        resourceManager->getResource(eng::Path("gfx/textures/diffuse/sheet1grey.png"), kSamplerResource);
    stage("collision mask sheet");
    playerDataTree = loadJsonTree(resourceManager, "res/player.json");
    fxParticleTree = loadJsonTree(resourceManager, "res/fxparticle.json");
    projectilesTree = loadJsonTree(resourceManager, "res/projectiles.json");
    parallaxTree = loadJsonTree(resourceManager, "res/parallax.json");
    readFxDefinitions(fxParticleTree, particleDefinitions, explosionDefinitions);
    // Both play modes' files are parsed once; the normal ones stay active.
    loadSfmtGameData();
    // Must run after `loadSfmtGameData`, because each `loadModeData` call replaces the enemies
    // tree, the spawn tree and the records.
    loadGameData();
    stage("game data trees");

    // Enabled only here, so the loading frames run inside `loadContent` never sleep.
    sleepEnabled = true;
    room = std::make_shared<TestRoom>();
    currentRoom = room;
    room->enter();
    stage("game room");
    eng::defaultLog << "void Volandros::start() exit" << eng::LogEnd;
}

// One full frame between loading phases keeps the window serviced; it returns false once `update`
// has marked the application done.
bool Volandros::loadingFrame()
{
    update();
    return !isDone();
}

// The start room serves as the loading screen while the phases run. An early return leaves that
// room current, and `start` replaces it with the test room either way.
void Volandros::loadContent()
{
    if (isDone())
        return;
    eng::defaultLog << eng::LogLevel::Info << "init loading screen" << eng::LogEnd;
    room = std::make_shared<StartRoom>();
    currentRoom = room;
    room->enter();
    Achievements::instance()->init();

    eng::defaultLog << eng::LogLevel::Info << "init loading screen 2" << eng::LogEnd;
    if (!loadingFrame())
        return;

    // The content phases (shaders, images, music, sounds, data, atlases, batches) come
    // with the content loader.
    gameData = std::make_shared<GameData>(resourceManager);
    audioController = std::make_shared<AudioController>();
    audioController->init();
    loadSpriteBatches();
    if (!loadingFrame())
        return;

    eng::defaultLog << "Loaded " << frameCount << eng::LogEnd;
    // The loading screen is held weakly and is destroyed only if it still exists.
    if (std::shared_ptr<LoadingScreen> screen = loadingScreenRef.lock())
        screen->destroy();
    if (!loadingFrame())
        return;

    // Both references are dropped so the start room is released before `start` makes the game
    // room.
    room.reset();
    currentRoom.reset();
    eng::defaultLog << "end init loading screen" << eng::LogEnd;
}

// Each sheet gets its own atlas size and sprite reserve; for example, sprites.json gets a
// 2048×1024 atlas and 5120 sprites, and its batch's `sheetSize` is (2048, 1024, 0, 0). Sheets read
// their JSON only when a scene exists, but every batch is made regardless. All batches are created
// before any `setCapacity`, and all capacities are set before any `buildMesh`.
void Volandros::loadSpriteBatches()
{
    struct SheetFile {
        const char* path;
        std::shared_ptr<SpriteSheet>* sheet;
        std::shared_ptr<SpriteBatch>* batch;
        unsigned reserve;
        int width, height;
    };
    const SheetFile files[] = {
        {"gfx/sprites.json", &spriteSheet, &spriteBatch, 5120, 2048, 1024},
        {"gfx/nukesprites.json", &nukeSpriteSheet, &nukeSpriteBatch, 1024, 2048, 1024},
        {"gfx/cutscenesprites.json", &cutsceneSpriteSheet, &cutsceneSpriteBatch, 256, 2048, 2048},
        {"gfx/charactersprites.json", &characterSpriteSheet, &characterSpriteBatch, 128, 2048, 2048},
    };
    for (const SheetFile& file : files) {
        auto sheet = std::make_shared<SpriteSheet>();
        sheet->setAtlasSize(file.width, file.height);
        if (scene) {
            if (auto tree = scene->addComponent<JsonPropertyTree>(scene->getRootGroup(), "UNSPECIFIED")) {
                tree->loadResource(resourceManager, eng::Path(file.path));
                sheet->load(tree);
            }
        }
        *file.sheet = sheet;
        *file.batch = std::make_shared<SpriteBatch>(sheet, file.reserve);
        (*file.batch)->sheetSize = eng::Vector4f(static_cast<float>(file.width), static_cast<float>(file.height), 0.0f, 0.0f);
    }
    for (const SheetFile& file : files)
        (*file.batch)->setCapacity();
    for (const SheetFile& file : files)
        (*file.batch)->buildMesh(scene);
}

// A missing key yields 0.0; a value of the wrong type leaves `out` unchanged and is logged.
void Volandros::getEnemyFloat(float& out, const std::string& section, const std::string& key) const
{
    readEnemyValue(out, section, key, [](const Json::Value& v) { return v.asFloat(); });
}

void Volandros::getEnemyInt(int& out, const std::string& section, const std::string& key) const
{
    readEnemyValue(out, section, key, [](const Json::Value& v) { return v.asInt(); });
}

// Unlike the numeric readers, text goes through `EnemyValueReader`; with no active tree the result
// is the empty string.
std::string Volandros::getEnemyString(const std::string& section, const std::string& key) const
{
    if (!applicationRef || !applicationRef->enemiesTree)
        return std::string();
    const EnemyValueReader reader(applicationRef->enemiesTree->getRoot(), applicationRef->enemiesTree->getPath().toString());
    return reader.text(section, key);
}

// Both trees are replaced even when loading fails, though only a missing enemies file is warned
// about; `readEnemyData` then resets the records to their defaults.
void Volandros::loadModeData(const char* enemiesPath, const char* spawnPath)
{
    enemiesTree = loadJsonTree(resourceManager, enemiesPath);
    spawnTree = loadJsonTree(resourceManager, spawnPath);
    if (!enemiesTree)
        eng::logMessage(eng::LogLevel::Warning,
                        std::string("Enemy records: no ") + enemiesPath + " to read; every enemy record stays empty");
    readEnemyData();
}

void Volandros::loadGameData()
{
    loadModeData("res/enemies.json", "res/spawncoordinator.json");
}

void Volandros::loadSfmtGameData()
{
    loadModeData("res/enemies_sfmt.json", "res/spawncoordinator_sfmt.json");
}

void Volandros::readEnemyData()
{
    // This object is its own `EnemyRecords`, so the records are filled in place.
    EnemyRecords& records = *this;
    if (!enemiesTree) {
        records = EnemyRecords();
        return;
    }
    readEnemyRecords(enemiesTree->getRoot(), enemiesTree->getPath().toString(), records);
}

void Volandros::readArtilleryData(ArtilleryData& record, const std::string& section) const
{
    // With no tree, a null root and the normal enemies path are passed, so the artillery record is
    // still read, with messages naming that file.
    const Json::Value& root = enemiesTree ? enemiesTree->getRoot() : Json::Value::nullSingleton();
    readArtilleryRecord(EnemyValueReader(root, enemiesTree ? enemiesTree->getPath().toString() : "res/enemies.json"),
                        record, section);
}

// Only swaps the references; the new room's `enter` is not called here.
void Volandros::setRoom(std::shared_ptr<Room> newRoom)
{
    room = std::move(newRoom);
    currentRoom = room;
}

void Volandros::createBackController()
{
    // Resetting first runs the old controller's destructor, which destroys its prompts and
    // detaches its group, before the new controller publishes itself in `init`.
    backController.reset();
    backController = std::make_shared<BackController>();
    backController->init();
}

// The order within a step: achievement callbacks, play time, room update, the hit-stop countdown,
// the back controller, and finally the input's end of frame, after every reader of this step.
void Volandros::step()
{
    Achievements::instance()->runCallbacks();
    ScopedClock clock(kSlowStep);
    if (statistics)
        statistics->tickPlayTime();
    if (room) {
        // With `hitStopFrames` at 3, the room's update is skipped for three steps while
        // `afterStep` and the HUD still run.
        if (!paused && hitStopFrames <= 0)
            room->update();
        room->afterStep();
    }
    if (hitStopFrames > 0)
        --hitStopFrames;
    if (backController)
        backController->update();
    if (playerController) {
        playerController->endFrame();
        playerController->endStep();
    }
}

// Elapsed time is clamped to `kMaxFrame`, which equals two steps. For example, 0.1 s clamps to
// 1/15 and runs two steps, while 0.05 s runs one step. In the second case the timer restarts, so
// the 0.0167 s left over is not carried into the next frame.
void Volandros::update()
{
    ++frameCount;
    frameTime = frameTimer.elapsed();
    if (frameTime > kMaxFrame)
        frameTime = kMaxFrame;

    bool stepped = false;
    if (frameTime >= kStep) {
        frameTimer.restart();
        while (frameTime >= kStep) {
            frameTime -= kStep;
            step();
            stepped = true;
        }
    }
    // Window and audio refresh only on frames that ran at least one step.
    if (stepped) {
        if (window)
            window->update(std::weak_ptr<eng::Component>(camera.lock()));
        if (audioController)
            audioController->update();
    }
    // `frameTime` here is either the leftover after stepping or the whole elapsed time when no
    // step ran; spare time is slept only after `start` enables it.
    if (frameTime <= kSleepBelow && sleepEnabled && sleep)
        sleep(kSleep);
    // Once the window is gone or closed, `done` stays set and `loadingFrame` returns false.
    if (!window || !window->isOpen())
        done = true;
}

// The save comes first, while `gameData` still exists. `applicationRef` is cleared early, so enemy
// reads after this point return 0. `currentRoom` is dropped just before `room`, the scene is
// cleared before release, and the resource manager releases everything before it goes. The core
// goes last, because the window and resource manager were built on it.
void Volandros::end()
{
    // Each stage is skipped when what it releases was never made (a window closed during
    // start-up, say); the observer hears only the stages that released something.
    const auto release = [this](auto& reference, const char* name) {
        if (!reference)
            return;
        reference.reset();
        stage(name);
    };
    if (gameData) {
        gameData->save(0);
        stage("save");
    }
    release(backController, "back controller");
    release(audioController, "audio controller");
    release(applicationRef, "application reference");
    release(projectilesTree, "projectiles tree");
    release(enemiesTree, "enemies tree");
    release(fxParticleTree, "effects tree");
    release(spawnTree, "spawn tree");
    release(parallaxTree, "parallax tree");
    currentRoom.reset();
    release(room, "room");
    release(collisionMaskSheet, "collision mask sheet");
    release(playerController, "player controller");
    release(spriteBatch, "sprite batch");
    release(menuSpriteBatch, "menu sprite batch");
    release(nukeSpriteBatch, "nuke sprite batch");
    release(characterSpriteBatch, "character sprite batch");
    release(cutsceneSpriteBatch, "cutscene sprite batch");
    if (scene)
        scene->clear(false);
    release(scene, "scene");
    if (resourceManager)
        resourceManager->releaseAll();
    release(resourceManager, "resource manager");
    release(window, "window");
    release(gameData, "game data");
    release(core, "core");
}

} // namespace vo
