#pragma once
// The battleship's wreck (object type 1): sinks 0.2 units per step for 320 steps, turning
// slowly, jolting and bursting into explosions. It is never drawn mirrored.
#include "game/framework/Object.h"

namespace vo {

class BigBoatSink : public Object {
public:
    // The alarm, by what it sets off.
    enum Alarm {
        AlarmGone = 0, // sunk
    };

    static constexpr int kLifeSteps = 320;
    static constexpr float kSinkSpeed = 0.2f;

    BigBoatSink();

    void onCreate() override;
    void step() override;
    void onAlarm(int index) override;

    // Radians per step.
    float turnRate = 0.0f;
};

} // namespace vo
