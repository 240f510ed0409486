#pragma once
// The nuke body's blast (object type 51): drains every enemy every step, grows a damage circle
// with a ring of explosions and splashes, clears jet wrecks and the enemies' bullets inside it,
// adds two hit-stops, holds off the game over while it lives, and plays the "nuke" sprite of
// the nuke sheet at half speed before it goes.
#include "game/framework/Object.h"

namespace vo {

class NukeExplosion : public Object {
public:
    static constexpr float kDrain = 10.0f;
    static constexpr float kCircleDrain = 2.0f;
    static constexpr int kRingSize = 8;

    // The blast's alarms.
    enum Alarm : int {
        FirstFreezeAlarm = 0,  // the first hit-stop, which starts the other two
        BlastEndAlarm = 1,     // the damage circle stops growing
        SecondFreezeAlarm = 2, // the second hit-stop
    };

    NukeExplosion();

    void step() override;
    void onCreate() override;
    void onAlarm(int index) override;

    int frameCounter = 0;
    float radiusGrowth = 10.0f;
    float blastRadius = 0.0f;
    bool blastPhase = true;
};

} // namespace vo
