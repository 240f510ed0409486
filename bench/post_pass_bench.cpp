// The title frame of the game room (the sea, the clouds, the launch submarine and its prompt,
// the post pass into the window) with the post quad writing no depth, as the game draws it,
// beside the same frame with the quad also writing the window's depth, measured in the same run
// on a real window (run under Xvfb). The software rasteriser shades in threads of its own, so
// each frame is charged the processor time of the whole process, not its wall time. Reported:
// processor time per frame of both and their ratio.
#include <benchmark/benchmark.h>

#include <time.h>

#include <memory>

#include "engine/render/Renderer.h"
#include "engine/scene/Group.h"
#include "game/framework/Globals.h"
#include "game/framework/Volandros.h"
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
    std::shared_ptr<eng::Renderer> post;
    if (const std::shared_ptr<eng::Group> group = vo::cameraGroup.lock())
        post = group->getComponent<eng::Renderer>();
    if (!vo::window || !app->getRoom() || !post) {
        state.SkipWithError("no window or no post renderer (run under Xvfb)");
        return;
    }
    const uint8_t drawn = post->getWriteMask();
    for (int i = 0; i < 5; ++i)
        frame(*app);

    double asDrawn = 0.0;
    double withDepth = 0.0;
    for (auto _ : state) {
        post->setWriteMask(eng::Renderer::WriteAll);
        const double t0 = processSeconds();
        frame(*app);
        const double t1 = processSeconds();
        post->setWriteMask(drawn);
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
    post.reset();
    app->end();
}
// One run of a fixed length, so the program starts and ends once.
BENCHMARK(BM_TitlePostPass)->Unit(benchmark::kMillisecond)->Iterations(benchgame::iterations(300));

} // namespace
