#pragma once
// The menu frame (object type 4) that holds the hangar, results and statistics pages.
#include <cstdint>

#include "game/framework/Object.h"

namespace vo {

class Projector : public Object {
public:
    Projector() : Object(4) {}

    // Set right after creation when the player opens the projector from the waiting submarine.
    uint8_t openedFromTitle = 0;
};

} // namespace vo
