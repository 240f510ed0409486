#pragma once
#include <memory>

#include "game/framework/Object.h"

namespace vo {

// The band of space clouds at the ceiling (y = -1300), one 600-unit tile of it per edge, with a
// stretched blank above it. Drawn only by followCamera, once per application step.
class SpaceEdge : public Object {
public:
    SpaceEdge();
    ~SpaceEdge() override;
    void step() override {}
    void onCreate() override;

    // Places and draws the band for the current view: a copy drifting at half the view's
    // speed within its tile, the copy fixed to the tile grid, and the blank above. While the
    // game is paused it moves but draws nothing.
    void followCamera();

    float offsetX = 0.0f; // x offset of this copy of the band
    std::shared_ptr<Object> blank;
};

} // namespace vo
