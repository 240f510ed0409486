#pragma once
// Achievements and leaderboards: one process-wide wrapper over the platform layer
// (AchievementsImpl). An achievement is reported at most once per run of the program.
#include <array>
#include <memory>

#include "game/framework/LeaderboardScores.h"

namespace vo {

class AchievementsImpl;

class Achievements {
public:
    static constexpr int kCount = 12;

    // Made on first use and kept for the whole run.
    static const std::shared_ptr<Achievements>& instance();
    // Puts a fresh wrapper in place of the process's one (tests only).
    static void replaceInstance(std::shared_ptr<Achievements> fresh);

    Achievements();
    ~Achievements();

    void init();
    void connect();
    // The platform's results, once per step.
    void runCallbacks();
    bool isInitialised() const;
    // 0 nothing attempted yet, 1 done, 4 working, 6 no connection, 7 no user, 11 failed.
    int getStatus() const;
    // Reports achievement 0..11 once per run (nothing while achievements are off).
    void unlock(int id);
    // The best score of board 0 ("Normal") or 1 ("SFMT").
    void uploadScore(int score, int board);
    // Global top, around the player, friends: one after the other; status 1 when all are in.
    void downloadScores(int board);
    const LeaderboardScores& getScores() const;

    // Fixed answers on this platform.
    void beginSync() {}
    bool isSyncDone() const { return true; }
    bool isOverlayActive() const { return false; }
    void openLeaderboardView() {}
    void acknowledge() {}
    bool canRequestScores() const { return true; }

    AchievementsImpl& getImpl() { return *impl; }

    std::array<bool, kCount> unlocked{};

private:
    std::unique_ptr<AchievementsImpl> impl;
};

} // namespace vo
