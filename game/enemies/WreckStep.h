#pragma once
// The per-step behaviour the sinking wrecks of the big ships share: a jolt now and then,
// bursts of explosions about the hull, and a slow turn. The caller draws the wreck afterwards.
#include "game/framework/Object.h"

namespace vo {

struct WreckStyle {
    // One chance in this many per step of the first (small) explosion.
    int firstExplosionOneIn = 7;
    // The medium and big explosions take points of their own instead of the small one's.
    bool freshPoints = false;
};

// The big boat's wreck: 1 in 7, every explosion of a step at the same point.
constexpr WreckStyle kBigBoatWreck{7, false};
// The submarine's and the falling blimp's: 1 in 5, each explosion at its own point.
constexpr WreckStyle kSubmarineWreck{5, true};
constexpr WreckStyle kBlimpWreck{5, true};

// One step of a wreck turning by `turnRate` radians per step.
void wreckStep(Object& wreck, float turnRate, const WreckStyle& style);

} // namespace vo
