#pragma once
// The sound-effect controller. Playback over its speaker channels comes with the sound
// loader; for now it only takes its per-frame update.
namespace vo {

class AudioController {
public:
    AudioController() = default;
    virtual ~AudioController() = default;

    void init() {}
    // Once per frame that ran a step, after the window update.
    void update() { ++updates; }

    unsigned updates = 0;
};

} // namespace vo
