#include "game/framework/Mission.h"

#include "engine/Log.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/Statistics.h"

namespace vo {

namespace {

struct KindWords {
    const char* singular;
    const char* plural;
    const char* article;
};

const KindWords kKinds[Mission::kKindCount] = {
    {"enemy", "enemies", "an"},
    {"fighter", "fighters", "a"},
    {"boat", "boats", "a"},
    {"battleship", "battleships", "a"},
    {"jet", "jets", "a"},
    {"ace", "aces", "an"},
    {"-CLASSIFIED no. 1-", "-CLASSIFIED no. 1-", "a"},
    {"submarine", "submarines", "a"},
    {"-CLASSIFIED no. 2-", "-CLASSIFIED no. 2-", "a"},
    {"blimp", "blimps", "a"},
    {"missile", "missiles", "a"},
};

constexpr int kBlimpKind = 9;

bool validKind(int kind)
{
    if (kind >= 0 && kind < Mission::kKindCount)
        return true;
    eng::logMessage(eng::LogLevel::Error, "unknown Mission getEnemyName Type " + std::to_string(kind));
    return false;
}

bool sfmtMode()
{
    return gameData && gameData->sfmt() != 0;
}

bool blimpEverKilled()
{
    return statistics && statistics->getBlock().lifetimeNumEnemyKills[kBlimpKind] > 0;
}

} // namespace

std::string Mission::enemyName(int count, int kind)
{
    if (!validKind(kind))
        return "??";
    return count == 1 ? kKinds[kind].singular : kKinds[kind].plural;
}

std::string Mission::enemyArticle(int kind)
{
    if (!validKind(kind))
        return "a";
    return kKinds[kind].article;
}

std::string Mission::countText(int count, int kind)
{
    return count == 1 ? enemyArticle(kind) : std::to_string(count);
}

bool Mission::isLocked() const
{
    if (tier == kVictoryTier)
        return false;
    if (tier == kSfmtTier)
        return !blimpEverKilled() || !sfmtMode();
    return sfmtMode();
}

std::string Mission::describe() const
{
    if (tier == kVictoryTier)
        return "Victory";
    if (tier == kSfmtTier && !blimpEverKilled())
        return "kill a blimp to unlock this mission";
    if (tier == kSfmtTier && !sfmtMode())
        return "switch to SFMT for this mission";
    if (tier != kSfmtTier && sfmtMode())
        return "beat all normal missions first";

    const int n = target;
    std::string text;
    switch (objective_) {
    case 0: text = "kill " + countText(n, enemyKind) + " " + enemyName(n, enemyKind); break;
    case 1: text = "play " + countText(n, 1) + " games"; break;
    case 2: text = "score over " + countText(n, 0); break;
    case 3: text = "kill " + countText(n, 0) + " enemy types"; break;
    case 4: text = "get a " + (n == 20 ? std::string("MAX!") : "x" + countText(n, 0)) + " combo"; break;
    case 5: text = "bomb " + countText(n, enemyKind) + " " + enemyName(n, enemyKind); break;
    case 6: text = "encounter " + countText(n, enemyKind) + " " + enemyName(n, enemyKind); break;
    case 7: text = "kill " + countText(n, 1) + " in a row, " + enemyName(n, enemyKind) + " only"; break;
    default:
        eng::logMessage(eng::LogLevel::Error, "unknown Mission objective type " + std::to_string(objective_));
        break;
    }
    static const char* const kSuffixes[] = {
        "",                      " in one combo",    ", falling nonstop", " while undamaged",
        " without ever firing", ", firing nonstop", " without missing",  " while on fire",
        " at MAX! combo",       ", boosting nonstop", " in set time(?)", " after death",
        " in one game",         " with your eyes closed",
    };
    if (condition == 0) {
        if (n > 1 && objective_ == 0)
            text += " in total";
    } else if (condition > 0 && condition < static_cast<int>(sizeof(kSuffixes) / sizeof(kSuffixes[0]))) {
        text += kSuffixes[condition];
    } else {
        eng::logMessage(eng::LogLevel::Error, "unknown Mission condition type " + std::to_string(condition));
    }
    return text + "  (" + std::to_string(progress) + "/" + std::to_string(target) + ")";
}

void Mission::onEvent(const MissionEvent&)
{
    // The objectives and conditions that advance a record come with the mission logic; until
    // then the records keep their progress.
}

void Mission::notifyMiss()
{
    if (!done && !isLocked() && condition == 6)
        progress = 0;
}

} // namespace vo
