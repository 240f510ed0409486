#pragma once
// What a dead laser ace leaves (object type 39): started, it throws 36 lasting beams in random
// directions from the spot and a big explosion, and goes 3 steps later; the beams live on.
// Draws nothing.
#include <memory>

#include "engine/Math.h"
#include "game/framework/Object.h"

namespace vo {

class LaserDeath : public Object {
public:
    // The alarm, by what it sets off.
    enum Alarm {
        AlarmGone = 0, // the wreck is gone
    };

    static constexpr int kBeams = 36;
    static constexpr int kLifeSteps = 3;

    LaserDeath();

    void start(const std::shared_ptr<Object>& aim, const eng::Vector2f& at);
    // Any alarm ends the remains.
    void onAlarm(int index) override;
};

} // namespace vo
