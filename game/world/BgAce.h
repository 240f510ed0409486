#pragma once
#include "game/framework/Object.h"

namespace vo {

// A far ace launched by a far submarine: it climbs straight up, accelerating to 4 units a
// step, and goes once it is above y -1400.
class BgAce : public Object {
public:
    BgAce();
    void onCreate() override;
    void step() override;

    float altitude = 0.0f;
    float baseX = 0.0f;
    float climbRate = 0.0f;
    float drawnX = 0.0f;
};

} // namespace vo
