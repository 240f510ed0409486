/*
 * Times a scope and logs the duration only when it exceeds the threshold.
 */
#include "game/framework/ScopedClock.h"

#include "engine/Log.h"

namespace vo {

ScopedClock::ScopedClock(float seconds) : threshold(seconds) {}

ScopedClock::~ScopedClock()
{
    const float seconds = static_cast<float>(timer.elapsed());
    // The comparison is strict, so a duration equal to the threshold is not logged.
    if (seconds > threshold)
        eng::defaultLog << eng::LogLevel::Info << "Clocked " << seconds << eng::LogEnd;
}

} // namespace vo
