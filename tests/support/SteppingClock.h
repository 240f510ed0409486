#pragma once
// A clock for every timer that moves only when the test moves it, in microseconds.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Timer.h"

namespace testenv {

struct SteppingClock {
    static inline uint64_t us = 0;
    // Microseconds added at every read, so that a program left to itself (start-up's loading
    // frames, say) still sees time pass; 0 keeps the clock still between the test's moves.
    static inline uint64_t perRead = 0;
    static uint64_t count() { return us += perRead; }
    static uint64_t frequency() { return 1000000; }

    // Starts the clock at zero and makes every timer read it.
    static void install()
    {
        us = 0;
        perRead = 0;
        eng::Timer::setCounter(&counter);
    }
    static void release()
    {
        perRead = 0;
        eng::Timer::setCounter(nullptr);
    }

    // Microseconds a read adds while a program starts: loading's frames see a little time pass,
    // as on a quick machine, so that only a few of them are due to draw.
    static constexpr uint64_t kStartUpPerRead = 100;
    // A program's sleeper for its start-up sequence: each sleep passes at once, and overshoots to
    // two steps of 1/30 s as on a busy machine, so that the logos pass in half the frames.
    static void passStartUpSleep(float seconds)
    {
        us += std::max<uint64_t>(kTwoSteps, static_cast<uint64_t>(std::ceil(seconds * 1e6)));
    }
    static constexpr uint64_t kTwoSteps = 66667;

    static inline const eng::Timer::Counter counter{&count, &frequency};
};

} // namespace testenv
