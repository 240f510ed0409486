// Arbitrary bytes as the local leaderboard file: the reader never overreads, keeps its bounds
// (rows per board, name length), and what it writes reads back to the same rows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/framework/LeaderboardScores.h"
#include "game/framework/LocalLeaderboards.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    vo::LocalLeaderboards boards;
    if (!boards.parse(text))
        return size > vo::LocalLeaderboards::kMaxFileBytes ? 0 : (std::abort(), 0);
    size_t perBoard[2] = {0, 0};
    for (const auto& row : boards.rows) {
        if (row.board < 0 || row.board > 1 || row.name.size() > vo::LocalLeaderboards::kMaxNameBytes)
            std::abort();
        ++perBoard[row.board];
        if (vo::LeaderboardScores::fillName(row.name).size() != vo::LeaderboardScores::kNameLength)
            std::abort();
    }
    if (perBoard[0] > vo::LocalLeaderboards::kMaxRowsPerBoard || perBoard[1] > vo::LocalLeaderboards::kMaxRowsPerBoard)
        std::abort();
    boards.submit(static_cast<int>(size % 3), "PLAYER", static_cast<int32_t>(size));
    for (int board = 0; board < 2; ++board) {
        const auto ranked = boards.ranked(board);
        for (size_t i = 1; i < ranked.size(); ++i)
            if (ranked[i - 1].score < ranked[i].score)
                std::abort();
    }
    const std::string written = boards.serialize();
    vo::LocalLeaderboards again;
    if (written.size() <= vo::LocalLeaderboards::kMaxFileBytes) {
        if (!again.parse(written) || again.serialize() != written)
            std::abort();
    }
    return 0;
}
