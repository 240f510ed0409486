#pragma once
// The submarine (object type 25): rises out of the sea within reach of the view, stops, launches
// its homing missiles one after another, then dives back the way it came and is gone unscored.
// Sunk before that, it bursts into explosions and debris and leaves a sinking wreck. Alarm 0
// surfaces it, alarm 1 launches (then starts the dive), alarm 2 ends the dive.
#include "game/enemies/Enemy.h"

namespace vo {

class Submarine : public Enemy {
public:
    // The alarms, by what they set off.
    enum Alarm {
        AlarmSurfaced = 0, // the rise ends
        AlarmMissile = 1,  // the next missile, or the dive
        AlarmEscape = 2,   // gone under: an escape
    };

    Submarine();

    void onCreate() override;
    void step() override;
    void onAlarm(int index) override;
    void onDestroy() override;

    int missilesLeft = 0;
};

// Sea-line splash and two drops of a sub rising or diving (skipped while the projector is down
// or the craft rests): shared by the submarine and its boss.
// The boss draws the splash height before its x (heightFirst), the submarine after it.
void subSplash(const eng::Vector2f& at, const eng::Vector2f& velocity, bool heightFirst);

// Steps of an alarm of the submarine records: at least 1, so that a zero, negative or absurd
// interval never stops a timeline for good, and at most 1000000.
int subAlarmSteps(int count);

} // namespace vo
