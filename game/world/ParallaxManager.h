#pragma once
#include <array>

#include "engine/Math.h"
#include "game/framework/Object.h"

namespace vo {

// The far clouds: 50 points drawn by one object, moving at 0.4 of the view's motion and
// wrapped into a 1000-unit window around the view centre.
class ParallaxManager : public Object {
public:
    static constexpr int kPointCount = 50;

    ParallaxManager();
    void step() override;
    void onCreate() override;
    void onAlarm(int) override {}

    std::array<eng::Vector2f, kPointCount> points{};
};

} // namespace vo
