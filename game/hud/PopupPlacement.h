#pragma once
// Where a score or combo pop-up stands in a step. The view clamp gives the point its text hangs
// from; the text's rectangle there is then moved by the least that keeps it whole inside the
// view (two pixels in), below the score and combo counters it would cover, and clear of the
// pop-ups placed before it in the same step: older pop-ups step first, and a newer one standing
// on one moves up or down, whichever is shorter. Pop-ups rise at one speed, so once apart they
// stay apart.
#include <cstdint>

#include "engine/Math.h"
#include "game/framework/Rect.h"

namespace vo {

class Room;

class PopupPlacement {
public:
    // Takes the next turn: every pop-up made earlier has a smaller one.
    PopupPlacement();

    // The point to draw at, for a text whose rectangle is `bounds` around the point it hangs
    // from (its anchor after the view clamp). Without a room or with empty bounds the clamped
    // point is kept.
    eng::Vector2f place(const eng::Vector2f& clamped, const Rect& bounds, const Room* room);

    uint64_t turn() const { return order; }
    bool isPlaced() const { return placed; }
    // The rectangle the text took in its last step.
    const Rect& box() const { return taken; }

private:
    uint64_t order;
    bool placed = false;
    Rect taken;
};

} // namespace vo
