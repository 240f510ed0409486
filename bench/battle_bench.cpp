// The room step and the frame of a busy battle beside those of the empty game room, measured in
// the same run on a real window (run under Xvfb). The battle: a flight launched by the program's
// own submarine, the spawn coordinator at the top spawn row, a crowd of the enemies the game
// makes (jets, boats with their guns, missiles) with their shots, trails and explosions alive,
// and the plane kept at full health. Reported: step and frame times of both rooms, the battle's
// share of the 1/30 s step (target below 0.25 on this machine's software renderer) and its
// ratio to the empty room.
#include <benchmark/benchmark.h>

#include <GL/glew.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "BenchGame.h"
#include "engine/Window.h"
#include "engine/render/Camera.h"
#include "game/app/TestRoom.h"
#include "game/app/Volandros.h"
#include "game/enemies/Boat.h"
#include "game/enemies/Jet.h"
#include "game/enemies/Missile.h"
#include "game/enemies/SpawnCoordinator.h"
#include "game/framework/EnemyKind.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/framework/SpawnSettings.h"
#include "game/hud/BackController.h"
#include "game/player/Player.h"
#include "game/world/UVromer.h"

namespace {

using benchgame::startGame;
using Clock = std::chrono::steady_clock;

constexpr double kStepUs = 1e6 / 30.0;

struct Split {
    Clock::duration step{};
    Clock::duration draw{};
};

// One application frame, its step and its drawing timed apart.
void timedFrame(vo::Volandros& app, Split& split)
{
    const std::shared_ptr<vo::Room>& room = app.getRoom();
    const auto t0 = Clock::now();
    room->update();
    room->afterStep();
    if (app.getBackController())
        app.getBackController()->update();
    const auto t1 = Clock::now();
    vo::window->update(std::weak_ptr<eng::Component>(vo::camera.lock()));
    glFinish();
    const auto t2 = Clock::now();
    split.step += t1 - t0;
    split.draw += t2 - t1;
}

// The top row's kinds that the game makes, a few of each, and missiles homing in on the plane.
void crowd(vo::Room& room, const std::shared_ptr<vo::Player>& plane)
{
    for (int i = 0; i < 10; ++i)
        room.create<vo::Jet>(0.0f, 0.0f)->setTarget(plane);
    for (int i = 0; i < 5; ++i)
        room.create<vo::Boat>(0.0f, 0.0f)->setTarget(plane);
    for (int i = 0; i < 6; ++i) {
        auto missile = room.create<vo::Missile>(0.0f, 0.0f);
        missile->setTarget(plane);
        missile->setPosition(plane->getPosition().x() - 300.0f + 100.0f * static_cast<float>(i), -200.0f);
    }
}

void BM_BusyBattle(benchmark::State& state)
{
    auto app = startGame();
    if (!benchgame::shownWindow() || !app->getRoom()) {
        state.SkipWithError("no window on a display (run under Xvfb)");
        return;
    }
    std::shared_ptr<vo::Room> battle = app->getRoom();
    if (battle->count(vo::ObjectType::Sea) == 0)
        battle->startGame();
    auto sub = std::dynamic_pointer_cast<vo::UVromer>(battle->findFirst(vo::ObjectType::UVromer));
    if (!sub)
        sub = battle->create<vo::UVromer>(0.0f, 0.0f);
    sub->launch();
    auto plane = std::dynamic_pointer_cast<vo::Player>(battle->findFirst(vo::ObjectType::Player));
    auto coordinator = std::dynamic_pointer_cast<vo::SpawnCoordinator>(battle->findFirst(vo::ObjectType::SpawnCoordinator));
    if (!plane || !coordinator) {
        state.SkipWithError("the launch made no plane or coordinator");
        return;
    }
    const float fullHealth = plane->health;
    const std::vector<vo::SpawnRow>& rows = app->getSpawnSettings().spawnlist;
    coordinator->difficulty = rows.empty() ? 1000.0f : rows.back().difficulty + 1.0f;
    crowd(*battle, plane);
    // Shots, trails and explosions under way before the measure.
    const int warmUp = std::getenv("ENG_BENCH_SHORT") ? 5 : 150;
    Split ignored;
    for (int i = 0; i < warmUp; ++i) {
        timedFrame(*app, ignored);
        plane->health = fullHealth;
    }
    auto emptyRoom = std::make_shared<vo::TestRoom>();

    Split busy, empty;
    size_t objects = 0;
    for (auto _ : state) {
        app->setRoom(emptyRoom);
        timedFrame(*app, empty);
        app->setRoom(battle);
        timedFrame(*app, busy);
        plane->health = fullHealth;
        objects += battle->size();
    }
    const double n = static_cast<double>(state.iterations());
    auto us = [n](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count() / n; };
    const double busyTotal = us(busy.step) + us(busy.draw);
    const double emptyTotal = us(empty.step) + us(empty.draw);
    state.counters["battle_step_us"] = us(busy.step);
    state.counters["battle_frame_us"] = us(busy.draw);
    state.counters["empty_step_us"] = us(empty.step);
    state.counters["empty_frame_us"] = us(empty.draw);
    state.counters["share_of_step"] = busyTotal / kStepUs;
    state.counters["ratio"] = emptyTotal > 0.0 ? busyTotal / emptyTotal : 0.0;
    state.counters["objects"] = objects / n;
    state.counters["enemies"] = [&] {
        int e = 0;
        for (int type : vo::enemyTypes())
            e += battle->count(type);
        return static_cast<double>(e);
    }();
    app->setRoom(battle);
    emptyRoom.reset();
    battle.reset();
    app->end();
}
// One run of a fixed length, so the program starts and ends once.
BENCHMARK(BM_BusyBattle)->Unit(benchmark::kMillisecond)->Iterations(benchgame::iterations(300));

} // namespace
