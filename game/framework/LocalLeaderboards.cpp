#include "game/framework/LocalLeaderboards.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace vo {

namespace {

const char* const kWho[] = {"rival", "friend", "you"};

bool parseScore(const std::string& text, int32_t& out)
{
    if (text.empty() || text.size() > 11)
        return false;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size())
        return false;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9')
            return false;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value < INT32_MIN || value > INT32_MAX)
        return false;
    out = static_cast<int32_t>(value);
    return true;
}

// At most kMaxNameBytes, control bytes (which would break the line format) as "?".
std::string cleanName(const std::string& name)
{
    const size_t start = std::min(name.find_first_not_of(' '), name.size());
    std::string clean = name.substr(start, LocalLeaderboards::kMaxNameBytes);
    for (char& c : clean)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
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

bool LocalLeaderboards::parse(const std::string& text)
{
    rows.clear();
    skippedLines = 0;
    if (text.size() > kMaxFileBytes)
        return false;
    size_t perBoard[kBoardCount] = {0, 0};
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        // Three words, then the name (the rest of the line).
        std::string words[3];
        size_t pos = 0;
        bool ok = true;
        for (std::string& word : words) {
            const size_t start = line.find_first_not_of(' ', pos);
            if (start == std::string::npos) {
                ok = false;
                break;
            }
            const size_t stop = std::min(line.find(' ', start), line.size());
            word = line.substr(start, stop - start);
            pos = stop;
        }
        Row row;
        row.board = ok ? boardNumber(words[0]) : -1;
        const auto who = std::find(std::begin(kWho), std::end(kWho), words[1]);
        ok = ok && row.board >= 0 && who != std::end(kWho) && parseScore(words[2], row.score);
        const size_t nameStart = ok ? line.find_first_not_of(' ', pos) : std::string::npos;
        if (!ok || nameStart == std::string::npos || perBoard[row.board] >= kMaxRowsPerBoard) {
            ++skippedLines;
            continue;
        }
        row.who = static_cast<Who>(who - std::begin(kWho));
        row.name = cleanName(line.substr(nameStart));
        ++perBoard[row.board];
        rows.push_back(std::move(row));
    }
    return true;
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
    rows.clear();
    for (const Seed& s : kSeeds) {
        rows.push_back(Row{0, s.who, s.normal, s.name});
        rows.push_back(Row{1, s.who, s.normal / 3, s.name});
    }
}

void LocalLeaderboards::submit(int board, const std::string& name, int32_t score)
{
    if (board < 0 || board >= kBoardCount)
        return;
    for (Row& row : rows) {
        if (row.board == board && row.who == Who::You) {
            row.name = cleanName(name);
            row.score = std::max(row.score, score);
            return;
        }
    }
    rows.push_back(Row{board, Who::You, score, cleanName(name)});
}

std::vector<LocalLeaderboards::Row> LocalLeaderboards::ranked(int board) const
{
    std::vector<Row> out;
    for (const Row& row : rows)
        if (row.board == board)
            out.push_back(row);
    std::stable_sort(out.begin(), out.end(), [](const Row& a, const Row& b) { return a.score > b.score; });
    return out;
}

} // namespace vo
