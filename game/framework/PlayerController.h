#pragma once
// The player's per-step input. The key bindings and the movement and fire sampling come with
// their own reader; for now it is the frame input controller plus the end-of-step call.
#include "engine/platform/StaticController.h"

namespace vo {

class PlayerController : public ext::StaticController {
public:
    PlayerController() = default;
    ~PlayerController() override = default;

    // Runs after endFrame at the end of every step.
    void endStep() { ++steps; }

    unsigned steps = 0;
};

} // namespace vo
