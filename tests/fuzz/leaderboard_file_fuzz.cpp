// Arbitrary bytes as the local leaderboard file: the reader never overreads and keeps its bounds
// (rows per board for others and for the player, name length, no negative score), reads the
// same rows whatever pieces the bytes arrive in, and what it writes reads back to the same rows,
// dropping nothing.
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
    boards.parse(text);
    size_t perBoard[2][2] = {};
    for (const auto& row : boards.rows) {
        if (row.board < 0 || row.board > 1 || row.name.size() > vo::LocalLeaderboards::kMaxNameBytes ||
            row.score < 0)
            std::abort();
        ++perBoard[row.board][row.who == vo::LocalLeaderboards::Who::You ? 1 : 0];
        if (vo::LeaderboardScores::fillName(row.name).size() != vo::LeaderboardScores::kNameLength)
            std::abort();
    }
    for (const auto& board : perBoard)
        if (board[0] > vo::LocalLeaderboards::kMaxRowsPerBoard || board[1] > vo::LocalLeaderboards::kMaxRowsPerBoard)
            std::abort();

    // The same bytes in two pieces, split where the first byte says.
    vo::LocalLeaderboards pieces;
    const size_t split = size > 0 ? data[0] % (size + 1) : 0;
    pieces.begin();
    pieces.feed(text.data(), split);
    pieces.feed(text.data() + split, size - split);
    pieces.end();
    if (pieces.serialize() != boards.serialize() || pieces.skippedLines != boards.skippedLines ||
        pieces.droppedRows != boards.droppedRows || pieces.cutNames != boards.cutNames)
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
    again.parse(written);
    const bool readWhole = !again.dropsSomething() && again.serialize() == written;
    if (written.size() <= vo::LocalLeaderboards::kMaxFileBytes && !readWhole)
        std::abort();
    return 0;
}
