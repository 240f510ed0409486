#pragma once
// One mission record: a small challenge tied to a part of the plane. The 90 records live in
// the statistics block of the save record, byte for byte (40 bytes each, little-endian).
#include <cstdint>
#include <memory>
#include <string>

namespace vo {

class Object;

// A game event handed to the three active missions.
struct MissionEvent {
    std::weak_ptr<Object> player; // the run's plane
    int32_t score = 0;            // the run score, for kills
    uint8_t gameStart = 0;        // a new run has begun
    uint8_t kill = 0;             // an enemy was killed
    int32_t category = 0;         // its kill category
    uint8_t bomb = 0;             // killed by a bomb
};

struct Mission {
    static constexpr size_t kRecordSize = 40;
    static constexpr int kKindCount = 11;   // kill categories 0..10 a mission can be about
    static constexpr uint8_t kSfmtTier = 4; // needs a blimp kill and the SFMT mode
    static constexpr uint8_t kVictoryTier = 255;
    static constexpr int kEnemyTypeBits = 13; // kill categories objective 3 can tell apart
    static constexpr int kCategoryCount = 3;  // part categories: weapon, body, engine
    static constexpr int kObjectiveCount = 8; // objectives 0..7
    static constexpr int kConditionCount = 14; // conditions 0..13
    static constexpr int kActiveTierLimit = 10; // a record of this tier or above is never chosen

    uint8_t category = 0; // 0 weapon, 1 body, 2 engine
    uint8_t part = 0;
    uint8_t tier = 0;
    uint8_t reserved = 0;
    int32_t objective_ = 0;
    int32_t condition = 0;
    int32_t target = 0;
    int32_t enemyKind = 0;
    uint8_t done = 0;
    uint8_t reserved2[3] = {0, 0, 0};
    int32_t progress = 0;
    uint32_t typesSeen = 0; // bit k: a kill of category k was seen (objective 3)
    int32_t lastCombo = 0;  // combo count of the last event (condition 1)
    float lastHealth = 0.0f; // plane health of the last event (condition 3)

    // The mission cannot progress in the current play mode.
    bool isLocked() const;
    // The mission's text ("Victory" for the closing record).
    std::string describe() const;
    // Advances the record by one game event; a done or locked record ignores it, and so does
    // every record while the tutorial is on. Completing it shows "COMPLETED: " and its text.
    void onEvent(const MissionEvent& event);
    // A player's shot has missed.
    void notifyMiss();
    // Brings every field that chooses, bounds or counts into the range the mission logic acts
    // on (a damaged save record). A value out of range takes the slot's fresh value (the record a
    // new save holds there, as the tuning file gives it) when that one is in range, else 0; a
    // value equal to the fresh one stays as it is. A done flag above 1 reads 1; a progress
    // outside 0..target starts again from 0, or stands at the target once done. The tier stays
    // as it is (10 or more: never active). The state fields (typesSeen, lastCombo, lastHealth)
    // set themselves right on the next event. Answers whether anything changed.
    bool bringIntoRange(const Mission& fresh);
    // The values of the fields that choose, bound or count that the mission logic does not know,
    // named ("objective 9, target -3"); empty when it knows them all.
    std::string unknownValues() const;
    // Distinct kill categories among the first 13 bits of typesSeen.
    int countTypesSeen() const;
    float getProgressRatio() const { return target != 0 ? static_cast<float>(progress) / static_cast<float>(target) : 0.0f; }

    // "fighter" / "fighters" and so on; "??" for a kind outside 0..10.
    static std::string enemyName(int count, int kind);
    // "a" or "an".
    static std::string enemyArticle(int kind);
    // The article when the count is 1, else the count in decimal.
    static std::string countText(int count, int kind);
};

} // namespace vo
