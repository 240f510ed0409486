#pragma once
// A laser ace's beam (object type 38): a line from an origin along a direction, drawn as the
// sprite "projectile_Elaser" placed at the far end and stretched 50000 times back toward the
// origin, that hurts the target when its centre lies within 16 units of the line ahead of the
// origin. A one-step beam (life -1) is traced by
// its ace once and goes in its first step; a lasting beam, thrown by the remains, is traced every
// step while its life fades from 4.
#include <memory>

#include "engine/Math.h"
#include "game/framework/Object.h"

namespace vo {

class AceLaser : public Object {
public:
    // Length of the beam, and how far its sprite is stretched.
    static constexpr float kLength = 50000.0f;
    // Squared distance from the line within which the target's centre is hit.
    static constexpr float kHitDistanceSquared = 256.0f;
    static constexpr float kLastingLife = 4.0f;

    AceLaser();

    void onCreate() override;
    void step() override;

    // Arms a lasting beam.
    void start(std::weak_ptr<Object> aim, const eng::Vector2f& from, const eng::Vector2f& along);
    // Places, draws and tests the beam for this step; an empty target is not tested.
    void traceBeam(const std::shared_ptr<Object>& aim, const eng::Vector2f& from, const eng::Vector2f& along);
    // What a hit on the target does beyond the damage: shake, one frozen step, quieter music,
    // the hit sound and a spark at the point.
    virtual void hit(const eng::Vector2f& point);

    float damage = 0.75f;
    float life = -1.0f;
    float fadeRate = 0.0f;
    eng::Vector2f origin{0.0f, 0.0f};
    eng::Vector2f direction{1.0f, 0.0f};
    std::weak_ptr<Object> target;
};

} // namespace vo
