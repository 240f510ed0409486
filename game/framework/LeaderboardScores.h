#pragma once
// The three downloaded views of one leaderboard, as the statistics screen shows them.
#include <array>
#include <string>

namespace vo {

struct LeaderboardEntry {
    int rank = 0;     // global rank
    std::string name; // exactly 20 characters: padded with spaces or cut
    int score = 0;
};

struct LeaderboardScores {
    static constexpr int kFriendRows = 6;
    static constexpr int kGlobalRows = 10;
    static constexpr int kAroundRows = 4;
    static constexpr size_t kNameLength = 20;

    // The player's own name, filled like the rows' names, so the screen can mark their row.
    std::string userName;
    int friendCount = 0;
    std::array<LeaderboardEntry, kFriendRows> friends;
    int globalCount = 0;
    std::array<LeaderboardEntry, kGlobalRows> global;
    int aroundCount = 0;
    std::array<LeaderboardEntry, kAroundRows> around;

    // A name padded with spaces or cut to 20 characters.
    static std::string fillName(const std::string& name)
    {
        std::string filled = name.substr(0, kNameLength);
        filled.resize(kNameLength, ' ');
        return filled;
    }
};

} // namespace vo
