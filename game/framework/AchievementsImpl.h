#pragma once
// The platform side of achievements and leaderboards: a local layer that answers the calls of
// the store platform the way the game expects. It is offline (status 6 after connecting), has
// no remote storage, keeps the leaderboards in a file of the per-user folder and delivers every
// result only inside runCallbacks, one pump after the call.
//
// Test switch: the environment variable VOLANDROS_PLATFORM, words separated by commas:
// "fail" (start-up fails), "nouser", "online" (logged on), "noboard" (boards are not found),
// "empty" (downloads bring no rows), "slow=N" (results arrive N pumps after the call).
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/framework/LeaderboardScores.h"
#include "game/framework/LocalLeaderboards.h"
#include "game/framework/UserFile.h"

namespace vo {

class AchievementsImpl {
public:
    // Status codes.
    enum Status { Idle = 0, Done = 1, Working = 4, NoConnection = 6, NoUser = 7, Failed = 11 };

    AchievementsImpl();
    ~AchievementsImpl();

    void init();
    void connect();
    // Delivers the results that are due.
    void runCallbacks();
    void setAchievement(int id);
    void uploadScore(int score, int board);
    void downloadScores(int board);

    // The leaderboard file in the per-user folder.
    static std::string leaderboardPath();
    // The player's name: $USER, else "PLAYER".
    static std::string personaName();

    int status = Idle;
    LeaderboardScores scores;
    bool initialised = false;
    int downloadStep = 0;
    uint64_t gameId = 0;
    bool user = false;
    bool userStats = false;
    uint64_t normalBoard = 0;
    uint64_t sfmtBoard = 0;

    // What reached the platform, for tests.
    int setAchievementCalls = 0;
    int storeStatsCalls = 0;
    int uploadCalls = 0;
    std::set<std::string> storedAchievements;

private:
    enum Slot { NormalFind, SfmtFind, Upload, Download, StatsCallback, SlotCount };
    struct Pending {
        int slot;
        unsigned due;
        std::function<void()> deliver;
    };
    struct Switches {
        bool fail = false, noUser = false, online = false, noBoard = false, empty = false;
        unsigned delay = 1;
    };

    void post(int slot, std::function<void()> deliver);
    void onLeaderboardFound(uint64_t handle, bool found);
    void onUserStatsReceived(uint64_t game, int result);
    void requestEntries(uint64_t handle, int request, int start, int end);
    void onScoresDownloaded(uint64_t handle, const std::vector<LocalLeaderboards::Row>& rows,
                            const std::vector<int>& ranks);
    LocalLeaderboards& boards();
    void storeBoards();

    Switches switches;
    std::vector<Pending> pending;
    unsigned pumps = 0;
    bool boardsRead = false;
    LocalLeaderboards localBoards;
    UserFile boardFile{std::string()};
};

} // namespace vo
