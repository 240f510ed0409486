#pragma once
// The run's layered music (object type 34). The streams come with the music itself; this holds
// the calls and the layer volumes the plane and the launch submarine use.
#include <array>
#include <cstdint>

#include "game/framework/Object.h"

namespace vo {

class Music : public Object {
public:
    Music() : Object(34) {}

    // Starts the track of the engine id (the weapon and body ids follow).
    void play(int track, int weapon, int body)
    {
        currentTrack = track;
        (void)weapon;
        (void)body;
        playing = true;
    }
    void stop() { playing = false; }
    // Bass, drums, lead, alarm drums.
    const std::array<float, 4>& getLayerVolumes() const { return layerVolumes; }
    void setLayerVolumes(const std::array<float, 4>& volumes) { layerVolumes = volumes; }
    void setPlaneParts(uint8_t body, uint8_t engine, uint8_t weapon)
    {
        (void)body;
        (void)engine;
        (void)weapon;
    }

    std::array<float, 4> layerVolumes{{1.0f, 1.0f, 0.0f, 0.0f}};
    int currentTrack = -1;
    bool playing = false;
};

} // namespace vo
