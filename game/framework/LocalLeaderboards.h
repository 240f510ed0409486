#pragma once
// The leaderboards of the local platform layer: a small text file in the per-user folder,
// one score a line, "<board> <who> <score> <name>" with board "Normal" or "SFMT" and who
// "rival", "friend" or "you". A new file is seeded with invented rivals. The player keeps
// their best score per board.
#include <cstdint>
#include <string>
#include <vector>

namespace vo {

class LocalLeaderboards {
public:
    static constexpr size_t kMaxFileBytes = 64 * 1024;
    static constexpr size_t kMaxRowsPerBoard = 500;
    static constexpr size_t kMaxNameBytes = 64;
    static constexpr int kBoardCount = 2;

    enum class Who { Rival, Friend, You };
    struct Row {
        int board = 0;
        Who who = Who::Rival;
        int32_t score = 0;
        std::string name;
    };

    // The board number of a name ("Normal" 0, "SFMT" 1), or -1.
    static int boardNumber(const std::string& name);
    static const char* boardName(int board);

    // Reads the text of a file; lines that do not fit are skipped and counted. Answers false
    // (and keeps nothing) for a text larger than kMaxFileBytes.
    bool parse(const std::string& text);
    std::string serialize() const;
    // The invented rivals and friends of a new file.
    void seed();

    // Keeps the better of the stored and the new score of the player (named `name`).
    void submit(int board, const std::string& name, int32_t score);
    // The rows of a board, best first (rank = position + 1).
    std::vector<Row> ranked(int board) const;

    std::vector<Row> rows;
    int skippedLines = 0;
};

} // namespace vo
