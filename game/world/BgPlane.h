#pragma once
#include "game/framework/Object.h"

namespace vo {

// A far plane launched by a far boat: it climbs away diagonally, ever faster, and goes once
// it is above y -1400.
class BgPlane : public Object {
public:
    BgPlane();
    void onCreate() override;
    void step() override;

    float altitude = 0.0f;
    float baseX = 0.0f;
    float climbRate = 0.0f;
};

} // namespace vo
