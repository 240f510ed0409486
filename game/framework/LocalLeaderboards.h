#pragma once
// The leaderboards of the local platform layer: a small text file in the per-user folder,
// one score a line, "<board> <who> <score> <name>" with board "Normal" or "SFMT", who
// "rival", "friend" or "you" and a score of 0 or more. A new file is seeded with invented
// rivals. The player keeps their best score per board.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace vo {

class LocalLeaderboards {
public:
    // The head of a file that is read whole. Past it only the player's own rows are looked for,
    // up to kMaxScanBytes; nothing further is read.
    static constexpr size_t kMaxFileBytes = 64 * 1024;
    static constexpr size_t kMaxScanBytes = 64u << 20;
    // Of a longer line only the start is looked at.
    static constexpr size_t kMaxLineBytes = 1024;
    // Rows kept a board: of the other names, and of the player's own, each on their own, so that
    // no number of other rows can push the player's out.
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

    // Reads a file from the stream, to its end or to kMaxScanBytes.
    void read(std::istream& in);
    // Reads the text of a file from memory.
    void parse(const std::string& text);
    // Reads a file given in pieces of any size, in order, between begin and end.
    void begin();
    void feed(const char* bytes, size_t size);
    void end();

    // Whether the rows read leave out something the file held, which a rewrite would lose.
    bool dropsSomething() const { return skippedLines > 0 || droppedRows > 0 || cutNames > 0 || cutShort; }

    std::string serialize() const;
    // The invented rivals and friends of a new file.
    void seed();

    // Keeps the better of the stored and the new score of the player (named `name`); a negative
    // score is not taken.
    void submit(int board, const std::string& name, int32_t score);
    // The rows of a board, best first (rank = position + 1).
    std::vector<Row> ranked(int board) const;

    std::vector<Row> rows;
    // Lines that could not be read (a negative score is one).
    int skippedLines = 0;
    // Rows past a board's cap, and other names' rows past the head.
    int droppedRows = 0;
    // Names cut to kMaxNameBytes (or lines to kMaxLineBytes), or with control bytes made "?".
    int cutNames = 0;
    // The file goes on past kMaxScanBytes.
    bool cutShort = false;

private:
    void clear();
    void takeLine(std::string_view line, bool inHead, bool cut);

    // The line being read (its first kMaxLineBytes), where it starts, and whether it is longer.
    std::string m_line;
    size_t m_lineStart = 0;
    bool m_lineCut = false;
    size_t m_offset = 0;
    // Rows taken per board: [board][0] other names, [board][1] the player's.
    size_t m_taken[kBoardCount][2] = {};
};

} // namespace vo
