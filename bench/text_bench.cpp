// Texts on screen: a game room frame with 100 separate text objects (each its own model,
// renderer and draw, as the statistics page, the results and the credits show them) beside a
// frame of the same glyphs in one mesh and one draw (a single text of 100 lines), and beside
// the empty room, all measured in the same run on a real window (run under Xvfb). Reported:
// the three frame times, what the 100 texts cost over the empty frame (text_cost_ms, to be at
// most 5 ms here) and their ratio to the one-draw floor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/hud/Text.h"
#include "BenchGame.h"

namespace {

constexpr int kTexts = 100;

using benchgame::frame;
using benchgame::startGame;

std::string line(int i) { return "LINE " + std::to_string(100 + i) + " SCORE 0012345"; }

std::shared_ptr<vo::Text> makeText(vo::Room& room, float x, float y, const std::string& text)
{
    auto made = room.create<vo::Text>(x, y);
    made->setFont("gfx/shaders/font.shader", "gfx/fonts/fnts.fnt", "gfx/fonts/fnts_0.png", eng::Hash("text"));
    made->setText(text);
    return made;
}

void setActive(const std::vector<std::shared_ptr<vo::Text>>& texts, bool visible)
{
    for (const auto& text : texts)
        text->setVisible(visible);
}

void BM_HundredTexts(benchmark::State& state)
{
    auto app = startGame();
    if (!benchgame::shownWindow() || !app->getRoom()) {
        state.SkipWithError("no window on a display (run under Xvfb)");
        return;
    }
    std::shared_ptr<vo::Room> room = app->getRoom();
    room->destroyAll();
    room->beginClear();
    room->update();
    room->setViewOrigin(eng::Vector2f(0.0f, -400.0f));

    std::vector<std::shared_ptr<vo::Text>> separate;
    std::string joined;
    for (int i = 0; i < kTexts; ++i) {
        separate.push_back(makeText(*room, 4.0f + 150.0f * (i % 4), -396.0f + 15.0f * (i / 4), line(i)));
        joined += line(i) + (i + 1 < kTexts ? "\n" : "");
    }
    std::vector<std::shared_ptr<vo::Text>> single{makeText(*room, 4.0f, -396.0f, joined)};
    for (int i = 0; i < 3; ++i)
        frame(*app);

    using Clock = std::chrono::steady_clock;
    Clock::duration many{}, one{}, none{};
    auto timed = [&app](Clock::duration& total) {
        const auto t0 = Clock::now();
        frame(*app);
        total += Clock::now() - t0;
    };
    for (auto _ : state) {
        setActive(single, false);
        setActive(separate, true);
        timed(many);
        setActive(separate, false);
        setActive(single, true);
        timed(one);
        setActive(single, false);
        timed(none);
    }
    const double n = static_cast<double>(state.iterations());
    auto ms = [n](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count() / n; };
    state.counters["texts_ms"] = ms(many);
    state.counters["one_mesh_ms"] = ms(one);
    state.counters["empty_ms"] = ms(none);
    state.counters["text_cost_ms"] = ms(many) - ms(none);
    state.counters["ratio_to_one_mesh"] = ms(one) > ms(none) ? (ms(many) - ms(none)) / (ms(one) - ms(none)) : 0.0;
    separate.clear();
    single.clear();
    room.reset();
    app->end();
}
BENCHMARK(BM_HundredTexts)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
