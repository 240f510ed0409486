#pragma once
// One step of the laser beam (object type 36): made by the weapon every step fire is held,
// traced at once from the plane along its facing, drawn 50000 units long, and gone in its own
// next step. The beam damages every enemy on its line: by the distance from the line for the
// small kinds, by the sprite's mask pixels along the chord for the large ones. Laser aces are
// not tested.
#include <memory>
#include <string>
#include <vector>

#include "game/player/PlayerProjectile.h"

namespace vo {

class Laser : public PlayerProjectile {
public:
    static constexpr float kLength = 50000.0f;
    static constexpr float kSampleStep = 2.0f;

    Laser();

    void step() override;
    void onCreate() override;
    void hit(const eng::Vector2f& point) override;
    // The feedback on one enemy: a "bullet_hit" at the point and the hit sound.
    virtual void damageEnemy(const eng::Vector2f& point, const std::shared_ptr<Object>& enemy);

    // Draws the beam from o along the unit direction d, puts its splash or puff where it
    // meets the sea or the ceiling, and damages what it crosses.
    void traceBeam(const eng::Vector2f& o, const eng::Vector2f& d);
    void hitByRadius(const std::vector<std::weak_ptr<Object>>& objects, float radius, const eng::Vector2f& o,
                     const eng::Vector2f& d);
    void hitByPixels(const std::shared_ptr<Object>& enemy, const std::string& name, const eng::Vector2f& o,
                     const eng::Vector2f& d);
    void hitTypeByPixels(int type, const std::string& name, const eng::Vector2f& o, const eng::Vector2f& d);
    void splashAtSea(const eng::Vector2f& point);
    void poofAtCeiling(const eng::Vector2f& point);
};

} // namespace vo
