/*
 * Formats a step count as H:MM:SS at 30 steps a second, 1800 a minute and 108000 an hour. For
 * example, 111630 steps gives 1:02:01.
 */
#include "game/framework/TextFormat.h"

namespace vo {

std::string formatTime(uint32_t steps)
{
    const uint32_t hours = steps / 108000u;
    const uint32_t minutes = (steps / 1800u) % 60u;
    const uint32_t seconds = (steps / 30u) % 60u;
    const auto twoDigits = [](uint32_t v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
    return std::to_string(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds);
}

} // namespace vo
