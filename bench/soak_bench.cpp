// The game as the soak test plays it, on one core: the whole program on a real window (run
// under Xvfb), seeded, on a stepping clock with held keys, the plane launched by the submarine
// and kept at full health at the last spawn row while the script fires and turns, frames of
// two steps as the program runs them on frames of 1/15 s (two steps, one drawing). Measured in
// the same run beside the floor of the same frames over the empty game room. Reported: steps
// per second of the soak, a step's share of the 1/30 s step (drawing included), the ratio to
// the empty room, and the objects and enemies alive.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <sched.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "engine/Random.h"
#include "engine/Window.h"
#include "game/app/TestRoom.h"
#include "game/app/Volandros.h"
#include "game/enemies/SpawnCoordinator.h"
#include "game/framework/EnemyKind.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/framework/SpawnSettings.h"
#include "game/hud/BackController.h"
#include "game/player/Player.h"
#include "game/world/BGParallax.h"
#include "tests/game/play/FlightScript.h"
#include "tests/support/HeldKeys.h"
#include "tests/support/SteppingClock.h"

#include "BenchGame.h"

namespace {

using Clock = std::chrono::steady_clock;
using testenv::SteppingClock;
namespace T = vo::ObjectType;

constexpr double kStepUs = 1e6 / 30.0;
// A frame past 1/15 s: the program runs two steps and draws once.
constexpr uint64_t kTwoStepFrameUs = 70000;

void frame(vo::Volandros& app, uint64_t us)
{
    SteppingClock::us += us;
    app.update();
}

void BM_Soak(benchmark::State& state)
{
    // One core, the one this thread is on, for the program and its driver's threads alike.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);

    setenv("ALSOFT_DRIVERS", "null", 0);
    SteppingClock::install();
    auto held = std::make_shared<testenv::HeldKeys>();
    eng::setInputState(held);
    auto app = std::make_shared<vo::Volandros>(ENG_BUILT_DATA);
    app->setSleeper([](float) {});
    app->setStageObserver([](const std::string& stage) {
        if (stage == "random") {
            vo::random = std::make_shared<eng::Random>(35);
            vo::BGParallax::seedTraffic(35);
        }
    });
    // Fire tapped through start-up, so that its dialogs are answered as a player would.
    SteppingClock::perRead = 5000;
    held->tapFire = true;
    app->start();
    held->tapFire = false;
    SteppingClock::perRead = 0;
    const auto finish = [&] {
        app->end();
        app.reset();
        eng::setInputState(nullptr);
        SteppingClock::release();
    };
    if (!benchgame::shownWindow() || !app->getRoom()) {
        state.SkipWithError("no window on a display (run under Xvfb)");
        finish();
        return;
    }
    std::shared_ptr<vo::Room> battle = app->getRoom();
    if (vo::gameData)
        vo::gameData->playTutorial() = 0;
    // Past the opening to the title, then Up until the plane is out.
    for (int frames = 0; frames < 3000 && !(battle->count(T::UVromer) && !battle->count(T::Cutscenes) &&
                                            app->getBackController() && app->getBackController()->arePromptsShown());
         ++frames)
        frame(*app, 33334);
    held->keys = {SDLK_UP};
    for (int frames = 0; frames < 400 && battle->count(T::Player) == 0; ++frames)
        frame(*app, 33334);
    auto plane = std::dynamic_pointer_cast<vo::Player>(battle->findFirst(T::Player));
    auto coordinator = std::dynamic_pointer_cast<vo::SpawnCoordinator>(battle->findFirst(T::SpawnCoordinator));
    if (!plane || !coordinator) {
        state.SkipWithError("the launch made no plane or coordinator");
        finish();
        return;
    }
    const float whole = plane->health;
    const std::vector<vo::SpawnRow>& rows = app->getSpawnSettings().spawnlist;
    coordinator->difficulty = (rows.empty() ? 900.0f : rows.back().difficulty) + 1.0f;

    long step = 0;
    const auto soakFrame = [&] {
        held->keys = testenv::flightScriptKeys(step);
        frame(*app, kTwoStepFrameUs);
        step += 2;
        plane->health = whole;
    };
    // The crowd of the last row gathered before the measure.
    const long warmUp = std::getenv("ENG_BENCH_SHORT") ? 20 : 3000;
    while (step < warmUp)
        soakFrame();

    auto emptyRoom = std::make_shared<vo::TestRoom>();
    Clock::duration busy{}, empty{};
    double objects = 0.0, enemies = 0.0;
    for (auto _ : state) {
        app->setRoom(emptyRoom);
        const auto t0 = Clock::now();
        frame(*app, kTwoStepFrameUs);
        const auto t1 = Clock::now();
        app->setRoom(battle);
        soakFrame();
        const auto t2 = Clock::now();
        empty += t1 - t0;
        busy += t2 - t1;
        objects += static_cast<double>(battle->size());
        for (int type : vo::enemyTypes())
            enemies += battle->count(type);
    }
    const double n = static_cast<double>(state.iterations());
    const double busyStepUs = std::chrono::duration<double, std::micro>(busy).count() / n / 2.0;
    const double emptyStepUs = std::chrono::duration<double, std::micro>(empty).count() / n / 2.0;
    state.counters["steps_per_second"] = busyStepUs > 0.0 ? 1e6 / busyStepUs : 0.0;
    state.counters["step_us"] = busyStepUs;
    state.counters["share_of_step"] = busyStepUs / kStepUs;
    state.counters["empty_step_us"] = emptyStepUs;
    state.counters["ratio"] = emptyStepUs > 0.0 ? busyStepUs / emptyStepUs : 0.0;
    state.counters["objects"] = objects / n;
    state.counters["enemies"] = enemies / n;
    state.counters["plane_lost"] = plane->destroyed ? 1.0 : 0.0;

    app->setRoom(battle);
    emptyRoom.reset();
    battle.reset();
    plane.reset();
    coordinator.reset();
    finish();
}
// Frames of two steps each, one program start; one frame under ENG_BENCH_SHORT.
int64_t frameCount()
{
    return std::getenv("ENG_BENCH_SHORT") ? 1 : 1500;
}
BENCHMARK(BM_Soak)->Unit(benchmark::kMillisecond)->Iterations(frameCount());

} // namespace
