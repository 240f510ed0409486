// One frame of the game room with its full scenery (14 clouds, the sea, three space edges and
// 50 far clouds through the sprite batches, the game pipeline and the post pass) beside the
// same frame of the same room emptied, measured in the same run on a real window (run under
// Xvfb). Reported: both frame times, their ratio, and the sprites the full frame drew.
#include <benchmark/benchmark.h>

#include <GL/glew.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Window.h"
#include "engine/render/Camera.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/framework/SpriteBatch.h"
#include "game/app/TestRoom.h"
#include "game/app/Volandros.h"
#include "game/hud/BackController.h"
#include "BenchGame.h"

namespace {

using benchgame::frame;
using benchgame::startGame;

void BM_GameRoomFrame(benchmark::State& state)
{
    auto app = startGame();
    if (!benchgame::shownWindow() || !app->getRoom()) {
        state.SkipWithError("no window on a display (run under Xvfb)");
        return;
    }
    // The game room with a fresh flight, and an empty game room on the same scene.
    std::shared_ptr<vo::Room> fullRoom = app->getRoom();
    fullRoom->destroyAll();
    fullRoom->beginClear();
    fullRoom->update();
    // The first visit's room starts the flight itself once the opening cutscene is gone.
    if (fullRoom->count(7) == 0)
        fullRoom->startGame();
    // The view over the sea, with the sky, the near and the far clouds in sight.
    fullRoom->setViewOrigin(eng::Vector2f(-300.0f, -300.0f));
    auto emptyRoom = std::make_shared<vo::TestRoom>();
    for (int i = 0; i < 5; ++i)
        frame(*app);

    using Clock = std::chrono::steady_clock;
    Clock::duration full{}, empty{};
    size_t sprites = 0;
    for (auto _ : state) {
        // The space band's records, placed after the full room's last step, belong to its next
        // frame: they wait outside while the empty room runs.
        const std::vector<vo::SpriteRecord> pending = vo::spriteBatch->getRecords();
        vo::spriteBatch->clear();
        app->setRoom(emptyRoom);
        const auto t0 = Clock::now();
        frame(*app);
        const auto t1 = Clock::now();
        app->setRoom(fullRoom);
        vo::spriteBatch->clear();
        for (const vo::SpriteRecord& record : pending)
            vo::spriteBatch->add(record);
        const auto t1b = Clock::now();
        frame(*app);
        const auto t2 = Clock::now();
        if (vo::spriteBatch && vo::spriteBatch->getMesh())
            sprites = vo::spriteBatch->getMesh()->vertexCount() / 4;
        empty += t1 - t0;
        full += t2 - t1b;
    }
    const double n = static_cast<double>(state.iterations());
    const double fullUs = std::chrono::duration<double, std::micro>(full).count() / n;
    const double emptyUs = std::chrono::duration<double, std::micro>(empty).count() / n;
    state.counters["full_us"] = fullUs;
    state.counters["empty_us"] = emptyUs;
    state.counters["ratio"] = emptyUs > 0.0 ? fullUs / emptyUs : 0.0;
    state.counters["objects"] = static_cast<double>(fullRoom->size());
    state.counters["sprites"] = static_cast<double>(sprites);
    // The run is over: shut the program down in its own order.
    app->setRoom(fullRoom);
    emptyRoom.reset();
    fullRoom.reset();
    app->end();
}
// One run of a fixed length, so the program starts and ends once.
BENCHMARK(BM_GameRoomFrame)->Unit(benchmark::kMillisecond)->Iterations(benchgame::iterations(600));

} // namespace
