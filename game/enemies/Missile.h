#pragma once
// The enemy homing missile (object type 26), launched by submarines, blimps and, in the SFMT
// mode, by the aces. It coasts unarmed and nearly indestructible after launch, then arms, speeds
// up to its cruising speed and homes in on its target; it explodes on the player's plane, is
// pushed away by other missiles and burns out unscored after 600 steps.
#include <cstdint>

#include "game/enemies/Enemy.h"

namespace vo {

class Missile : public Enemy {
public:
    // The alarms, by what they set off.
    enum Alarm {
        AlarmBurnOut = 0, // burnt out
        AlarmArm = 1,     // armed: full health
    };

    static constexpr int kBurnOutSteps = 600;
    // Health factor while unarmed.
    static constexpr float kUnarmedToughness = 10000.0f;
    static constexpr float kHitDistanceSquared = 160.0f;
    // What a hit costs the plane, whatever the record's damageonhit says.
    static constexpr float kDamage = 4.0f;
    static constexpr int kHitStop = 7;

    Missile();

    void onCreate() override;
    void step() override;
    void onAlarm(int index) override;
    void onCollision(const std::shared_ptr<Object>& other, eng::Hash ownKey, eng::Hash otherKey) override;
    void onDestroy() override;

    // The speed the armed missile is held at; ramps up after arming.
    float cruiseSpeed = 0.0f;
    uint8_t armed = 0;
};

} // namespace vo
