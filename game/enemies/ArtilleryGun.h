#pragma once
// A gun turret (object type 16) carried by the boats, the blimp and the submarine boss. Not an
// enemy: no health, never hit. The carrier configures it once, gives it the target, moves it
// every step, enables or disables it and tells it when to fire; the gun turns toward the
// target at its turn rate and shoots along its barrel with a small spread.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "game/framework/EnemyData.h"
#include "game/framework/Object.h"

namespace vo {

class ArtilleryGun : public Object {
public:
    // Beyond the first step of a shot, where the muzzle is.
    static constexpr float kMuzzle = 16.0f;
    // Shot speed assumed by lead aiming.
    static constexpr float kLeadShotSpeed = 12.0f;

    ArtilleryGun();

    // Parks the gun far outside the world until its carrier moves it.
    void onCreate() override;
    // Aims, then draws the gun with its recoil frame.
    void step() override;

    // Stores the configuration and the carrier's generator state and heading, and sets the
    // gun sprite.
    void configure(const ArtilleryData& data, const std::string& sprite, uint32_t randomZ, uint32_t randomW,
                   bool mirrored);
    void setTarget(std::weak_ptr<Object> newTarget) { target = std::move(newTarget); }
    void setEnabled(bool on) { enabled = on; }
    bool isEnabled() const { return enabled; }
    // One shot along the barrel: an artillery shell (17) or an enemy bullet (12). Any other
    // kind is logged and fires nothing.
    void fire();

    ArtilleryData configuration;
    uint32_t randomZ = 0;
    uint32_t randomW = 0;
    bool mirrored = false;
    // Set by a shot to the sprite's last frame, then counts down to 0.
    int recoilFrame = 0;
    bool enabled = true;
    std::weak_ptr<Object> target;
};

// Passes a target on to each of a craft's guns that still lives.
template <std::size_t N>
void setGunsTarget(const std::array<std::weak_ptr<ArtilleryGun>, N>& guns, const std::weak_ptr<Object>& target)
{
    for (const std::weak_ptr<ArtilleryGun>& entry : guns)
        if (std::shared_ptr<ArtilleryGun> gun = entry.lock())
            gun->setTarget(target);
}

// Destroys each of a craft's guns that still lives.
template <std::size_t N>
void destroyGuns(const std::array<std::weak_ptr<ArtilleryGun>, N>& guns)
{
    for (const std::weak_ptr<ArtilleryGun>& entry : guns)
        if (std::shared_ptr<ArtilleryGun> gun = entry.lock())
            gun->destroy();
}

} // namespace vo
