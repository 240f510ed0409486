#pragma once
// Base of every enemy kind (object types 18 to 27). The kinds, their scoring on death and
// their records come with the enemies; this holds what the rest of the program already uses.
#include <cstdint>
#include <memory>

#include "game/framework/Object.h"

namespace vo {

class Enemy : public Object {
public:
    explicit Enemy(int type) : Object(type) {}

    // Replaces the stored target.
    virtual void setTarget(std::weak_ptr<Object> newTarget) { target = std::move(newTarget); }

    // Lowered by the player's shots; the enemy dies by its own rules at 0 or below.
    float health = 0.0f;
    // The object the enemy attacks (the player's plane in play).
    std::weak_ptr<Object> target;
    // 1 while the latest hit by the player came from a bomb.
    uint8_t hitByBomb = 0;
};

// Base of the two aces.
class BaseAce : public Enemy {
public:
    explicit BaseAce(int type) : Enemy(type) {}
};

} // namespace vo
