#pragma once
#include "game/framework/Object.h"

namespace vo {

// A far submarine: it rises to the surface, rests there launching a far ace, sinks again and
// goes (1010 steps in all), drifting slowly along its facing.
class BgSub : public Object {
public:
    // The alarms, by what they set off.
    enum Alarm {
        AlarmSurfaced = 0, // the rise ends
        AlarmLaunch = 1,   // the ace takes off
        AlarmDive = 2,     // the dive starts
        AlarmGone = 3,     // gone under
    };

    BgSub();
    void onCreate() override;
    void step() override;
    void onAlarm(int index) override;

    float baseX = 0.0f;
    float drawnX = 0.0f;
};

} // namespace vo
