#pragma once
// A player projectile that hits whatever enemy it touches by the enemy kind's rule: the shots,
// the homing missile and the bomb. The laser traces its own beam and the plane rams by rules
// of its own, so they derive the base directly.
#include "game/player/PlayerProjectile.h"

namespace vo {

class ContactProjectile : public PlayerProjectile {
public:
    using PlayerProjectile::PlayerProjectile;

    // The shots' one alarm: the end of their life.
    enum Alarm : int { LifetimeAlarm = 0 };

    void onCollision(const std::shared_ptr<Object>& other, eng::Hash, eng::Hash) override { hitEnemy(other); }
};

} // namespace vo
