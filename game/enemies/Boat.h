#pragma once
// The small gunboat (object type 20): sails the sea line at a constant speed, wraps round far
// outside the view, leaves a wake and carries one gun turret that tracks the player's plane
// and fires salvos of enemy bullets; the more boats there are, the longer each waits between
// salvos. Leaves a sinking wreck when it dies.
#include <memory>

#include "engine/Math.h"
#include "game/enemies/Enemy.h"

namespace vo {

class ArtilleryGun;

class Boat : public Enemy {
public:
    // The alarm, by what it sets off.
    enum Alarm {
        AlarmSalvo = 0, // the next shot of a salvo, or the next salvo
    };

    Boat();

    void onCreate() override;
    void step() override;
    void onAlarm(int index) override;
    void onDestroy() override;

    std::weak_ptr<ArtilleryGun> gun;
    // The gun's place on the hull: toward the stern, which side depends on the heading.
    eng::Vector2f gunOffset{0.0f, 0.0f};
    int shotsLeft = 0;
};

} // namespace vo
