#pragma once
#include "game/framework/Object.h"

namespace vo {

// A near cloud: drifts slowly and is put back ahead of the view when it falls far behind it.
class Cloud : public Object {
public:
    Cloud();
    void step() override;
    void onCreate() override;

    int frame = 0; // the frame of "clouds" it shows, 0..5
};

} // namespace vo
