#pragma once
// Live and lifetime statistics. For now the play-time count the frame drives and the flight
// and run bookkeeping the plane and the launch submarine call; the statistics block, kills and
// missions come with their own reader.
#include <array>
#include <cstdint>
#include <memory>

namespace vo {

class Object;

class Statistics {
public:
    Statistics() = default;
    virtual ~Statistics() = default;

    // One more step of play unless the statistics are frozen (as during the credits).
    void tickPlayTime()
    {
        if (!frozen)
            ++lifetimeTimePlayed;
    }

    // Body, engine and weapon of the last flight (random choices resolved); read and written
    // through the pointer.
    uint8_t* lastUsedParts() { return lastUsedPlanePartsBEW.data(); }
    uint8_t* selectedParts() { return selectedPlanePartBEW.data(); }
    uint8_t* currentParts() { return flightParts.data(); }

    // Clears the run counters and applies the selected parts.
    void beginFlight();
    // selected -> flight parts (255 shown as 5) and last used parts (255 drawn 0..4).
    void applySelectedParts();
    // Part-used flags of the flight's parts: [weapon], [8 + engine], [16 + body], and flag 6
    // of a category whose selection was random.
    void markFlownParts();
    // One step of the run's flight time.
    void countTimePlayed()
    {
        if (!recordingDisabled)
            ++prevTimePlayed;
    }
    // A run starts with the plane.
    void beginRun(const std::shared_ptr<Object>& plane);
    // The launch submarine has surfaced.
    void notifyLaunch() {}
    // A plasma shell missed; the active missions hear of it once they exist.
    void notifyMiss() {}

    bool frozen = false;
    uint32_t lifetimeTimePlayed = 0; // steps
    uint8_t recordingDisabled = 0;
    uint8_t missionsDisabled = 0;
    std::array<uint8_t, 3> flightParts{{0, 0, 0}};
    std::array<uint8_t, 3> selectedPlanePartBEW{{0, 0, 0}};
    std::array<uint8_t, 3> lastUsedPlanePartsBEW{{0, 0, 0}};
    std::array<uint8_t, 32> partUsed{};
    std::array<int32_t, 13> numEnemyKills{};
    int32_t previousScore = 0;
    int32_t highScore = 0, lifetimeComboHighScore = 0; // until the statistics block reader
    int32_t numLaunches = 0;
    int32_t prevNumKills = 0;
    int32_t prevNumCombos = 0;
    int32_t prevComboHighScore = 0;
    int32_t prevTimePlayed = 0;
    std::weak_ptr<Object> player;
};

} // namespace vo
