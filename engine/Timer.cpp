/*
 * Stopwatches read ticks through one swappable pair of count and frequency functions, which
 * default to SDL's performance counter.
 */
#include "engine/Timer.h"

#include <SDL.h>

namespace eng {

namespace {

uint64_t platformCount() { return SDL_GetPerformanceCounter(); }
uint64_t platformFrequency() { return SDL_GetPerformanceFrequency(); }

const Timer::Counter s_platform{&platformCount, &platformFrequency};
const Timer::Counter* s_counter = &s_platform;

} // namespace

void Timer::setCounter(const Counter* counter)
{
    s_counter = counter ? counter : &s_platform;
}

Timer::Timer() : m_record{s_counter->frequency(), s_counter->count()}
{
    // A zero frequency becomes 1 so that elapsed never divides by zero.
    if (m_record.frequency == 0)
        m_record.frequency = 1;
}

Timer::~Timer() = default;

uint64_t Timer::restart()
{
    m_record.start = s_counter->count();
    return m_record.start;
}

double Timer::elapsed() const
{
    // The counter is looked up at each call, so a timer started under one counter and read under
    // another mixes counts from both.
    const uint64_t ticks = s_counter->count() - m_record.start;
    return static_cast<double>(ticks) / static_cast<double>(m_record.frequency);
}

} // namespace eng
