#pragma once
// The director of the far background traffic (object type 1), one per run, made by the launch
// at (0, 0). As the run's kills and the spawn difficulty grow it passes through seven stages,
// each sending more far boats, jets and blimps; from stage 3 on a far submarine comes on a
// timer. The traffic is pure decoration: it never collides, scores or shoots.
#include <cstdint>

#include "engine/Random.h"
#include "game/framework/Object.h"

namespace vo {

class BGParallax : public Object {
public:
    // The alarm, by what it sets off.
    enum Alarm {
        AlarmSub = 0, // the next background submarine
    };

    BGParallax();

    void onCreate() override;
    void step() override;
    void onAlarm(int index) override;

    int stage = 0;

    // The traffic's own random stream, so that decoration never shifts the game's draws.
    static eng::Random& traffic();
    static void seedTraffic(int32_t seed);
    // A random facing: +1 or -1.
    static float randomFacing();

    // The drawn x of something far away with the given base x: it follows 0.4 of the view's
    // horizontal motion and wraps around a window of three view widths.
    static float parallaxX(float baseX);
    // x brought into the window (view x - W, view x + 2W) by whole steps of 3W.
    static float wrapX(float x);
    // The base x of boats, jets and blimps as they come: their first drawn x lies two thirds
    // of a view width beyond the right edge.
    static float entryBaseX();
};

} // namespace vo
