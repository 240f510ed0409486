#pragma once
// A clock for every timer that moves only when the test moves it, in microseconds.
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

    static inline const eng::Timer::Counter counter{&count, &frequency};
};

} // namespace testenv
