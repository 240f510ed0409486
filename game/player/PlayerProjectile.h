#pragma once
// Base of the player's shots and of the plane: its ramming or shot damage and the enemy-hit
// rule. The per-kind hit tests and scoring come with the shots; this holds what the plane uses.
#include <memory>

#include "engine/Math.h"
#include "game/framework/Object.h"

namespace vo {

class Enemy;

class PlayerProjectile : public Object {
public:
    explicit PlayerProjectile(int type);

    // Called at a hit made at the point; nothing by default.
    virtual void hit(const eng::Vector2f& point);
    // A contact with an enemy: subtracts `damage` from its health. False when the other object
    // is no enemy.
    bool hitEnemy(const std::shared_ptr<Object>& other);
    // The hit sound of a landed hit.
    void onEnemyHit(const std::shared_ptr<Object>& other);

    float damage = 0.0f;
};

// The enemy behind a game object of types 18..27, or empty.
std::shared_ptr<Enemy> asEnemy(const std::shared_ptr<Object>& other);

} // namespace vo
