#pragma once
// The machine-gun bullet of the "original" weapon and of the gun engine (object type 11):
// flies straight, splashes at the sea, puffs at the ceiling, lives 60 steps.
#include "game/player/ContactProjectile.h"

namespace vo {

class Bullet : public ContactProjectile {
public:
    static constexpr int kLifetime = 60;

    Bullet();

    void step() override;
    void onCreate() override;
    void onAlarm(int index) override;
    void hit(const eng::Vector2f& point) override;

    int frameIndex = 0;
};

} // namespace vo
