#pragma once
// The blimp's wreck (object type 52): falls turning and burning, tips over as it hangs nearly
// upright, splashes into the sea and sinks until it is 300 units under the sea line. The spawn
// coordinator counts it with the live blimps.
#include "game/framework/Object.h"

namespace vo {

class BlimpDie : public Object {
public:
    // Below this depth under the sea line the wreck is gone.
    static constexpr float kGoneDepth = 300.0f;

    BlimpDie();

    void onCreate() override;
    void step() override;

    // Radians per step; always the same way round.
    float turnRate = 0.0f;
};

} // namespace vo
