#pragma once
// The sound-effect controller. Playback over its speaker channels comes with the sound
// loader; for now it only takes its per-frame update and counts what it is asked to play.
#include <array>

#include "engine/Math.h"

namespace vo {

class AudioController {
public:
    AudioController() = default;
    virtual ~AudioController() = default;

    void init() {}
    // Once per frame that ran a step, after the window update.
    void update() { ++updates; }

    // Sound ids 1..52 name "sfx/" + name + ".wav"; the position has no effect.
    void play(int id, const eng::Vector2f& position, bool loop)
    {
        (void)position;
        (void)loop;
        if (id >= 0 && id < kSoundCount)
            ++playCounts[id];
    }
    void stop(int id)
    {
        if (id >= 0 && id < kSoundCount)
            ++stopCounts[id];
    }

    static constexpr int kSoundCount = 53;
    unsigned updates = 0;
    std::array<unsigned, kSoundCount> playCounts{};
    std::array<unsigned, kSoundCount> stopCounts{};
};

} // namespace vo
