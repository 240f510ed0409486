#pragma once
#include "game/framework/Object.h"

namespace vo {

// The probe a boost leaves behind (object type 1): within its eight steps, once it is under the
// sea line it throws two mirrored "boostsplash" particles along the water and goes.
class FxBoost : public Object {
public:
    // The alarm, by what it sets off.
    enum Alarm {
        AlarmGone = 0, // the flame is gone
    };

    FxBoost();

    void step() override;
    void onCreate() override;
    void onAlarm(int index) override;
};

} // namespace vo
