#pragma once
// The battleship (object type 24): sails the sea line at a constant speed, wraps round beyond
// the view, and fires alternating salvos of shells from two lead-aiming guns. It smokes when
// badly damaged and on death breaks up into explosions and debris, leaving a sinking wreck.
#include <array>
#include <memory>

#include "engine/Math.h"
#include "game/enemies/Enemy.h"

namespace vo {

class ArtilleryGun;

class BigBoat : public Enemy {
public:
    // The alarm, by what it sets off.
    enum Alarm {
        AlarmSalvo = 0, // the next shot of a salvo, or the next salvo
    };

    static constexpr int kLeftGun = 0;
    static constexpr int kRightGun = 1;

    BigBoat();

    void onCreate() override;
    void step() override;
    void onAlarm(int index) override;
    void onDestroy() override;
    // The boat's target, passed on to both guns.
    void setTarget(std::weak_ptr<Object> newTarget) override;

    // The x a heavy at x is moved to so that it is never far from the view: more than 2000
    // beyond one edge of the view, it comes back 1800 to 1950 beyond the other.
    static float wrappedX(float x);
    // Now and then, the more often the lower the health, a small explosion and a plume of
    // smoke somewhere along the hull at p.
    static void damageSmoke(const eng::Vector2f& p, float health, float maxHealth);

    // The left gun, then the right gun.
    std::array<std::weak_ptr<ArtilleryGun>, 2> guns;
    std::array<eng::Vector2f, 2> gunMounts{eng::Vector2f(-68.0f, -24.0f), eng::Vector2f(68.0f, -24.0f)};
    int salvoShotsLeft = 0;
};

} // namespace vo
