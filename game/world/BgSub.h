#pragma once
#include "game/framework/Object.h"

namespace vo {

// A far submarine: it rises to the surface, rests there launching a far ace, sinks again and
// goes (1010 steps in all), drifting slowly along its facing.
class BgSub : public Object {
public:
    BgSub();
    void onCreate() override;
    void step() override;
    void onAlarm(int index) override;

    float baseX = 0.0f;
    float drawnX = 0.0f;
};

} // namespace vo
