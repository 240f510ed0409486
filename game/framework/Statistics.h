#pragma once
// The game's running tally: scores, counters and kill tallies of the current run and of all
// runs, the player's level and unlock state, the 90 mission records and the per-build
// records. The persistent part, the statistics block, is stored in the save record; the
// flight's parts, the pending unlock announcements, the active missions and the recording
// flags live in memory only. Every count stops at the largest value its field holds, whatever
// a save record brought.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "game/framework/Mission.h"

namespace vo {

class Object;

// Best score, runs and blimp kills of one part combination (index body * 64 + engine * 8 +
// weapon).
struct BuildRecord {
    uint32_t blimpKills = 0;
    uint32_t games = 0;
    uint32_t bestScore = 0;
};

// A progression step waiting to be announced on the results page.
struct UnlockEvent {
    // FreeDialog is never queued: the start-up dialogs show their own texts with it.
    enum Kind { LevelUp = 0, Part = 1, PlayMode = 2, Hangar = 3, Palette = 4, RandomChoice = 5, FreeDialog = 10 };
    int32_t kind = 0;
    int32_t index = 0;
    int32_t value = 0;
    // {0, 0, 0}: what an empty queue answers.
    bool isEmpty() const { return kind == 0 && index == 0 && value == 0; }
    bool operator==(const UnlockEvent& o) const { return kind == o.kind && index == o.index && value == o.value; }
    bool operator!=(const UnlockEvent& o) const { return !(*this == o); }
};

// The 9956 bytes stored at offset 24 of the save record.
struct StatisticsBlock {
    static constexpr size_t kSize = 9956;
    static constexpr int kKillCategories = 13;
    static constexpr int kMissionCount = 90;
    static constexpr int kBuildCount = 512;
    static constexpr int kPartUsedCount = 32;

    int32_t previousScore = 0;
    int32_t highScore = 0;
    int32_t highScoreSFMT = 0;
    int32_t numLaunches = 0;
    uint32_t scoreToNextLevel = 0;
    int32_t lifetimeTotalEarnedScore = 0;
    std::array<uint8_t, 3> selectedPlanePartBEW{{0, 0, 0}};  // 255 = random
    std::array<uint8_t, 3> lastUsedPlanePartsBEW{{0, 0, 0}}; // random resolved
    int8_t currentLevel = 1;
    uint8_t reserved = 0;
    uint32_t unlockChecksum = 0x00010101;
    int32_t bulletsFired = 0;
    int32_t prevNumKills = 0;
    int32_t prevNumCombos = 0;
    int32_t prevComboHighScore = 0;
    int32_t lifetimeComboHighScore = 0;
    int32_t prevTimePlayed = 0;     // steps
    uint32_t lifetimeTimePlayed = 0; // steps
    std::array<int32_t, kKillCategories> numEnemyKills{};
    std::array<int32_t, kKillCategories> lifetimeNumEnemyKills{};
    std::array<uint32_t, 3> palettesUnlocked{};
    std::array<Mission, kMissionCount> missions{};
    std::array<BuildRecord, kBuildCount> builds{};
    std::array<uint8_t, kPartUsedCount> partUsed{};

    // Little-endian bytes of the block (kSize of them), padding written as 0.
    void encode(uint8_t* out) const;
    // Reads kSize bytes. Values are taken as they are; see Statistics::bringIntoRange.
    void decode(const uint8_t* in);
};

class Statistics {
public:
    static constexpr int kMaxLevel = 10;
    static constexpr uint8_t kRandomPart = 255;
    static constexpr int kPartsPerCategory = 6;

    Statistics();
    virtual ~Statistics() = default;

    // The tally as it stands, to read; the game changes it only through the operations below.
    const StatisticsBlock& getBlock() const { return block; }
    // Write access to the whole block for tests that set up a tally.
    StatisticsBlock& editBlock() { return block; }

    // The save record's bytes of the block, through the block's single visitor.
    void encodeBlock(uint8_t* out) const { block.encode(out); }
    // Takes the block from the save record's bytes (StatisticsBlock::kSize of them) as they
    // are; bringIntoRange repairs them.
    void decodeBlock(const uint8_t* in) { block.decode(in); }
    // Sets one of the 90 mission records from the tuning file, as it is given; other indices are
    // ignored. The record stays the slot's fresh one, which a damaged save's record of the slot
    // falls back on.
    void defineMission(size_t index, const Mission& mission);

    // Brings every value of the block that serves as an index or a bound into its range (a
    // damaged or hostile save record); answers whether anything changed.
    bool bringIntoRange();

    // Kills: the enemy's object type mapped to its kind's kill category (and achievement).
    void addKill(int objectType, bool bomb);
    void addCategoryKill(int category, bool bomb);

    // Clears the run counters and applies the selected parts.
    void beginFlight();
    // selected -> flight parts (255 shown as 5) and last used parts (255 drawn 0..4).
    void applySelectedParts();
    // Part-used flags of the flight's parts: [weapon], [8 + engine], [16 + body], and flag 6
    // of a category whose selection was random.
    void markFlownParts();
    // The open mission of the lowest tier below 10 for a part, or -1.
    int findActiveMission(int category, int part) const;
    // Chooses the three active missions for a part triple (body, engine, weapon), falling back
    // to the closed "Victory" records, and logs them.
    void chooseActiveMissions(const uint8_t* parts);
    // A run starts with the plane.
    void beginRun(const std::shared_ptr<Object>& plane);
    // The launch submarine has surfaced.
    void notifyLaunch();
    // A shot missed.
    void notifyMiss();
    // Books the run: score, level, build record, high score and its upload.
    void endGame();

    // Progression.
    void checkLevelUp();
    void unlockAll();
    void setUnlockBit(int category, int index);
    void raisePalettes(int category, int tier);
    int countCompletedMissions(int category) const;
    bool isPartUnlocked(int category, int index) const;

    // Body, engine, weapon and best score of the best build.
    std::array<uint32_t, 4> getBestBuild() const;
    int32_t getLifetimeKills() const;
    // The run's and the lifetime's play time as the statistics page shows them (H:MM:SS).
    std::string getLastTimeText() const;
    std::string getTotalTimeText() const;

    // The run's score as it stands, booked every flight step unless recording is off.
    void setRunScore(int32_t value)
    {
        if (!recordingDisabled)
            block.previousScore = value;
    }
    void recordCombo(int32_t value);
    int32_t getKills(int category) const;
    uint32_t getLevelTarget() const { return levelTarget(block.currentLevel); }
    static uint32_t levelTarget(int level) { return static_cast<uint32_t>(level * 13000 - 9000); }
    bool isAllPartsUnlocked() const { return (block.unlockChecksum & 0x1f1f1fu) == 0x1f1f1fu; }

    // One step of play over every start of the program.
    void tickPlayTime();
    // One step of the run's flight time.
    void countTimePlayed();

    // Body, engine and weapon bytes.
    const uint8_t* selectedParts() const { return block.selectedPlanePartBEW.data(); }
    const uint8_t* lastUsedParts() const { return block.lastUsedPlanePartsBEW.data(); }
    const uint8_t* currentParts() const { return flightParts.data(); }
    // The hangar's choice of body, engine and weapon (kRandomPart for a random one).
    void selectParts(uint8_t body, uint8_t engine, uint8_t weapon) { block.selectedPlanePartBEW = {body, engine, weapon}; }
    // The training flies the first plane: the choice and the last flown parts go back to 0.
    void clearPartChoice()
    {
        block.selectedPlanePartBEW = {0, 0, 0};
        block.lastUsedPlanePartsBEW = {0, 0, 0};
    }

    void queueUnlockEvent(const UnlockEvent& event) { unlockEvents.push_back(event); }
    // The oldest pending event, or {0, 0, 0} when there is none.
    UnlockEvent popUnlockEvent();

    // The three active missions: 0 weapon, 1 body, 2 engine (empty before the first choice).
    Mission* activeMission(int slot) const { return slot >= 0 && slot < 3 ? activeMissions[static_cast<size_t>(slot)] : nullptr; }

    std::array<uint8_t, 3> flightParts{{0, 0, 0}};
    std::deque<UnlockEvent> unlockEvents;
    std::array<Mission, 3> fallbackMissions;
    std::weak_ptr<Object> player;
    uint8_t recordingDisabled = 0;
    uint8_t missionsDisabled = 0;
    // Sees every event handed to an active mission (slot 0 weapon, 1 body, 2 engine); for tests.
    std::function<void(int slot, const Mission& mission, const MissionEvent& event)> missionEventObserver;

private:
    void sendEvent(const MissionEvent& event);
    void queue(int kind, int index, int value) { unlockEvents.push_back(UnlockEvent{kind, index, value}); }

    StatisticsBlock block;
    // The mission records a new save holds, as the tuning file defined them.
    std::array<Mission, StatisticsBlock::kMissionCount> freshMissions{};
    std::array<Mission*, 3> activeMissions{{nullptr, nullptr, nullptr}};
};

} // namespace vo
