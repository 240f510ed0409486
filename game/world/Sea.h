#pragma once
#include "game/framework/Object.h"

namespace vo {

// The sea surface line at y = 0, kept under the view centre.
class Sea : public Object {
public:
    Sea();
    void step() override;
    void onCreate() override;
};

} // namespace vo
