// The title frame of the game room (the sea, the clouds, the launch submarine and its prompt,
// the sky and the sea drawn into the window) measured on a real window (run under Xvfb). The
// software rasteriser may shade in threads of its own, so each frame is charged the processor
// time of the whole process, not its wall time.
// - The sea's post quads writing no depth, as the game draws them, beside the same frame with the
//   quads also writing the window's depth: processor time per frame of both and their ratio.
// - The frame with the reflection in the sea beside the same frame with that pass skipped: the
//   reflection's share of the frame. Held at three view heights: the title's own view (the sea
//   line across the middle), a view on the sea line (sea below it all) and one in the sky.
// - Where the title frame's drawing goes: each pass of the pipeline left out in turn, frame by
//   frame beside the frame as drawn, and its share of the frame (its clears included).
// - The program idling on the title (its mission panels and prompts) as it runs: its own frames
//   at its own rate, sleeping between them: processor time of the whole process per wall second,
//   the share of a core it takes, beside the same with the pipeline's shortcuts off (no
//   scissor, every renderer depth-tested, no pass left out) and their ratio. Its share in the
//   quietest and the median one of its seconds shows how much of the spread between runs is the
//   machine's: other work on a shared machine slows the same frames by up to half again.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/Thread.h"
#include "engine/render/PipelineDescription.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/app/Volandros.h"
#include "mod/gfx-gles/eng/RenderPipelineRun.h"
#include "mod/gfx-gles/eng/WindowGraphicsImpl.h"
#include "BenchGame.h"

namespace {

using benchgame::frame;
using benchgame::startGame;

double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_TitlePostPass(benchmark::State& state)
{
    auto app = startGame();
    // The post quad's renderers the game draws: the sea's bands, on the camera group's groups.
    std::vector<std::shared_ptr<eng::Renderer>> posts;
    if (const std::shared_ptr<eng::Group> group = vo::cameraGroup.lock()) {
        for (const auto& child : group->getChildren())
            if (const auto band = std::dynamic_pointer_cast<eng::Group>(child))
                if (auto renderer = band->getComponent<eng::Renderer>())
                    posts.push_back(renderer);
    }
    if (!benchgame::shownWindow() || !app->getRoom() || posts.empty()) {
        state.SkipWithError("no window on a display or no post renderer (run under Xvfb)");
        return;
    }
    const uint8_t drawn = posts.front()->getWriteMask();
    const auto writeMask = [&](uint8_t mask) {
        for (const auto& renderer : posts)
            renderer->setWriteMask(mask);
    };
    for (int i = 0; i < 5; ++i)
        frame(*app);

    double asDrawn = 0.0;
    double withDepth = 0.0;
    for (auto _ : state) {
        writeMask(eng::Renderer::WriteAll);
        const double t0 = processSeconds();
        frame(*app);
        const double t1 = processSeconds();
        writeMask(drawn);
        frame(*app);
        const double t2 = processSeconds();
        withDepth += t1 - t0;
        asDrawn += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["drawn_us"] = asDrawn * 1e6 / n;
    state.counters["depth_us"] = withDepth * 1e6 / n;
    state.counters["ratio"] = withDepth > 0.0 ? asDrawn / withDepth : 0.0;
    // The program lets go of its scene itself when it ends.
    posts.clear();
    app->end();
}
// One run of a fixed length, so the program starts and ends once.
BENCHMARK(BM_TitlePostPass)->Unit(benchmark::kMillisecond)->Iterations(benchgame::iterations(300));

eng::RenderCommand* findCommand(const char* name)
{
    if (!vo::scene)
        return nullptr;
    for (const auto& component : vo::scene->getComponents(eng::RenderPipeline::staticType()))
        if (const auto pipeline = std::dynamic_pointer_cast<eng::RenderPipeline>(component)) {
            eng::RenderCommand& command = pipeline->getDescription().findCommand(name);
            return command.name == name ? &command : nullptr;
        }
    return nullptr;
}

// The view's top edge for each case: the title's own view, the sea line at the top, the sky.
const float kViewTops[] = {-200.0f, 0.0f, -900.0f};

// Processor time of frames with a command left out and of the same frames as drawn.
struct PassTimes {
    double with = 0.0;
    double without = 0.0;
    double share() const { return with > 0.0 ? (with - without) / with : 0.0; }
};

// One frame with the command skipped, then one as drawn, each added to its sum.
template <typename Frame>
void timeWithAndWithout(eng::RenderCommand& command, Frame&& drawFrame, PassTimes& times)
{
    command.skip = true;
    const double t0 = processSeconds();
    drawFrame();
    const double t1 = processSeconds();
    command.skip = false;
    drawFrame();
    const double t2 = processSeconds();
    times.without += t1 - t0;
    times.with += t2 - t1;
}

void BM_TitleReflection(benchmark::State& state)
{
    auto app = startGame();
    eng::RenderCommand* reflect = app->getRoom() ? findCommand("reflectpass") : nullptr;
    if (!benchgame::shownWindow() || !reflect) {
        state.SkipWithError("no window on a display or no reflection pass (run under Xvfb)");
        return;
    }
    const std::shared_ptr<vo::Room> room = app->getRoom();
    const eng::Vector2f origin(-300.0f, kViewTops[state.range(0)]);
    // The view is held where the case puts it: the camera's own step would move it.
    auto held = [&] {
        room->setViewOrigin(origin);
        frame(*app);
    };
    for (int i = 0; i < 5; ++i)
        held();

    PassTimes times;
    for (auto _ : state)
        timeWithAndWithout(*reflect, held, times);
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_us"] = times.with * 1e6 / n;
    state.counters["unreflected_us"] = times.without * 1e6 / n;
    state.counters["reflection_share"] = times.share();
    app->end();
}
BENCHMARK(BM_TitleReflection)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(benchgame::iterations(300))
    ->Arg(0)
    ->Arg(1)
    ->Arg(2);

// The title's passes by their pipeline names, with the counter each one's share is reported as.
struct TitlePass {
    const char* command;
    const char* counter;
};
const TitlePass kTitlePasses[] = {
    {"scenePass", "world_share"},    {"reflectpass", "reflection_share"}, {"skyPass", "sky_share"},
    {"postSea", "sea_share"},        {"interfacePass", "menu_share"},     {"hudPass", "hud_share"},
};

void BM_TitlePasses(benchmark::State& state)
{
    auto app = startGame();
    std::vector<eng::RenderCommand*> commands;
    if (app->getRoom())
        for (const TitlePass& pass : kTitlePasses)
            commands.push_back(findCommand(pass.command));
    if (!benchgame::shownWindow() || commands.empty() ||
        std::find(commands.begin(), commands.end(), nullptr) != commands.end()) {
        state.SkipWithError("no window on a display or a title pass missing (run under Xvfb)");
        return;
    }
    const std::shared_ptr<vo::Room> room = app->getRoom();
    const eng::Vector2f origin(-300.0f, kViewTops[0]);
    auto held = [&] {
        room->setViewOrigin(origin);
        frame(*app);
    };
    for (int i = 0; i < 5; ++i)
        held();

    // Each pass in turn: a frame with the pass left out, then the frame as drawn. A pass's share
    // counts its clears with its renderers; the shares need not add up to the whole frame, which
    // also holds the room's step, the sound and the presentation.
    std::vector<PassTimes> times(commands.size());
    for (auto _ : state)
        for (size_t i = 0; i < commands.size(); ++i)
            timeWithAndWithout(*commands[i], held, times[i]);
    double frames = 0.0;
    for (size_t i = 0; i < commands.size(); ++i) {
        state.counters[kTitlePasses[i].counter] = times[i].share();
        frames += times[i].with;
    }
    const double n = static_cast<double>(state.iterations() * static_cast<int64_t>(commands.size()));
    state.counters["frame_us"] = frames * 1e6 / n;
    app->end();
}
BENCHMARK(BM_TitlePasses)->Unit(benchmark::kMillisecond)->Iterations(benchgame::iterations(150));

void BM_TitleIdle(benchmark::State& state)
{
    auto app = startGame();
    if (!benchgame::shownWindow() || !app->getRoom()) {
        state.SkipWithError("no window on a display or no room (run under Xvfb)");
        return;
    }
    // The title itself, with its mission panels and prompts, as a player who has flown the
    // tutorial sees it.
    const std::shared_ptr<vo::Room> room = app->getRoom();
    for (int i = 0; i < 2; ++i) {
        room->destroyAll();
        room->beginClear();
        room->update();
    }
    vo::gameData->playTutorial() = 0;
    room->startGame();
    app->setSleeper(&eng::Thread::sleep);
    for (int i = 0; i < 60; ++i)
        app->update();
    eng::PipelineState* pipeline = vo::window->graphics().pipelineState();
    if (!pipeline) {
        state.SkipWithError("no pipeline state");
        return;
    }
    // Seconds as the program runs alternate with seconds of the same frames drawn without the
    // pipeline's shortcuts, the floor the shortcuts are measured against.
    double busy[2] = {0.0, 0.0};
    double wall[2] = {0.0, 0.0};
    std::vector<double> seconds;
    int64_t frames = 0;
    for (auto _ : state) {
        for (int plain = 0; plain < 2; ++plain) {
            pipeline->shortcuts = plain == 0;
            const auto start = std::chrono::steady_clock::now();
            const double t0 = processSeconds();
            std::chrono::duration<double> elapsed{};
            while (elapsed.count() < 1.0 && !app->isDone()) {
                app->update();
                frames += plain == 0;
                elapsed = std::chrono::steady_clock::now() - start;
            }
            const double used = processSeconds() - t0;
            busy[plain] += used;
            wall[plain] += elapsed.count();
            if (plain == 0 && elapsed.count() > 0.0)
                seconds.push_back(used / elapsed.count());
        }
    }
    pipeline->shortcuts = true;
    const double share = wall[0] > 0.0 ? busy[0] / wall[0] : 0.0;
    const double plainShare = wall[1] > 0.0 ? busy[1] / wall[1] : 0.0;
    state.counters["core_share"] = share;
    if (!seconds.empty()) {
        std::sort(seconds.begin(), seconds.end());
        state.counters["quietest_second"] = seconds.front();
        state.counters["median_second"] = seconds[seconds.size() / 2];
    }
    state.counters["plain_share"] = plainShare;
    state.counters["ratio"] = plainShare > 0.0 ? share / plainShare : 0.0;
    state.counters["updates_per_s"] = wall[0] > 0.0 ? static_cast<double>(frames) / wall[0] : 0.0;
    app->end();
}
BENCHMARK(BM_TitleIdle)->Unit(benchmark::kMillisecond)->Iterations(benchgame::iterations(10));

} // namespace
