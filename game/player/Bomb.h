#pragma once
// The bomb the "bomb" body drops (object type 31): falls under gravity with a little drag,
// tumbles while fast, and explodes twice when it goes (hit, sea or its 300-step lifetime).
#include "game/player/ContactProjectile.h"

namespace vo {

class Bomb : public ContactProjectile {
public:
    static constexpr int kLifetime = 300;
    static constexpr float kTumbleSpeed = 20.0f;

    Bomb();

    void step() override;
    void onCreate() override;
    void onDestroy() override;
    void onAlarm(int index) override;
    void hit(const eng::Vector2f& point) override;

    eng::Vector2f gravity{0.0f, 0.25f};
    float friction = 0.2f;
};

} // namespace vo
