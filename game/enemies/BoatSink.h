#pragma once
// The sinking, slowly turning wreck of a boat (object type 1): sinks half a unit per step for
// 128 steps, jolting and exploding now and then.
#include "game/framework/Object.h"

namespace vo {

class BoatSink : public Object {
public:
    // The alarm, by what it sets off.
    enum Alarm {
        AlarmGone = 0, // sunk
    };

    static constexpr int kLifeSteps = 128;

    BoatSink();

    void onCreate() override;
    void step() override;
    void onAlarm(int index) override;

    // Radians per step.
    float turnRate = 0.0f;
};

} // namespace vo
