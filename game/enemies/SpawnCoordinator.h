#pragma once
// The enemy spawner (object type 45), one per run. Choosing and spawning enemies come with
// the enemies; this holds the target and the difficulty the rest of the program reads.
#include <memory>

#include "game/framework/Object.h"

namespace vo {

class SpawnCoordinator : public Object {
public:
    SpawnCoordinator() : Object(45) {}

    // The player's plane; spawning stops once its health is 0 or less.
    void setTarget(std::weak_ptr<Object> plane) { target = std::move(plane); }
    const std::weak_ptr<Object>& getTarget() const { return target; }

    // Starts at the spawn settings' initial difficulty and rises with kills and time.
    float difficulty = 0.0f;

private:
    std::weak_ptr<Object> target;
};

} // namespace vo
