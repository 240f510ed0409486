#pragma once
#include "game/framework/Object.h"

namespace vo {

// A far blimp hanging at the height it was made at, drifting only with the view.
class BgBlimp : public Object {
public:
    BgBlimp();
    void onCreate() override;
    void step() override;

    float baseX = 0.0f;
};

} // namespace vo
