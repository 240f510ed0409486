#pragma once
// One of the twenty balls a plasma shell bursts into when it hits (object type 33).
#include "game/player/ContactProjectile.h"

namespace vo {

class PlasmaBall : public ContactProjectile {
public:
    static constexpr int kLifetime = 60;

    PlasmaBall();

    void step() override;
    void onCreate() override;
    void onAlarm(int index) override;
    void hit(const eng::Vector2f& point) override;
};

} // namespace vo
