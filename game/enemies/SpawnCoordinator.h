#pragma once
// The enemy spawner (object type 45), one per run. Every few steps it weighs the live enemies
// into a threat and, while its difficulty is at least that threat, sends one more enemy of a
// kind drawn from the spawn row the difficulty has reached. The difficulty rises with every
// check and every kill.
#include <cstdint>
#include <memory>

#include "game/framework/Object.h"

namespace vo {

struct EnemyKind;

class SpawnSettings;
struct SpawnRow;

class SpawnCoordinator : public Object {
public:
    // The alarm, by what it sets off.
    enum Alarm {
        AlarmCheck = 0, // the next check
    };

    // Redraws of one choice before it gives up and sends nothing.
    static constexpr int kMaxDraws = 64;
    // Steps between checks while enemies are sent, and while the threat outweighs the difficulty.
    static constexpr int kSpawnInterval = 5;
    static constexpr int kWaitInterval = 40;

    // Resets the class counters.
    SpawnCoordinator();

    void onCreate() override;
    void onAlarm(int index) override;

    // The player's plane; spawning stops once its health is 0 or less.
    void setTarget(std::weak_ptr<Object> plane) { target = std::move(plane); }
    const std::weak_ptr<Object>& getTarget() const { return target; }

    // The row the difficulty has reached: of the rows whose threshold lies strictly below it,
    // the one with the largest threshold, the later one of equal thresholds. Null when none
    // lies below.
    static const SpawnRow* findSpawnRow(const SpawnSettings& settings, float difficulty);
    // The object type to send, within the caps; 0 (logged at level Error) when no row is
    // reached, the row has no kinds, or kMaxDraws draws all met a cap.
    int chooseEnemyType();

    // The settings in use: the application's, unless a test gave its own.
    const SpawnSettings& settings() const;
    // Seam: settings to use instead of the application's (null to go back); the caller keeps
    // them alive.
    void useSettings(const SpawnSettings* own) { ownSettings = own; }

    // Starts at the spawn settings' initial difficulty and rises with kills and time.
    float difficulty = 0.0f;
    uint8_t blimpWarned = 0;
    uint8_t laserAceWarned = 0;

    // The caps' counts, set at every check (reset by every new coordinator).
    static uint32_t boatCount;
    static uint32_t blimpCount;
    static uint32_t aceCount;
    // The live enemies of every check since the coordinator was made, added up: it grows with
    // the run, so the boat cap (a share of it) binds less and less.
    static uint32_t totalCount;

private:
    // One check: weigh, maybe send one, raise the difficulty.
    void check();
    // Weighs the live enemies, sets the counters and returns the threat.
    float weighEnemies();
    void spawn(int type);
    // Makes one of the kind and sets its target.
    void spawnOne(const EnemyKind& kind);
    bool targetLives() const { return !target.expired(); }

    std::weak_ptr<Object> target;
    const SpawnSettings* ownSettings = nullptr;
    // A missing or empty row is logged once per coordinator, not at every check.
    int reportedBadRow = 0;
};

} // namespace vo
