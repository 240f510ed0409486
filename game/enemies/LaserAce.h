#pragma once
// The laser ace (object type 23), sent in pairs: when its target is within 640 units it fires
// a burst of one-step beams along its nose, turning at a tenth of its usual rate; in the SFMT
// mode every burst ends with four homing missiles. Alarm 0 arms the next burst, alarm 2 fires
// its next beam step. Its death leaves remains that throw fading beams all round, and, unlike
// the other enemies, does not hold off a running game over.
#include "game/enemies/BaseAce.h"

namespace vo {

class LaserAce : public BaseAce {
public:
    // A burst is filled only while the target is nearer than this.
    static constexpr float kBurstRange = 640.0f;
    static constexpr float kBurstTurnFactor = 0.1f;
    static constexpr int kBurstMissiles = 4;

    LaserAce();

    void step() override;
    void onAlarm(int index) override;
    // In place of the base's: the remains, nothing else.
    void onDestroy() override;

private:
    void burst();
    void beamStep();
};

} // namespace vo
