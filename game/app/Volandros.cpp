/*
 * Runs the whole program: start builds the core, resource manager, window, generator and input,
 * then loadContent shows the loading room and fetches every file, running one frame per item.
 * After the splash sequence the loading room is released and start enters the game room into the
 * same scene. Each frame, update runs as many fixed steps as the elapsed time owes, carrying the
 * remainder, draws the window every drawInterval stepped frames, and sleeps once sleepEnabled is
 * set. end saves first, then releases everything in order, reporting each stage. The enemy getters
 * read single values out of the enemies file.
 */
#include "game/app/Volandros.h"

#include <cmath>
#include <ctime>
#include <iterator>

#include <json/json.h>

#include "engine/Core.h"
#include "engine/Log.h"
#include "engine/Path.h"
#include "engine/Random.h"
#include "engine/Thread.h"
#include "engine/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Model.h"
#include "engine/render/ProgramKey.h"
#include "engine/render/Renderer.h"
#include "engine/render/SamplerResource.h"
#include "engine/render/Shader.h"
#include "engine/scene/Group.h"
#include "engine/resources/Resource.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "game/framework/Achievements.h"
#include "game/framework/AudioController.h"
#include "game/framework/CheckingFileLoader.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/JsonPropertyTree.h"
#include "game/framework/PlayerController.h"
#include "game/framework/Room.h"
#include "game/framework/ScopedClock.h"
#include "game/framework/SpriteBatch.h"
#include "game/framework/SpriteSheet.h"
#include "game/app/StartRoom.h"
#include "game/framework/Statistics.h"
#include "game/app/TestRoom.h"
#include "game/hud/BackController.h"
#include "game/hud/LoadingScreen.h"
#include "game/hud/TextBuilder.h"
#include "game/screens/SplashScreen.h"
#include "mod/gfx-gles/eng/RenderPipelineRun.h"
#include "mod/gfx-gles/eng/ShaderGraphicsImpl.h"

namespace vo {

namespace {

constexpr int kSamplerResource = 5;
constexpr int kSpeakerResource = 10;
constexpr int kPipelineResource = 23;
// JSON files are fetched under the same type id that the loading room registers its
// JsonPropertyTree creator with.
constexpr int kJsonResource = kJsonPropertyTreeType;
// The one image whose pixels are read back after upload (the pixel-exact collision masks).
constexpr const char* kCollisionMaskImage = "gfx/textures/diffuse/sheet1grey.png";

// root[section][key] of the active enemies file through `convert`; see getEnemyFloat.
template <class T, class Convert>
void readEnemyValue(T& out, const std::string& section, const std::string& key, Convert convert)
{
    // With no application or no enemies file the output is reset to its type's default (0 for
    // float and int).
    const std::shared_ptr<JsonPropertyTreeResource> tree =
        applicationRef ? applicationRef->getEnemiesTree() : nullptr;
    if (!tree) {
        out = T{};
        return;
    }
    const Json::Value& root = tree->getRoot();
    // A value that cannot convert throws Json::Exception; it is logged, and out keeps whatever it
    // held before.
    try {
        // A missing section or a root that is no object reads as null.
        const Json::Value& sectionValue = root.isObject() ? root[section] : Json::Value::nullSingleton();
        // A missing key also reads as null, which jsoncpp's asFloat and asInt turn into 0.
        const Json::Value& value = sectionValue.isObject() ? sectionValue[key] : Json::Value::nullSingleton();
        out = convert(value);
    } catch (const Json::Exception& error) {
        eng::defaultLog << eng::LogLevel::Error << "Bad value " << section << "." << key << " in "
                        << tree->getPath().toString() << ": " << error.what() << eng::LogEnd;
    }
}

} // namespace

// update calls sleep only while sleepEnabled is set.
Volandros::Volandros(std::string root) : dataRoot(std::move(root)), sleep(&eng::Thread::sleep)
{
    // Every palette gets kPaletteSize black entries, so indexing into it is valid before
    // loadPalettes fills it.
    for (Palette& palette : palettes)
        palette.resize(kPaletteSize, eng::Vector4f::Zero());
}

Volandros::~Volandros()
{
    // Clears the globals only while they still point at this object.
    if (application == this)
        application = nullptr;
    if (gameContent == this)
        gameContent = nullptr;
}

void Volandros::start()
{
    // The globals are set first so that rooms and getters running during start-up can find the
    // application; shared_from_this needs this object to be owned by a shared_ptr.
    application = this;
    gameContent = this;
    applicationRef = std::static_pointer_cast<Volandros>(shared_from_this());
    stage("application");

    core = std::make_shared<eng::Core>(eng::Path(dataRoot));
    stage("core");
    // Verbose console output only while the core and resource manager start; afterwards warnings
    // go to the console and info to the file.
    eng::Log::setConsoleThreshold(static_cast<int>(eng::LogLevel::Verbose));
    eng::defaultLog << "void Volandros::start()" << eng::LogEnd;
    eng::Core::setCompatibilityMode(true);

    resourceManager = std::make_shared<eng::ResourceManager>(core, eng::Path(dataRoot));
    resourceManager->addFileLoader(std::make_shared<CheckingFileLoader>(dataRoot), "");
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

    // Seeded with the wall-clock seconds, cast through uint32_t so that large values wrap into
    // int32_t.
    random = std::make_shared<eng::Random>(static_cast<int32_t>(static_cast<uint32_t>(std::time(nullptr))));
    stage("random");
    textBuilder = std::make_shared<ext::TextBuilder>();
    // Restarted together with carried, so the first update measures time from here.
    frameTimer.restart();
    carried = 0.0;

    playerController = std::make_shared<PlayerController>();
    playerController->connect(window);
    stage("player controller");

    loadContent();
    stage("content");
    // Only a recorded failure (an atlas without sprites) stops start here.
    if (!failure.empty())
        return;

    // Kept in the cache for the game room.
    for (const char* path : {"res/player.json", "res/room.json", "gfx/sprites.json"})
        resourceManager->getResource(eng::Path(path), kJsonResource);
    // Fetched again by handle, so its pixels stay readable; fetchItem never dropped them.
    collisionMaskSheet = resourceManager->getResource(eng::Path(kCollisionMaskImage), kSamplerResource);
    stage("collision mask sheet");
    playerDataTree = loadJsonTree(resourceManager, "res/player.json");
    fxParticleTree = loadJsonTree(resourceManager, "res/fxparticle.json");
    projectilesTree = loadJsonTree(resourceManager, "res/projectiles.json");
    parallaxTree = loadJsonTree(resourceManager, "res/parallax.json");
    readFxDefinitions(fxParticleTree, particleDefinitions, explosionDefinitions);
    readParallaxSettings();
    // Both play modes' files are read once here (the special mode's first); the normal files
    // stay active.
    loadSfmtGameData();
    loadGameData();
    stage("game data trees");

    // The game room is entered into the scene the loading room made, which stays alive through the
    // scene global.
    room = std::make_shared<TestRoom>();
    currentRoom = room;
    room->enter();
    stage("game room");
    eng::defaultLog << "void Volandros::start() exit" << eng::LogEnd;
}

bool Volandros::loadingFrame()
{
    // One update per call; the answer is whether loading may go on.
    update();
    return !isDone();
}

void Volandros::fail(const std::string& message)
{
    eng::defaultLog << eng::LogLevel::Error << message << eng::LogEnd;
    // Only the first failure message is kept; later ones are just logged.
    if (failure.empty())
        failure = message;
    done = true;
}

bool Volandros::fetchItem(const std::string& path, int type)
{
    // A file the manager cannot find or read is logged there, once; loading goes on.
    std::shared_ptr<eng::Resource> resource = resourceManager->getResource(eng::Path(path), type);
    // Every image except the collision mask drops its pixels once uploaded.
    if (type == kSamplerResource && path != kCollisionMaskImage)
        if (auto image = std::dynamic_pointer_cast<eng::SamplerResource>(resource))
            image->dropImage(); // nothing reads these pixels back: the texture is all we keep
    // Let go before the frame, so nothing here keeps the resource besides the manager's cache.
    resource.reset();
    return loadingFrame();
}

const std::vector<Volandros::WarmUpRow>& Volandros::warmUpRows()
{
    // Built once on first use; each sea band's define becomes its own define set.
    static const std::vector<WarmUpRow> rows = [] {
        const std::vector<std::string> plain = {std::string()};
        // Batch shaders are compiled both plain and under the upright define.
        const std::vector<std::string> batch = {std::string(), eng::joinDefines({SpriteBatch::kUprightDefine})};
        std::vector<std::string> seaBands;
        for (const StartRoom::SeaBand& band : StartRoom::seaBands())
            seaBands.push_back(eng::joinDefines({band.define}));
        // Each row is a shader file, its vertex and fragment entries, and the define sets to
        // build; the water row builds one program per sea band.
        return std::vector<WarmUpRow>{
            {"batch.shader", "vertex", "fragment", batch},
            {"batch.shader", "vertex-reflect", "fragment-reflect", batch},
            {"batch_menu_hack.shader", "vertex", "fragment", batch},
            {"combofont.shader", "vertex-flip", "fragment", plain},
            {"cutscene.shader", "vertex", "fragment", batch},
            {"font.shader", "vertex", "fragment", plain},
            {"font.shader", "vertex-flip", "fragment", plain},
            {"pauselines.shader", "vertex-flip", "fragment", plain},
            {"post.shader", "vertex", "fragment", plain},
            {"post.shader", "vertex-water", "fragment-water", seaBands},
        };
    }();
    return rows;
}

bool Volandros::warmUpShaders()
{
    for (const WarmUpRow& row : warmUpRows()) {
        std::shared_ptr<eng::Shader> shader;
        std::shared_ptr<eng::Model> model;
        std::shared_ptr<eng::Renderer> renderer;
        if (scene) {
            // Made with an empty group, so they hang under no group until detached below.
            shader = scene->addComponent<eng::Shader>(std::weak_ptr<eng::Group>(), "UNSPECIFIED");
            model = scene->addComponent<eng::Model>(std::weak_ptr<eng::Group>(), "UNSPECIFIED");
            renderer = scene->addComponent<eng::Renderer>(std::weak_ptr<eng::Group>(), "Shader compiler");
        }
        if (shader) {
            shader->loadResource(resourceManager, eng::Path(std::string("gfx/shaders/") + row.file));
            // Builds the program into the scene's cache now, so that the first frame that
            // draws with it does not stall.
            if (shader->getResource()) {
                // One program per define set: the water row gives six, one per band.
                for (const std::string& defines : row.defineSets)
                    shader->graphics().preparePass(eng::ProgramKey(row.vertex, row.fragment, "", defines));
            }
        }
        // The pass is named after the entries, as "vertex fragment".
        if (renderer)
            renderer->addPass(eng::Hash(std::string(row.vertex) + " " + row.fragment));
        // The frame runs while the components exist; they are detached whether or not loading goes
        // on, and only then does the loop stop.
        const bool more = loadingFrame();
        for (const std::shared_ptr<eng::Component>& component :
             {std::shared_ptr<eng::Component>(shader), std::shared_ptr<eng::Component>(model),
              std::shared_ptr<eng::Component>(renderer)})
            if (component)
                component->detachFromParent();
        if (!more)
            return false;
    }
    return true;
}

bool Volandros::loadImages()
{
    for (const char* path : {"gfx/textures/diffuse/characters_texture.png", "gfx/textures/diffuse/cutscenes_blended.png",
                             "gfx/textures/diffuse/nuke.png", kCollisionMaskImage, "gfx/textures/diffuse/sheet2grey.png",
                             "gfx/fonts/fntb_0.png", "gfx/fonts/fntm_0.png", "gfx/fonts/fntmb_0.png",
                             "gfx/fonts/fnts_0.png", "gfx/fonts/fntxl_0.png", "gfx/fonts/fntxl_0.png"})
        if (!fetchItem(path, kSamplerResource))
            return false;
    return true;
}

bool Volandros::loadMusic()
{
    // Five sets of three layers, e.g. "bgm/volandro_bass1.ogg", fifteen files, plus the alarm
    // drums.
    for (int n = 1; n <= 5; ++n)
        for (const char* layer : {"bass", "drums", "lead"})
            if (!fetchItem("bgm/volandro_" + std::string(layer) + std::to_string(n) + ".ogg", kSpeakerResource))
                return false;
    return fetchItem("bgm/volandro_drums_alarm.ogg", kSpeakerResource);
}

bool Volandros::loadSounds()
{
    // Sound ids 1 to 52, named by the audio controller.
    for (int id = 1; id <= 52; ++id)
        if (!fetchItem("sfx/" + AudioController::soundName(id) + ".wav", kSpeakerResource))
            return false;
    return true;
}

bool Volandros::loadDataFiles()
{
    for (const char* path : {"res/enemies.json", "res/fxparticle.json", "res/global.json", "res/parallax.json",
                             "res/player.json", "res/projectiles.json", "res/room.json", "res/spawncoordinator.json",
                             "gfx/sprites.json", "gfx/nukesprites.json", "gfx/menusprites.json",
                             "gfx/cutscenesprites.json", "gfx/charactersprites.json"})
        if (!fetchItem(path, kJsonResource))
            return false;
    return true;
}

namespace {

// Ties a sprite definition file to the global sheet and batch it fills, the batch's reserve and
// the atlas size in pixels.
struct SharedAtlas {
    const char* path;
    std::shared_ptr<SpriteSheet>* sheet;
    std::shared_ptr<SpriteBatch>* batch;
    unsigned reserve;
    int width, height;
    // 1 for sheets laid over the world (presenters), which the water never covers.
    float overlay;
};

// The four atlases shared by the game room; the menu atlas is built by the loading room.
const SharedAtlas kSharedAtlases[] = {
    {"gfx/sprites.json", &spriteSheet, &spriteBatch, 5120, 2048, 1024, 0.0f},
    {"gfx/nukesprites.json", &nukeSpriteSheet, &nukeSpriteBatch, 1024, 2048, 1024, 0.0f},
    {"gfx/cutscenesprites.json", &cutsceneSpriteSheet, &cutsceneSpriteBatch, 256, 2048, 2048, 1.0f},
    {"gfx/charactersprites.json", &characterSpriteSheet, &characterSpriteBatch, 128, 2048, 2048, 1.0f},
};

} // namespace

bool Volandros::loadAtlases()
{
    for (const SharedAtlas& atlas : kSharedAtlases) {
        // A tree component under the scene's root group; with no scene there is no tree, the sheet
        // stays empty and loading fails below.
        std::shared_ptr<JsonPropertyTree> tree =
            scene ? scene->addComponent<JsonPropertyTree>(scene->getRootGroup(), "UNSPECIFIED") : nullptr;
        if (tree)
            tree->loadResource(resourceManager, eng::Path(atlas.path));
        auto sheet = std::make_shared<SpriteSheet>();
        sheet->setAtlasSize(atlas.width, atlas.height);
        if (tree)
            sheet->load(tree);
        // Without its sprites nothing of the game can be drawn: stop here and say why.
        if (sheet->getDefinitions().empty()) {
            fail(std::string("The sprite atlas ") + atlas.path + " under " + dataRoot +
                 " is missing or has no sprites; the game cannot start without it.");
            return false;
        }
        *atlas.sheet = std::move(sheet);
        // A frame after each atlas, so the loading screen keeps drawing.
        if (!loadingFrame())
            return false;
    }
    return true;
}

bool Volandros::makeSpriteBatches()
{
    // Three passes over all four atlases (create, size, build meshes), with a frame between items
    // so no single frame does all the work.
    for (const SharedAtlas& atlas : kSharedAtlases) {
        *atlas.batch = std::make_shared<SpriteBatch>(*atlas.sheet, atlas.reserve);
        (*atlas.batch)->sheetSize =
            eng::Vector4f(static_cast<float>(atlas.width), static_cast<float>(atlas.height), 0.0f, atlas.overlay);
        if (!loadingFrame())
            return false;
    }
    for (const SharedAtlas& atlas : kSharedAtlases) {
        (*atlas.batch)->setCapacity();
        if (!loadingFrame())
            return false;
    }
    for (size_t i = 0; i < std::size(kSharedAtlases); ++i) {
        (*kSharedAtlases[i].batch)->buildMesh(scene);
        // No frame after the last mesh; the "game data" phase runs the next one.
        if (i + 1 < std::size(kSharedAtlases) && !loadingFrame())
            return false;
    }
    return true;
}

void Volandros::loadContent()
{
    // Nothing is loaded once the program is done.
    if (isDone())
        return;
    eng::defaultLog << eng::LogLevel::Info << "init loading screen" << eng::LogEnd;
    // The loading room makes the scene and becomes current, so its loading screen draws during
    // every loading frame.
    room = std::make_shared<StartRoom>();
    currentRoom = room;
    room->enter();
    Achievements::instance()->init();
    stage("loading room");

    // Each phase below runs one frame per item and stops at the first frame after which the
    // program is done (its window closed): nothing after that frame is loaded.
    const auto phase = [this](const char* line, const char* name, auto&& run) {
        if (line)
            eng::defaultLog << eng::LogLevel::Info << line << eng::LogEnd;
        if (!run())
            return false;
        stage(name);
        return true;
    };
    // Short-circuits: the first phase that answers false ends loadContent with nothing after it
    // loaded.
    if (!phase("init loading screen 2", "first frame", [this] { return loadingFrame(); }) ||
        !phase("Compiling shaders...", "shaders", [this] { return warmUpShaders(); }) ||
        !phase("loading images...", "images", [this] { return loadImages(); }) ||
        !phase("Loading music...", "music", [this] { return loadMusic(); }) ||
        !phase("Loading sfx...", "sounds", [this] { return loadSounds(); }) ||
        !phase("Loading additional data...", "data files", [this] { return loadDataFiles(); }) ||
        !phase(nullptr, "atlases", [this] { return loadAtlases(); }) ||
        !phase(nullptr, "pipeline",
               [this] { return fetchItem("gfx/pipelines/cubepipeline.json", kPipelineResource); }))
        return;
    eng::defaultLog << eng::LogLevel::Info << "Loading game." << eng::LogEnd;
    // One frame before the batches are made, then the batch passes themselves.
    if (!phase("Allocating sprite batches.", "batches", [this] { return loadingFrame() && makeSpriteBatches(); }))
        return;
    // The record stays as made until the splash sequence's save check loads or creates it.
    gameData = std::make_shared<GameData>(resourceManager);
    audioController = std::make_shared<AudioController>();
    audioController->init();
    if (!phase(nullptr, "game data", [this] { return loadingFrame(); }))
        return;

    // Counts every frame since start-up, loading frames included.
    eng::defaultLog << "Loaded " << frameCount << eng::LogEnd;
    stage("loaded");
    // The loading screen goes first; the following frame is the first without it.
    if (std::shared_ptr<LoadingScreen> screen = loadingScreenRef.lock())
        screen->destroy();
    if (!loadingFrame())
        return;

    // Logos, the platform connection and the save check with its dialogs, each answered by the
    // player (or the window closed). Loading ran its items
    // one frame after another; from here on steps come by the clock, so frames sleep until the
    // next step is due instead of spinning while a logo shows or a dialog waits for the player.
    sleepEnabled = true;
    std::shared_ptr<SplashScreen> splash = room->create<SplashScreen>(0.0f, 0.0f);
    // A closed window returns with the loading room still current.
    while (!splash->isDone)
        if (!loadingFrame())
            return;
    splash.reset();
    stage("splash");

    // Releasing the loading room runs its destructor once the last reference goes: its pipeline,
    // camera group and JSON trees leave the scene, which the scene global keeps for the game room.
    room.reset();
    currentRoom.reset();
    // The sprites of the last dialog stay in the menu batch after the loading room's last
    // step; the game room's first frame must not draw them again.
    if (menuSpriteBatch)
        menuSpriteBatch->clear();
    eng::defaultLog << "end init loading screen" << eng::LogEnd;
}

void Volandros::getEnemyFloat(float& out, const std::string& section, const std::string& key) const
{
    readEnemyValue(out, section, key, [](const Json::Value& v) { return v.asFloat(); });
}

void Volandros::getEnemyInt(int& out, const std::string& section, const std::string& key) const
{
    readEnemyValue(out, section, key, [](const Json::Value& v) { return v.asInt(); });
}

std::string Volandros::getEnemyString(const std::string& section, const std::string& key) const
{
    // An empty string when there is no application or no enemies file.
    if (!applicationRef || !applicationRef->enemiesTree)
        return std::string();
    const EnemyValueReader reader(applicationRef->enemiesTree->getRoot(), applicationRef->enemiesTree->getPath().toString());
    return reader.text(section, key);
}

void Volandros::setRoom(std::shared_ptr<Room> newRoom)
{
    // The old room is torn down while no room is current.
    currentRoom.reset();
    room = std::move(newRoom);
    currentRoom = room;
}

void Volandros::createBackController()
{
    // Cleared before the new one is made, so an old controller held only here is gone before the
    // new one initialises.
    backController.reset();
    backController = std::make_shared<BackController>();
    backController->init();
}

void Volandros::step()
{
    Achievements::instance()->runCallbacks();
    ScopedClock clock(kSlowStep);
    if (statistics)
        statistics->tickPlayTime();
    if (room) {
        // While paused or during hit stop the room is not updated, but afterStep still runs each
        // step; hitStopFrames = 3 freezes the next three steps.
        if (!paused && hitStopFrames <= 0)
            room->update();
        room->afterStep();
    }
    if (hitStopFrames > 0)
        --hitStopFrames;
    if (backController)
        backController->update();
    if (playerController) {
        // Input is closed out once per fixed step, after the room has read it.
        playerController->endFrame();
        playerController->endStep();
    }
}

void Volandros::update()
{
    ++frameCount;
    // Owed time is the carried remainder plus the time since the last restart, capped so that a
    // long stall runs at most kMaxFrame / kStep steps.
    frameTime = carried + frameTimer.elapsed();
    if (frameTime > kMaxFrame)
        frameTime = kMaxFrame;

    bool stepped = false;
    // The timer restarts only when a step is taken; otherwise it keeps counting from the last
    // restart while carried still holds that restart's remainder. With carried 0 and 2.5 steps
    // elapsed, two steps run and half a step is carried.
    if (frameTime >= kStep) {
        frameTimer.restart();
        while (frameTime >= kStep) {
            frameTime -= kStep;
            step();
            stepped = true;
        }
        // What is left counts toward the next step, so that steps keep their average rate.
        carried = frameTime;
    }
    if (stepped) {
        // The window draws once every drawInterval stepped frames: with 2, every second one.
        if (window && ++framesSinceDraw >= drawInterval) {
            framesSinceDraw = 0;
            window->update(std::weak_ptr<eng::Component>(camera.lock()));
        }
        if (audioController)
            audioController->update();
    }
    if (sleepEnabled && sleep) {
        // Until the next step is due, in whole milliseconds rounded up: waking late is made
        // up by the time carried over, waking early would only spin.
        const double due = kStep - (carried + frameTimer.elapsed());
        // A due time of 0.0123 s becomes (13 + 0.5) / 1000 = 0.0135 s.
        if (due > 0.0)
            sleep(static_cast<float>((std::ceil(due * 1000.0) + 0.5) / 1000.0));
    }
    // A missing or closed window ends the program.
    if (!window || !window->isOpen())
        done = true;
}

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
    // The save runs first, while the data it reads is still alive.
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
    // No room is current while the room is released, as in setRoom.
    currentRoom.reset();
    release(room, "room");
    release(collisionMaskSheet, "collision mask sheet");
    release(playerController, "player controller");
    release(spriteBatch, "sprite batch");
    release(menuSpriteBatch, "menu sprite batch");
    release(nukeSpriteBatch, "nuke sprite batch");
    release(characterSpriteBatch, "character sprite batch");
    release(cutsceneSpriteBatch, "cutscene sprite batch");
    // The scene drops its components before its last reference goes.
    if (scene)
        scene->clear(false);
    release(scene, "scene");
    // Resources are released before the manager, the window after them, and the core last.
    if (resourceManager)
        resourceManager->releaseAll();
    release(resourceManager, "resource manager");
    release(window, "window");
    release(gameData, "game data");
    release(core, "core");
}

} // namespace vo
