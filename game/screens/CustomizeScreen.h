#pragma once
// The hangar page. For now only the mission choice it shares with the launch submarine.
#include <cstdint>

#include "game/framework/Statistics.h"

namespace vo {

class CustomizeScreen {
public:
    // Chooses and logs the three active missions for a part triple (body, engine, weapon).
    static void logActiveMissions(Statistics& statistics, const uint8_t* parts) { statistics.chooseActiveMissions(parts); }
};

} // namespace vo
