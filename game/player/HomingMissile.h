#pragma once
// The homing missile of the "missiles" weapon and of the submarine mode (object type 30): flies
// straight for 5 steps, steers from step 5 to step 50 (toward the enemy it picks at step 15,
// or wobbling when none is near its aim point), then falls. It ends at the sea, above the
// ceiling or on a hit, never by age.
#include <memory>

#include "game/player/ContactProjectile.h"

namespace vo {

class HomingMissile : public ContactProjectile {
public:
    static constexpr float kRetargetRange = 120.0f;

    // The missile's alarms.
    enum Alarm : int {
        BurnOutAlarm = 0,  // steering ends and the missile slows
        RetargetAlarm = 1, // the missile picks its enemy
        HomeAlarm = 2,     // steering starts
    };

    HomingMissile();

    void step() override;
    void onCreate() override;
    void onDestroy() override;
    void onAlarm(int index) override;
    void hit(const eng::Vector2f& point) override;
    // Picks the enemy nearest to the point 100 units ahead, within 120 units of it.
    void retarget();

    eng::Vector2f gravity{0.0f, 0.0f};
    bool homing = false;
    float cruiseSpeed = 4.0f;
    std::weak_ptr<Object> target;
};

} // namespace vo
