#pragma once
// The burning wreck of a jet (object type 40): dives, may skip off the water, and explodes
// when it enters the sea steeply or burns out. Hurts nothing and scores nothing.
#include "game/framework/Object.h"

namespace vo {

class JetCrash : public Object {
public:
    // The alarm, by what it sets off.
    enum Alarm {
        AlarmBurnOut = 0, // the wreck burns out
    };

    JetCrash();

    void onCreate() override;
    void step() override;
    void onAlarm(int index) override;
    void onDestroy() override;

    int seaCounter = 0;
};

} // namespace vo
