#pragma once
// Text made from the game's numbers for the pages and the log.
#include <cstdint>
#include <string>

namespace vo {

// Steps as H:MM:SS (30 steps a second; hours unpadded).
std::string formatTime(uint32_t steps);

} // namespace vo
