// Start-up and memory of the whole game on the assembled data root, in a real window (run
// under Xvfb with ALSOFT_DRIVERS=null):
// - the time from start to the game room beside the floor of reading and decoding every asset
//   of loading's 121 items once in a plain loop (target: at most 1.5 times the floor), and the
//   loading phase alone (start to the loading room's end, "Loaded 121"), without the start-up
//   sequence's timed logos and dialogs that follow it;
// - the peak resident memory beside that of a bare window with GL and sound, and the game's
//   own share beside the decoded size of the assets it holds (target: own at most 1.5 times
//   the decoded size plus 16 MiB);
// - beside "own", the GL driver's share of it: a bare window that also builds the game's shader
//   programs and holds its images as textures, as loading does (Mesa's compiled programs and
//   texture copies), and "own" less that share;
// - the resident memory over ten minutes of game steps after the first minute (target: flat
//   within 2 MiB).
#include <benchmark/benchmark.h>

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <json/json.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <utility>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/Window.h"
#include "engine/audio/Speaker.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageReaders.h"
#include "engine/render/ProgramKey.h"
#include "engine/render/SamplerResource.h"
#include "engine/render/Shader.h"
#include "engine/scene/Scene.h"
#include "mod/gfx-gles/eng/ShaderGraphicsImpl.h"
#include "engine/resources/ResourceManager.h"
#include "game/framework/AudioController.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/app/TestRoom.h"
#include "game/app/Volandros.h"
#include "game/hud/BackController.h"

#include "tests/support/HeldKeys.h"

#include "BenchGame.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kMiB = 1024.0 * 1024.0;

std::string dataRoot() { return ENG_BUILT_DATA; }

std::string readWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Two numbers a piece of work answers (times, say).
using Answer = std::array<double, 2>;

// Runs the work in a child process of its own, so that its peak resident memory is its own;
// answers that peak and the numbers the work wrote (-1 each when it wrote none).
std::pair<double, Answer> inChild(const std::function<Answer()>& work)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {0.0, Answer{-1.0, -1.0}};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const Answer value = work();
        if (write(channel[1], value.data(), sizeof value) != static_cast<ssize_t>(sizeof value))
            _exit(1);
        _exit(0);
    }
    close(channel[1]);
    Answer value{-1.0, -1.0};
    if (read(channel[0], value.data(), sizeof value) != static_cast<ssize_t>(sizeof value))
        value = Answer{-1.0, -1.0};
    close(channel[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return {static_cast<double>(usage.ru_maxrss) * 1024.0, value};
}

double currentRssBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Every file of loading's items, by kind, in loading's order.
struct Items {
    std::vector<std::string> shaders, images, music, sounds, data;
};

Items loadingItems()
{
    Items items;
    for (const char* f : {"batch", "batch", "batch_menu_hack", "combofont", "cutscene", "font", "font", "pauselines",
                          "post", "post"})
        items.shaders.push_back(std::string("gfx/shaders/") + f + ".shader");
    for (const char* f :
         {"textures/diffuse/characters_texture.png", "textures/diffuse/cutscenes_blended.png", "textures/diffuse/nuke.png",
          "textures/diffuse/sheet1grey.png", "textures/diffuse/sheet2grey.png", "fonts/fntb_0.png", "fonts/fntm_0.png",
          "fonts/fntmb_0.png", "fonts/fnts_0.png", "fonts/fntxl_0.png"})
        items.images.push_back(std::string("gfx/") + f);
    for (int n = 1; n <= 5; ++n)
        for (const char* layer : {"bass", "drums", "lead"})
            items.music.push_back("bgm/volandro_" + std::string(layer) + std::to_string(n) + ".ogg");
    items.music.push_back("bgm/volandro_drums_alarm.ogg");
    for (int id = 1; id <= 52; ++id)
        items.sounds.push_back("sfx/" + vo::AudioController::soundName(id) + ".wav");
    for (const char* f : {"res/enemies.json", "res/fxparticle.json", "res/global.json", "res/parallax.json",
                          "res/player.json", "res/projectiles.json", "res/room.json", "res/spawncoordinator.json",
                          "gfx/sprites.json", "gfx/nukesprites.json", "gfx/menusprites.json", "gfx/cutscenesprites.json",
                          "gfx/charactersprites.json", "gfx/pipelines/cubepipeline.json"})
        items.data.push_back(f);
    return items;
}

// Reads and decodes each asset once; answers the decoded bytes the game holds of them (the
// pixels of the images, the samples of the sounds, the streamed music files, the texts).
double readAndDecodeAll(const Items& items)
{
    double decoded = 0.0;
    for (const std::string& f : items.shaders)
        decoded += static_cast<double>(readWhole(dataRoot() + f).size());
    for (const std::string& f : items.images) {
        const std::string bytes = readWhole(dataRoot() + f);
        if (auto image = eng::decodeImage(bytes, f))
            decoded += static_cast<double>(image->data().size());
    }
    for (const std::string& f : items.music) {
        const std::string bytes = readWhole(dataRoot() + f);
        sf::InputSoundFile stream;
        stream.openFromMemory(bytes.data(), bytes.size());
        decoded += static_cast<double>(bytes.size());
    }
    for (const std::string& f : items.sounds) {
        const std::string bytes = readWhole(dataRoot() + f);
        sf::SoundBuffer buffer;
        if (buffer.loadFromMemory(bytes.data(), bytes.size()))
            decoded += static_cast<double>(buffer.getSampleCount() * sizeof(sf::Int16));
    }
    for (const std::string& f : items.data) {
        const std::string text = readWhole(dataRoot() + f);
        Json::CharReaderBuilder builder;
        Json::Value root;
        std::string errors;
        std::istringstream in(text);
        Json::parseFromStream(builder, in, &root, &errors);
        decoded += static_cast<double>(text.size());
    }
    return decoded;
}

// A window with GL and a sound device, as the game opens them, that draws nothing. With
// `content` it also builds the game's shader programs and holds its images as textures as
// loading leaves them (the pixels let go after upload but for the hit-mask sheet): what the GL
// driver keeps for the game's content.
Answer openWindow(bool content)
{
    auto core = std::make_shared<eng::Core>(eng::Path(dataRoot()));
    auto resources = std::make_shared<eng::ResourceManager>(core, eng::Path(dataRoot()));
    auto window = std::make_shared<eng::Window>(core, resources, eng::Vector2i(600, 400));
    if (content)
        eng::Core::setCompatibilityMode(true);
    window->initGraphics();
    sf::SoundBuffer silence;
    const std::vector<sf::Int16> samples(4410, 0);
    silence.loadFromSamples(samples.data(), samples.size(), 1, 44100);
    sf::Sound sound(silence);
    sound.play();
    std::shared_ptr<eng::Scene> scene;
    std::vector<std::shared_ptr<eng::Shader>> shaders;
    std::vector<std::shared_ptr<eng::Resource>> images;
    if (content) {
        scene = std::make_shared<eng::Scene>(256);
        scene->initialize(core);
        for (const vo::Volandros::WarmUpRow& row : vo::Volandros::warmUpRows()) {
            auto shader = scene->addComponent<eng::Shader>(scene->getRootGroup(), "UNSPECIFIED");
            if (!shader)
                continue;
            shader->loadResource(resources, eng::Path(std::string("gfx/shaders/") + row.file));
            if (shader->getResource())
                shader->graphics().preparePass(eng::ProgramKey(row.vertex, row.fragment, "", ""));
            shaders.push_back(shader);
        }
        for (const std::string& f : loadingItems().images) {
            auto image = resources->getResource(eng::Path(f), static_cast<int>(eng::ResourceType::SamplerResource));
            if (auto sampler = std::dynamic_pointer_cast<eng::SamplerResource>(image);
                sampler && f != "gfx/textures/diffuse/sheet1grey.png")
                sampler->dropImage();
            images.push_back(image);
        }
    }
    window->update(std::weak_ptr<eng::Component>());
    sound.stop();
    images.clear();
    shaders.clear();
    scene.reset();
    window.reset();
    resources.reset();
    core.reset();
    return Answer{0.0, 0.0};
}

Answer bareWindow() { return openWindow(false); }
Answer glContent() { return openWindow(true); }

// The game started up to its game room, the start-up sequence's logos and dialogs included
// (fire tapped); answers the seconds it took and those of the loading phase alone (to the
// loading room's end), or -1 each without a room.
Answer startGame()
{
    auto app = std::make_shared<vo::Volandros>(dataRoot());
    app->setSleeper(nullptr);
    Clock::time_point loaded{};
    app->setStageObserver([&loaded](const std::string& stage) {
        if (stage == "loaded")
            loaded = Clock::now();
    });
    const auto s0 = Clock::now();
    testenv::startTappingFire(*app);
    const auto s1 = Clock::now();
    app->setStageObserver(nullptr);
    const bool ok = benchgame::shownWindow() && std::dynamic_pointer_cast<vo::TestRoom>(app->getRoom()) && loaded > s0;
    app->end();
    if (!ok)
        return Answer{-1.0, -1.0};
    return Answer{std::chrono::duration<double>(s1 - s0).count(), std::chrono::duration<double>(loaded - s0).count()};
}

void BM_StartToGameRoom(benchmark::State& state)
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    const Items items = loadingItems();
    for (auto _ : state) {
        // Each measured in a process of its own, so no peak carries over into another.
        const double barePeak = inChild(bareWindow).first;
        const double glPeak = inChild(glContent).first;
        const auto [gamePeak, times] = inChild(startGame);
        const double start = times[0];
        const double load = times[1];
        if (start < 0.0 || load < 0.0) {
            state.SkipWithError("no game room in a window on a display (run under Xvfb)");
            return;
        }
        // Twice, so the floor's files come from the page cache like the game's.
        readAndDecodeAll(items);
        const auto f0 = Clock::now();
        const double decoded = readAndDecodeAll(items);
        const auto f1 = Clock::now();

        const double floor = std::chrono::duration<double>(f1 - f0).count();
        const double own = gamePeak - barePeak;
        state.counters["start_s"] = start;
        state.counters["floor_s"] = floor;
        state.counters["start_over_floor"] = start / floor;
        state.counters["load_s"] = load;
        state.counters["load_over_floor"] = load / floor;
        state.counters["peak_MiB"] = gamePeak / kMiB;
        state.counters["bare_window_MiB"] = barePeak / kMiB;
        state.counters["own_MiB"] = own / kMiB;
        state.counters["decoded_MiB"] = decoded / kMiB;
        // At most 1 meets the target.
        state.counters["own_over_target"] = own / (1.5 * decoded + 16.0 * kMiB);
        // The driver's copies of the game's programs and textures, and "own" without them
        // (which still holds the driver's draw-time work and render targets).
        const double glShare = glPeak - barePeak;
        state.counters["gl_content_MiB"] = glShare / kMiB;
        state.counters["own_beside_gl_MiB"] = (own - glShare) / kMiB;
        state.counters["own_beside_gl_over_target"] = (own - glShare) / (1.5 * decoded + 16.0 * kMiB);

        auto app = std::make_shared<vo::Volandros>(dataRoot());
        app->setSleeper(nullptr);
        testenv::startTappingFire(*app);
        // Ten minutes of play after the first, stepped as fast as the machine goes: the room
        // and the back controller step, the window renders as the frame does. ENG_BENCH_SHORT
        // (the test command's one short run) steps ten seconds after the first.
        const auto stepOnce = [&] {
            const std::shared_ptr<vo::Room>& room = app->getRoom();
            room->update();
            room->afterStep();
            if (app->getBackController())
                app->getBackController()->update();
            vo::window->update(std::weak_ptr<eng::Component>(vo::camera.lock()));
        };
        const bool shortRun = std::getenv("ENG_BENCH_SHORT") != nullptr;
        const int stepsPerMinute = 30 * 60;
        const int firstSteps = shortRun ? 300 : stepsPerMinute;
        const int measuredSteps = shortRun ? 300 : 10 * stepsPerMinute;
        for (int i = 0; i < firstSteps; ++i)
            stepOnce();
        const double afterWarmUp = currentRssBytes();
        double highest = afterWarmUp;
        for (int i = 0; i < measuredSteps; ++i) {
            stepOnce();
            if (i % 300 == 0)
                highest = std::max(highest, currentRssBytes());
        }
        highest = std::max(highest, currentRssBytes());
        state.counters[shortRun ? "rss_growth_10s_MiB" : "rss_growth_10min_MiB"] = (highest - afterWarmUp) / kMiB;
        app->end();
    }
}
BENCHMARK(BM_StartToGameRoom)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
