/*
 * Keeps the offline leaderboards as rows of board, owner kind, score and name, and reads them from
 * a line format of "board who score name". The file is read through begin(), feed() and end(), in
 * that order. feed() accepts chunks of any size, reassembles lines across chunk borders, caps each
 * line's length and the total scanned bytes, and hands complete lines to takeLine(). takeLine()
 * validates each line and counts rows per board and owner kind, using the counters that clear()
 * resets. serialize() writes the same format back. seed(), submit() and ranked() build, update and
 * order the rows.
 */
#include "game/framework/LocalLeaderboards.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace vo {

namespace {

// Indices here must follow the order of Who, since takeLine converts a found position into Who and
// serialize indexes this table by Who.
const char* const kWho[] = {"rival", "friend", "you"};

// A score: 0 or more, decimal digits only.
bool parseScore(std::string_view text, int32_t& out)
{
    // At most ten digits, so "2147483648" passes the length test but fails the INT32_MAX test. A
    // sign such as "-5" fails at the first character.
    if (text.empty() || text.size() > 10)
        return false;
    int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (value > INT32_MAX)
        return false;
    out = static_cast<int32_t>(value);
    return true;
}

// At most kMaxNameBytes, control bytes (which would break the line format) as "?". `cut` is set
// when the name had to be changed so.
std::string cleanName(std::string_view name, bool& cut)
{
    // For an all-space name, find returns npos; min turns that into name.size(), giving an empty
    // result that becomes "?".
    const size_t start = std::min(name.find_first_not_of(' '), name.size());
    std::string clean(name.substr(start, LocalLeaderboards::kMaxNameBytes));
    // This flags bytes dropped by the length limit; trailing spaces are kept and do not count as
    // cut.
    cut = name.size() - start > clean.size();
    for (char& c : clean) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = '?';
            cut = true;
        }
    }
    return clean.empty() ? std::string("?") : clean;
}

} // namespace

int LocalLeaderboards::boardNumber(const std::string& name)
{
    if (name == "Normal")
        return 0;
    if (name == "SFMT")
        return 1;
    return -1;
}

const char* LocalLeaderboards::boardName(int board)
{
    return board == 1 ? "SFMT" : "Normal";
}

void LocalLeaderboards::clear()
{
    rows.clear();
    skippedLines = 0;
    droppedRows = 0;
    cutNames = 0;
    cutShort = false;
    // Row counts per board: [0] counts rival and friend rows, [1] counts the player's own rows.
    for (auto& board : m_taken)
        board[0] = board[1] = 0;
}

void LocalLeaderboards::begin()
{
    clear();
    m_line.clear();
    m_lineStart = 0;
    m_lineCut = false;
    m_offset = 0;
}

void LocalLeaderboards::feed(const char* bytes, size_t size)
{
    if (m_offset + size > kMaxScanBytes) {
        cutShort = true;
        // Trims the chunk to what is left of the scan limit; once the offset is at or past the
        // limit, nothing more is taken.
        size = m_offset < kMaxScanBytes ? kMaxScanBytes - m_offset : 0;
    }
    const char* const stop = bytes + size;
    while (bytes < stop) {
        const size_t left = static_cast<size_t>(stop - bytes);
        const char* const newline = static_cast<const char*>(std::memchr(bytes, '\n', left));
        const char* const lineEnd = newline ? newline : stop;
        const size_t room = kMaxLineBytes - m_line.size();
        const size_t length = static_cast<size_t>(lineEnd - bytes);
        // Bytes beyond the line limit are dropped but still counted in m_offset, so later line
        // starts stay true file positions.
        m_line.append(bytes, std::min(length, room));
        m_lineCut = m_lineCut || length > room;
        m_offset += length;
        bytes = lineEnd;
        if (!newline)
            break;
        // Whether a line counts as being in the head is decided by where it started, not where it
        // ended.
        takeLine(m_line, m_lineStart < kMaxFileBytes, m_lineCut);
        ++bytes;
        ++m_offset;
        m_line.clear();
        m_lineCut = false;
        m_lineStart = m_offset;
    }
}

void LocalLeaderboards::end()
{
    // The last line needs no line break; one that the scan limit cut off is not read.
    if (!cutShort)
        takeLine(m_line, m_lineStart < kMaxFileBytes, m_lineCut);
    m_line.clear();
    m_lineCut = false;
}

void LocalLeaderboards::parse(const std::string& text)
{
    begin();
    feed(text.data(), text.size());
    end();
}

void LocalLeaderboards::read(std::istream& in)
{
    begin();
    std::vector<char> chunk(64 * 1024);
    // Reading stops once the scan limit is hit, so a very large stream is not read to its end.
    while (in && !cutShort) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        feed(chunk.data(), static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    }
    end();
}

void LocalLeaderboards::takeLine(std::string_view line, bool inHead, bool cut)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.empty())
        return;
    // Three words, then the name (the rest of the line).
    std::string_view words[3];
    size_t pos = 0;
    bool ok = true;
    for (std::string_view& word : words) {
        const size_t start = line.find_first_not_of(' ', pos);
        if (start == std::string_view::npos) {
            ok = false;
            break;
        }
        const size_t stop = std::min(line.find(' ', start), line.size());
        word = line.substr(start, stop - start);
        pos = stop;
    }
    Row row;
    row.board = ok ? boardNumber(std::string(words[0])) : -1;
    const auto who = std::find(std::begin(kWho), std::end(kWho), words[1]);
    ok = ok && row.board >= 0 && who != std::end(kWho) && parseScore(words[2], row.score);
    // The name is everything after the third word, so "Normal you 1200 Sea Dog" gives the name
    // "Sea Dog". A line with only three words is skipped.
    const size_t nameStart = ok ? line.find_first_not_of(' ', pos) : std::string_view::npos;
    if (nameStart == std::string_view::npos) {
        ++skippedLines;
        return;
    }
    row.who = static_cast<Who>(who - std::begin(kWho));
    const bool own = row.who == Who::You;
    size_t& taken = m_taken[row.board][own ? 1 : 0];
    // The player's own rows are taken wherever they start, while other rows must start inside the
    // head. Both are capped per board by kMaxRowsPerBoard.
    if (taken >= kMaxRowsPerBoard || (!own && !inHead)) {
        ++droppedRows;
        return;
    }
    bool nameCut = false;
    row.name = cleanName(line.substr(nameStart), nameCut);
    // A line cut by the line length limit counts as a cut name even when its name was not
    // shortened here.
    if (nameCut || cut)
        ++cutNames;
    ++taken;
    rows.push_back(std::move(row));
}

std::string LocalLeaderboards::serialize() const
{
    std::ostringstream out;
    for (const Row& row : rows)
        out << boardName(row.board) << ' ' << kWho[static_cast<int>(row.who)] << ' ' << row.score << ' ' << row.name
            << '\n';
    return out.str();
}

void LocalLeaderboards::seed()
{
    struct Seed {
        Who who;
        int32_t normal;
        const char* name;
    };
    static const Seed kSeeds[] = {
        {Who::Rival, 412000, "Admiral Kestrel"},   {Who::Rival, 287500, "Wrenna Holt"},
        {Who::Friend, 196300, "Deckhand Oskar"},    {Who::Rival, 151000, "Captain Mirabel Quay"},
        {Who::Rival, 98800, "Tobias Gale"},         {Who::Friend, 74250, "Lieutenant Brine"},
        {Who::Rival, 52000, "Sable Harrow"},        {Who::Rival, 31400, "Petty Officer Lund"},
        {Who::Friend, 18750, "Ensign Pim"},         {Who::Rival, 9600, "Cook Amadou"},
        {Who::Rival, 4200, "Radio Operator Vesna"}, {Who::Rival, 1500, "Stowaway"},
    };
    // Any existing rows are dropped first, and each seed appears on both boards.
    clear();
    for (const Seed& s : kSeeds) {
        rows.push_back(Row{0, s.who, s.normal, s.name});
        // The second board gets a third of the score by integer division, so 98800 becomes 32933.
        rows.push_back(Row{1, s.who, s.normal / 3, s.name});
    }
}

void LocalLeaderboards::submit(int board, const std::string& name, int32_t score)
{
    if (board < 0 || board >= kBoardCount || score < 0)
        return;
    bool cut = false;
    for (Row& row : rows) {
        if (row.board == board && row.who == Who::You) {
            row.name = cleanName(name, cut);
            // The player keeps one row per board with their best score, while the name follows the
            // latest submission.
            row.score = std::max(row.score, score);
            return;
        }
    }
    rows.push_back(Row{board, Who::You, score, cleanName(name, cut)});
}

std::vector<LocalLeaderboards::Row> LocalLeaderboards::ranked(int board) const
{
    std::vector<Row> out;
    for (const Row& row : rows)
        if (row.board == board)
            out.push_back(row);
    // The sort is stable, so rows with equal scores keep the order they have in rows.
    std::stable_sort(out.begin(), out.end(), [](const Row& a, const Row& b) { return a.score > b.score; });
    return out;
}

} // namespace vo
