#pragma once
// One of the twenty balls a plasma shell bursts into when it hits (object type 33).
#include "game/player/PlayerProjectile.h"

namespace vo {

class PlasmaBall : public PlayerProjectile {
public:
    static constexpr int kLifetime = 60;

    PlasmaBall();

    void step() override;
    void onCreate() override;
    void onCollision(const std::shared_ptr<Object>& other, eng::Hash ownKey, eng::Hash otherKey) override;
    void onAlarm(int index) override;
    void hit(const eng::Vector2f& point) override;
};

} // namespace vo
