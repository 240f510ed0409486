#pragma once
// The giant airship (object type 21): drops in from above the space level, stops, and drifts
// sideways at a constant speed, wrapping round beyond the view. Of its four guns only the pair
// facing the target's height fires, sweeping each salvo about the aim; every 80 steps it
// launches two homing missiles, and in the SFMT mode a ring of 36 bullets every 30 steps. It
// sags with explosions as it loses each quarter of its health, and leaves a falling wreck.
#include <array>
#include <memory>

#include "engine/Math.h"
#include "game/enemies/Enemy.h"

namespace vo {

class ArtilleryGun;

class Blimp : public Enemy {
public:
    // The alarms, by what they set off.
    enum Alarm {
        AlarmSalvo = 0,    // the next shot of a salvo, or the next salvo
        AlarmDropEnds = 1, // the drop from the ceiling ends
        AlarmMissiles = 2, // the next pair of missiles
        AlarmRing = 3,     // the next ring of bullets
    };

    // Guns 0 and 1 form the upper pair, 2 and 3 the lower pair.
    static constexpr int kGunCount = 4;
    // A pair fires only at a target more than this beyond its own guns' height.
    static constexpr float kPairReach = 100.0f;
    static constexpr int kFirstMissiles = 240;
    static constexpr int kMissileInterval = 80;
    static constexpr int kFirstRing = 120;
    static constexpr int kRingInterval = 30;
    static constexpr int kRingBullets = 36;
    static constexpr float kRingSpeed = 10.0f;
    // Most a shot of a salvo sweeps off the aim, in radians.
    static constexpr float kSweep = 0.27f;
    // The guns' turn rate, degrees per step.
    static constexpr float kGunTurnRate = 5.0f;

    Blimp();

    void onCreate() override;
    void step() override;
    void onAlarm(int index) override;
    void onDestroy() override;
    // The blimp's target, passed on to the four guns.
    void setTarget(std::weak_ptr<Object> newTarget) override;

    // Gun mounts of a blimp sailing left; a blimp made sailing right has every x negated.
    static const std::array<eng::Vector2f, kGunCount> kMounts;

    int animationFrame = 0;
    std::array<std::weak_ptr<ArtilleryGun>, kGunCount> guns;
    std::array<eng::Vector2f, kGunCount> gunMounts = kMounts;
    // Unit vector toward the target, taken at each salvo's first shot.
    eng::Vector2f salvoAim{1.0f, 0.0f};
    // Which gun of each pair fires next (0 or 1).
    int salvoSide = 0;
    int salvoShotsLeft = 0;
    // Starts at the full health and follows the health down in bursts: the blimp sags while
    // it lies above the health's nearest quarter.
    float sagLevel = 0.0f;
    // Grows by 0.1 at every salvo alarm; the sweep of the shots follows its sine.
    float sweepPhase = 0.0f;
};

} // namespace vo
