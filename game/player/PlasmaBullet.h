#pragma once
// The cannon shell of the "cannon" weapon (object type 33): trails tiny explosions and a sea
// wake, bursts into twenty plasma balls when it hits, and always ends in a burst of sixteen
// explosions. A shell that misses tells the missions.
#include "game/player/ContactProjectile.h"

namespace vo {

class PlasmaBullet : public ContactProjectile {
public:
    static constexpr int kLifetime = 60;
    static constexpr int kBalls = 20;

    PlasmaBullet();

    void step() override;
    void onCreate() override;
    void onDestroy() override;
    void onAlarm(int index) override;
    void hit(const eng::Vector2f& point) override;

    int frameIndex = 0;
};

} // namespace vo
