#pragma once
// The pellet of the "spread" weapon (object type 37): flies straight, fades after 40 steps.
#include "game/player/ContactProjectile.h"

namespace vo {

class SpreadBullet : public ContactProjectile {
public:
    static constexpr int kLifetime = 40;

    SpreadBullet();

    void step() override;
    void onCreate() override;
    void onAlarm(int index) override;
    void hit(const eng::Vector2f& point) override;
};

} // namespace vo
