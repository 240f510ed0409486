/*
 * Imitates the store platform's achievement and leaderboard calls locally: init and connect set
 * the status and queue the stats and board-lookup results, setAchievement records names for tests,
 * and scores are written to and read from a LocalLeaderboards file in the user folder. Each result
 * is a closure queued by post and run only by runCallbacks once its pump count is reached, so
 * callers must keep pumping after a request. A score download chains three requests through
 * downloadStep, and each reply fills one table of scores and then asks for the next. The
 * constructor reads the test switches once.
 */
#include "game/framework/AchievementsImpl.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/File.h"
#include "engine/Log.h"
#include "engine/Path.h"
#include "game/framework/Globals.h"

namespace vo {

namespace {

constexpr uint64_t kLocalAppId = 0x564f4c;
// Board handles are nonzero so that 0 can mean "board not found"; uploadScore and requestEntries
// subtract 1 to get the board index (Normal 0, SFMT 1).
constexpr uint64_t kNormalHandle = 1;
constexpr uint64_t kSfmtHandle = 2;
const char* const kLeaderboardFile = "leaderboards.txt";

// Indexed by achievement id 0..11; setAchievement rejects any other id before it indexes.
const char* const kApiNames[12] = {
    "ACHV_YOU_WERE_RAISED", "ACHV_BIG_SCIENCE",           "ACHV_MASTER_VROMER", "ACHV_EXPERT_VROMER",
    "ACHV_SEA_SUPERIORITY", "ACHV_AIR_SUPERIORITY",       "ACHV_UNDERWATER_SUPERIORITY",
    "ACHV_SMALL_SCIENCE",   "ACHV_SFMT",                  "ACHV_DONT_MESS",     "ACHV_SERIOUSLY",
    "ACHV_SEEN_IT_ALL",
};

void info(const std::string& text)
{
    eng::logMessage(eng::LogLevel::Info, text);
}

} // namespace

AchievementsImpl::AchievementsImpl()
{
    // Read only here, so changing the variable later has no effect on this instance; when it is
    // unset the stream is empty and every switch keeps its default.
    const char* text = std::getenv("VOLANDROS_PLATFORM");
    std::stringstream words(text ? text : "");
    std::string word;
    // Unknown words are ignored. "slow=N" takes atoi of the text after the prefix, clamped to
    // 1..100000, so "slow=0" or "slow=abc" still give a delay of 1 and a result is never due in
    // the pump that posted it.
    while (std::getline(words, word, ',')) {
        if (word == "fail")
            switches.fail = true;
        else if (word == "nouser")
            switches.noUser = true;
        else if (word == "online")
            switches.online = true;
        else if (word == "noboard")
            switches.noBoard = true;
        else if (word == "empty")
            switches.empty = true;
        else if (word.compare(0, 5, "slow=") == 0)
            switches.delay = static_cast<unsigned>(std::clamp(std::atoi(word.c_str() + 5), 1, 100000));
    }
}

AchievementsImpl::~AchievementsImpl()
{
    pending.clear();
}

std::string AchievementsImpl::leaderboardPath()
{
    return eng::File::userDirectory(saveFolderName).joinString(kLeaderboardFile).toString();
}

std::string AchievementsImpl::personaName()
{
    const char* name = std::getenv("USER");
    // An empty $USER counts as unset.
    return name && *name ? name : "PLAYER";
}

void AchievementsImpl::post(int slot, std::function<void()> deliver)
{
    // A slot holds one call: a new one cancels the one still pending there.
    if (slot != StatsCallback)
        pending.erase(std::remove_if(pending.begin(), pending.end(), [slot](const Pending& p) { return p.slot == slot; }),
                      pending.end());
    // Due is the current pump count plus the delay: with pumps at 5 and delay 1, due is 6, so the
    // next runCallbacks, which first raises pumps to 6, delivers it.
    pending.push_back(Pending{slot, pumps + switches.delay, std::move(deliver)});
}

void AchievementsImpl::runCallbacks()
{
    // Raised before the check, so a result posted with delay 1 becomes due at this new count.
    ++pumps;
    // Results posted while delivering are due in a later pump.
    std::vector<Pending> due;
    // Due entries are moved out before any of them runs, so a deliver that posts or cancels
    // (onScoresDownloaded does, through requestEntries) cannot invalidate this iteration; delivery
    // follows posting order.
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->due <= pumps) {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due)
        p.deliver();
}

void AchievementsImpl::init()
{
    // Cleared first, so a failed init leaves the instance uninitialised and a later connect tries
    // again.
    initialised = false;
    if (switches.fail) {
        status = Failed;
        eng::logMessage(eng::LogLevel::Error, "Steam: SteamAPI_Init failed?!");
        return;
    }
    // Only the low 24 bits are kept; onUserStatsReceived drops a stats result whose game differs
    // from this value.
    gameId = kLocalAppId & 0xffffffu;
    user = !switches.noUser;
    if (!user) {
        status = NoUser;
        info("Steam: no user found");
        return;
    }
    // Individual account in the public universe, numbered by the local user id.
    const uint64_t id = (uint64_t{1} << 56) | (uint64_t{1} << 52) | (uint64_t{1} << 32) | static_cast<uint32_t>(::getuid());
    info("Steam: user-ID  " + std::to_string(id));
    // Shifting out 32 bits and then 24 more leaves the top byte of id: here 1, from bit 56.
    info("Steam: universe " + std::to_string(static_cast<int32_t>(id >> 32) >> 24));
    initialised = true;
}

void AchievementsImpl::connect()
{
    if (!initialised)
        init();
    // Still uninitialised means init failed or found no user, and the status it set (Failed or
    // NoUser) is left in place.
    if (!initialised)
        return;
    status = Working;
    // Offline is the default: the status ends at NoConnection (6), yet the stats and board lookups
    // still go ahead.
    if (!switches.online) {
        info("Steam: no connection to steam server");
        status = NoConnection;
    }
    // Every callback and every upload checks this flag, so it is set before anything is posted.
    userStats = true;
    const uint64_t game = gameId;
    post(StatsCallback, [this, game] { onUserStatsReceived(game, 1); });
    const bool found = !switches.noBoard;
    // Each lookup has its own slot, so a second connect before the next pump replaces these
    // lookups, while the stats result in its exempt slot is queued a second time.
    post(NormalFind, [this, found] { onLeaderboardFound(kNormalHandle, found); });
    post(SfmtFind, [this, found] { onLeaderboardFound(kSfmtHandle, found); });
}

void AchievementsImpl::onLeaderboardFound(uint64_t handle, bool found)
{
    // A board that is not found keeps handle 0; uploadScore then stores nothing and downloadScores
    // fails.
    if (!userStats || !found)
        return;
    // An unknown handle maps to an empty name and sets neither board, but it is still logged.
    const std::string name = handle == kNormalHandle ? "Normal" : handle == kSfmtHandle ? "SFMT" : "";
    if (name == "Normal")
        normalBoard = handle;
    else if (name == "SFMT")
        sfmtBoard = handle;
    info("Steam: Found Leaderboard " + name);
}

void AchievementsImpl::onUserStatsReceived(uint64_t game, int result)
{
    if (!userStats || game != gameId)
        return;
    if (result == 1)
        info("Steam: receiving data...ok!");
    else
        eng::logMessage(eng::LogLevel::Error, "Steam: receiving data...Steam: received stats failed:" + std::to_string(result));
}

void AchievementsImpl::setAchievement(int id)
{
    // Calls before connect and ids outside 0..11 are dropped without being counted; a repeated id
    // counts again, but the set holds its name only once.
    if (!initialised || !userStats || id < 0 || id > 11)
        return;
    ++setAchievementCalls;
    storedAchievements.insert(kApiNames[id]);
    ++storeStatsCalls;
}

LocalLeaderboards& AchievementsImpl::boards()
{
    // The file is read once per instance; later calls return the rows in memory, including scores
    // submitted since.
    if (boardsRead)
        return localBoards;
    boardsRead = true;
    // boardFile is bound to the path only here, on the first call, and storeBoards writes through
    // it.
    boardFile = UserFile(leaderboardPath());
    const std::string& path = boardFile.path();
    std::ifstream in;
    const UserFile::Found found = boardFile.open(in);
    if (found != UserFile::Found::Opened) {
        // Missing, or not a file: a new one, seeded, takes its place (what is there is kept aside).
        localBoards.seed();
        storeBoards();
        return localBoards;
    }
    // read counts what it skipped, dropped or cut; each nonzero count is logged below as a warning
    // with the path.
    localBoards.read(in);
    const auto warn = [&path](const std::string& what) {
        eng::logMessage(eng::LogLevel::Warning, "Leaderboard file: " + what + ": " + path);
    };
    if (localBoards.skippedLines > 0)
        warn(std::to_string(localBoards.skippedLines) + " lines skipped");
    if (localBoards.droppedRows > 0)
        warn(std::to_string(localBoards.droppedRows) + " rows left out (more than " +
             std::to_string(LocalLeaderboards::kMaxRowsPerBoard) + " a board, or others' rows past byte " +
             std::to_string(LocalLeaderboards::kMaxFileBytes) + ")");
    if (localBoards.cutNames > 0)
        warn(std::to_string(localBoards.cutNames) + " names cut to " +
             std::to_string(LocalLeaderboards::kMaxNameBytes) + " bytes or with control bytes replaced");
    if (localBoards.cutShort)
        warn("nothing past byte " + std::to_string(LocalLeaderboards::kMaxScanBytes) + " is read");
    // Written back, the rows alone would lose the rest: the file is kept whole first.
    if (localBoards.dropsSomething())
        boardFile.keepAsideBeforeNextWrite();
    return localBoards;
}

void AchievementsImpl::storeBoards()
{
    // Called after each seed and each submit, so the file follows the rows held in memory.
    boardFile.write(localBoards.serialize());
}

void AchievementsImpl::uploadScore(int score, int board)
{
    // Set by the file loader when a data file fails its signature check; it blocks uploads before
    // any other check.
    if (resourcesModified) {
        eng::logMessage(eng::LogLevel::Error,
                        "Attempt to modify game resources detected. Leaderboard post functionality disabled.");
        return;
    }
    if (!userStats)
        return;
    const uint64_t handle = board == 0 ? normalBoard : board == 1 ? sfmtBoard : 0;
    // Only board 0 (Normal) and board 1 (SFMT) exist; any other value returns before anything is
    // counted.
    if (board != 0 && board != 1)
        return;
    // Counted even when the board was not found and nothing is stored.
    ++uploadCalls;
    // Keep-best: the platform keeps the better score; a board not found takes nothing.
    if (handle != 0) {
        // handle - 1 gives the board index: Normal 1 becomes 0 and SFMT 2 becomes 1.
        boards().submit(static_cast<int>(handle - 1), personaName(), score);
        storeBoards();
    }
    // An empty result is still posted, and it replaces an upload result that has not yet been
    // delivered.
    post(Upload, [] {});
}

void AchievementsImpl::downloadScores(int board)
{
    // Working lasts until the third reply sets Done; a board that is unknown or not found sets
    // Failed at once.
    status = Working;
    const uint64_t handle = board == 0 ? normalBoard : board == 1 ? sfmtBoard : 0;
    if (handle == 0) {
        status = Failed;
        eng::logMessage(eng::LogLevel::Error, "Steam: Failed to get Leaderboards handle for type " + std::to_string(board));
        return;
    }
    // A download started while another reply is still queued replaces it in the Download slot and
    // restarts at step 0.
    downloadStep = 0;
    // Request 0 from 0 to 10 means ranks 1 to 10, since the start is raised to at least 1.
    requestEntries(handle, 0, 0, 10);
}

void AchievementsImpl::requestEntries(uint64_t handle, int request, int start, int end)
{
    // With the empty switch both vectors stay empty, so every reply fills its table with zero
    // rows.
    std::vector<LocalLeaderboards::Row> rows;
    std::vector<int> ranks;
    if (!switches.empty) {
        const std::vector<LocalLeaderboards::Row> all = boards().ranked(static_cast<int>(handle - 1));
        // 1-based rank of the player's row, -1 when there is none; if several rows are the
        // player's, the last one counts.
        int own = -1;
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].who == LocalLeaderboards::Who::You)
                own = static_cast<int>(i) + 1;
        for (size_t i = 0; i < all.size(); ++i) {
            const int rank = static_cast<int>(i) + 1;
            bool take = false;
            // Request 0 takes absolute ranks; request 1 takes ranks relative to the player (own 7,
            // start -2, end 1 gives ranks 5 to 8) and nothing when there is no own row; request 2
            // ignores start and end and takes every row that is not a rival.
            if (request == 0)
                take = rank >= std::max(start, 1) && rank <= end;
            else if (request == 1)
                take = own > 0 && rank >= own + start && rank <= own + end;
            else
                take = all[i].who != LocalLeaderboards::Who::Rival;
            if (take) {
                rows.push_back(all[i]);
                ranks.push_back(rank);
            }
        }
    }
    // rows and ranks are captured by value, so the reply shows the board as it was at request
    // time.
    post(Download, [this, handle, rows, ranks] { onScoresDownloaded(handle, rows, ranks); });
}

void AchievementsImpl::onScoresDownloaded(uint64_t handle, const std::vector<LocalLeaderboards::Row>& rows,
                                          const std::vector<int>& ranks)
{
    // At most capacity rows are copied, each with its real rank, and count becomes the number
    // copied.
    const auto fill = [&rows, &ranks](int& count, LeaderboardEntry* table, int capacity) {
        count = std::min(static_cast<int>(rows.size()), capacity);
        for (int i = 0; i < count; ++i) {
            table[i].rank = ranks[static_cast<size_t>(i)];
            table[i].name = LeaderboardScores::fillName(rows[static_cast<size_t>(i)].name);
            table[i].score = rows[static_cast<size_t>(i)].score;
        }
    };
    // Each step fills one table and requests the next, whose reply comes in a later pump: the top
    // ten, then two above to one below the player, then all non-rival rows.
    switch (downloadStep) {
    case 0:
        fill(scores.globalCount, scores.global.data(), LeaderboardScores::kGlobalRows);
        requestEntries(handle, 1, -2, 1);
        break;
    case 1:
        fill(scores.aroundCount, scores.around.data(), LeaderboardScores::kAroundRows);
        requestEntries(handle, 2, 0, 6);
        break;
    case 2:
        fill(scores.friendCount, scores.friends.data(), LeaderboardScores::kFriendRows);
        scores.userName = LeaderboardScores::fillName(personaName());
        status = Done;
        break;
    default:
        break;
    }
    // Raised after the switch, so the next reply is taken as the next step; replies after step 2
    // change nothing.
    ++downloadStep;
}

} // namespace vo
