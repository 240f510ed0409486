#pragma once
// The fast enemy (object type 19): constant speed, a trail and an afterburner, a vertical
// speed limit, shy of the sea and the ceiling, pulled toward the player's plane and turning
// straight at it whenever it has flown beyond its turn distance. Fires enemy bullets straight
// ahead at a fixed interval and leaves a burning wreck when it dies.
#include "game/enemies/Enemy.h"
#include "game/world/SeaCeilingContact.h"

namespace vo {

class Jet : public Enemy {
public:
    // The alarm, by what it sets off.
    enum Alarm {
        AlarmFire = 0, // the next shot
    };

    Jet();

    void onCreate() override;
    void step() override;
    void onAlarm(int index) override;
    void onDestroy() override;

    // Beyond this distance from the target the jet turns straight at it.
    float turnDistance = 0.0f;
    // The sea and the ceiling it met, and the drips and poofs they leave.
    SeaCeilingContact contact;
    // Counts the steps; picks the afterburner frame.
    int boostFrame = 0;
};

// Six plane parts flying off along the angle of motion of v (degrees, spread by
// +-spread) at half its speed and a bit: the jet's and its wreck's debris.
void scatterPlaneParts(const eng::Vector2f& at, const eng::Vector2f& v, float spread);

} // namespace vo
