#pragma once
// The gun turrets' shell (object type 17): flies straight, shows a muzzle flash one step after
// the shot, lives at most 150 steps, is lost in the sea or above the ceiling and hurts the
// player's plane on contact.
#include "game/framework/Object.h"

namespace vo {

class ArtilleryBullet : public Object {
public:
    // The alarms, by what they set off.
    enum Alarm {
        AlarmFade = 0,  // the end of its flight
        AlarmFlash = 1, // the muzzle flash, the step after the shot
    };

    static constexpr int kLifeSteps = 150;
    static constexpr float kHitDistanceSquared = 116.0f;
    static constexpr float kDamage = 5.0f;
    static constexpr float kShake = 3.5f;
    static constexpr int kHitStop = 4;

    ArtilleryBullet();

    void onCreate() override;
    void step() override;
    void onAlarm(int index) override;
    void onCollision(const std::shared_ptr<Object>& other, eng::Hash ownKey, eng::Hash otherKey) override;
};

} // namespace vo
