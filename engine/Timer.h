#pragma once
#include <cstdint>

namespace eng {

// Stopwatch over the high-resolution performance counter, in seconds; runs from construction.
class Timer {
public:
    Timer();
    virtual ~Timer();
    Timer(const Timer& other) = default;
    Timer& operator=(const Timer& other) = default;

    // Sets the start to the current count and returns it.
    uint64_t restart();
    // Seconds since the start; the count difference is taken as unsigned.
    double elapsed() const;

    // The counter every timer reads. Tests install a counter of their own to make time
    // stand still or step; nullptr restores the platform's counter.
    struct Counter {
        uint64_t (*count)();
        uint64_t (*frequency)();
    };
    static void setCounter(const Counter* counter);

private:
    // Held in the timer itself: timers are made several times a step.
    struct Record {
        uint64_t frequency;
        uint64_t start;
    };
    Record m_record;
};

} // namespace eng
