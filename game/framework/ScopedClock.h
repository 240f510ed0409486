#pragma once
#include "engine/Timer.h"

namespace vo {

// Stack stopwatch: when it goes out of scope after more than `threshold` seconds it logs
// "Clocked " and the seconds at Info.
class ScopedClock {
public:
    explicit ScopedClock(float threshold);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    float threshold;
    eng::Timer timer;
};

} // namespace vo
