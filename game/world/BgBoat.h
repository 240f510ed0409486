#pragma once
#include "game/framework/Object.h"

namespace vo {

// A far boat on the sea line: it launches three far planes 70 steps apart, rests 150 to 299
// steps (perhaps turning round) and does it again, for as long as the run lasts.
class BgBoat : public Object {
public:
    // The alarm, by what it sets off.
    enum Alarm {
        AlarmPlane = 0, // the next background plane, or the pause after three
    };

    BgBoat();
    void onCreate() override;
    void step() override;
    void onAlarm(int index) override;

    float baseX = 0.0f;
    float planesLeft = 0.0f;
    float drawnX = 0.0f;
};

} // namespace vo
