#include "game/framework/Statistics.h"

#include "engine/Random.h"
#include "game/framework/Globals.h"

namespace vo {

void Statistics::beginFlight()
{
    prevNumKills = 0;
    prevNumCombos = 0;
    prevComboHighScore = 0;
    prevTimePlayed = 0;
    numEnemyKills.fill(0);
    applySelectedParts();
}

void Statistics::applySelectedParts()
{
    for (size_t i = 0; i < 3; ++i)
        flightParts[i] = selectedPlanePartBEW[i] == 255 ? 5 : selectedPlanePartBEW[i];
    for (size_t i = 0; i < 3; ++i) {
        uint8_t part = selectedPlanePartBEW[i];
        if (part == 255)
            part = random ? static_cast<uint8_t>(random->next() % 5u) : 0;
        lastUsedPlanePartsBEW[i] = part;
    }
}

void Statistics::markFlownParts()
{
    if (recordingDisabled)
        return;
    const uint8_t body = lastUsedPlanePartsBEW[0];
    const uint8_t engine = lastUsedPlanePartsBEW[1];
    const uint8_t weapon = lastUsedPlanePartsBEW[2];
    if (weapon < 8)
        partUsed[weapon] = 1;
    if (engine < 8)
        partUsed[8 + engine] = 1;
    if (body < 8)
        partUsed[16 + body] = 1;
    if (selectedPlanePartBEW[2] == 255)
        partUsed[6] = 1;
    if (selectedPlanePartBEW[1] == 255)
        partUsed[8 + 6] = 1;
    if (selectedPlanePartBEW[0] == 255)
        partUsed[16 + 6] = 1;
}

void Statistics::beginRun(const std::shared_ptr<Object>& plane)
{
    if (recordingDisabled)
        return;
    ++numLaunches;
    previousScore = 0;
    player = plane;
}

} // namespace vo
