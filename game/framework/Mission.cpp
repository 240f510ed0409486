/*
 * Drives one mission record. Each game event passes first through the condition, which may reset
 * progress or let the event count, and then through the objective, which adds to or sets progress
 * and marks the record done at its target. Locking and the mission text depend on the tier, the
 * play mode and whether a blimp was ever killed, all read from the global game data and
 * statistics. visitBoundedFields lists the range-checked fields once, so bringIntoRange repairs
 * them and unknownValues reports them by the same rules.
 */
#include "game/framework/Mission.h"

#include <algorithm>
#include <limits>

#include "engine/Log.h"
#include "game/framework/EnemyKind.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/framework/Statistics.h"
#include "game/hud/BackController.h"
#include "game/hud/MissionText.h"
#include "game/player/Player.h"

namespace vo {

namespace {

// The blimp's kill category: it indexes the lifetime kill counts and is the only kind objective 6
// expects.
constexpr int kBlimpKind = 9;

// One more, stopping at the largest count a record can hold (a save record may carry any).
void countOne(int32_t& progress)
{
    // At the int32 maximum the count stays where it is, since going further would overflow a
    // signed int.
    if (progress < std::numeric_limits<int32_t>::max())
        ++progress;
}

bool validKind(int kind)
{
    // Kinds 0..10 pass. Any other kind is logged, and the name and article helpers then return
    // their fallbacks.
    if (kind >= 0 && kind < Mission::kKindCount)
        return true;
    eng::logMessage(eng::LogLevel::Error, "unknown Mission getEnemyName Type " + std::to_string(kind));
    return false;
}

bool sfmtMode()
{
    // Without game data the mode counts as normal, not SFMT.
    return gameData && gameData->sfmt() != 0;
}

bool blimpEverKilled()
{
    // Without statistics no blimp counts as killed, so the SFMT tier stays locked.
    return statistics && statistics->getBlock().lifetimeNumEnemyKills[kBlimpKind] > 0;
}

// The fields the mission logic chooses, bounds or counts by, each named, with the values it
// knows. The tier is not among them: any tier is a valid choice, and one of 10 or more is simply
// never active.
template <class Visit>
void visitBoundedFields(Visit visit)
{
    // below(n) builds a check for 0 <= value < n. The generic inner lambda serves the uint8_t and
    // int32_t fields alike; for example, below(3) passes category 2 and rejects 3.
    const auto below = [](int limit) { return [limit](auto value) { return value >= 0 && value < limit; }; };
    visit("category", &Mission::category, below(Mission::kCategoryCount));
    visit("part", &Mission::part, below(Statistics::kPartsPerCategory));
    visit("objective", &Mission::objective_, below(Mission::kObjectiveCount));
    visit("condition", &Mission::condition, below(Mission::kConditionCount));
    visit("enemy kind", &Mission::enemyKind, below(Mission::kKindCount));
    // The target only has to be non-negative; it has no upper bound.
    visit("target", &Mission::target, [](int32_t value) { return value >= 0; });
}

// A value that fits, or that the slot's fresh record holds too, stays; any other takes the fresh
// value when that fits, else 0.
template <class Value, class Fits>
bool settle(Value& value, Value fresh, Fits fits)
{
    // Example: an objective of 9 with a fresh 2 becomes 2. With a fresh 9 it stays 9, since the
    // fresh record holds it too. With a fresh 12 it becomes 0, because neither value fits.
    if (fits(value) || value == fresh)
        return false;
    value = fits(fresh) ? fresh : Value{};
    return true;
}

template <class Value>
bool change(Value& value, Value replacement)
{
    // Reports true only when the value really differs, so bringIntoRange answers false for a
    // record that was already in range.
    if (value == replacement)
        return false;
    value = replacement;
    return true;
}

} // namespace

bool Mission::bringIntoRange(const Mission& fresh)
{
    bool changed = false;
    // The member pointer from the visitor picks the same field in this record and in the fresh
    // one, so each bounded field is settled against its own counterpart.
    visitBoundedFields([&](const char*, auto field, auto fits) { changed |= settle(this->*field, fresh.*field, fits); });
    if (done > 1)
        changed |= change(done, uint8_t{1});
    // Runs after the target has been settled, so progress is checked against the repaired target.
    // For example, progress 50 over target 20 becomes 20 if done, else 0.
    if (progress < 0 || progress > target)
        changed |= change(progress, done ? target : 0);
    return changed;
}

std::string Mission::unknownValues() const
{
    std::string text;
    // Only fields whose check fails are listed, comma-separated in visit order.
    visitBoundedFields([&](const char* name, auto field, auto fits) {
        if (!fits(this->*field))
            text += (text.empty() ? "" : ", ") + std::string(name) + " " + std::to_string(this->*field);
    });
    return text;
}

std::string Mission::enemyName(int count, int kind)
{
    if (!validKind(kind))
        return "??";
    // A kind in range that has no EnemyKind row falls through to the generic words.
    if (const EnemyKind* row = findEnemyKindByCategory(kind))
        return count == 1 ? row->singular : row->plural;
    // Kind 0: any enemy.
    return count == 1 ? "enemy" : "enemies";
}

std::string Mission::enemyArticle(int kind)
{
    if (!validKind(kind))
        return "a";
    if (const EnemyKind* row = findEnemyKindByCategory(kind))
        return row->article;
    return "an";
}

std::string Mission::countText(int count, int kind)
{
    // For any count other than 1 the kind is ignored: countText(3, k) gives "3".
    return count == 1 ? enemyArticle(kind) : std::to_string(count);
}

bool Mission::isLocked() const
{
    // The victory record is never locked. The SFMT tier needs both a blimp kill at some time and
    // the SFMT mode. Every other tier is locked exactly while SFMT mode is on.
    if (tier == kVictoryTier)
        return false;
    if (tier == kSfmtTier)
        return !blimpEverKilled() || !sfmtMode();
    return sfmtMode();
}

std::string Mission::describe() const
{
    // The lock reasons are checked in the same order as in isLocked, so a locked record shows why
    // it is locked instead of its goal.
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
    // A combo target of 20 reads "MAX!", matching condition 8's test of combo >= 20; other targets
    // read like "x5".
    case 4: text = "get a " + (n == 20 ? std::string("MAX!") : "x" + countText(n, 0)) + " combo"; break;
    case 5: text = "bomb " + countText(n, enemyKind) + " " + enemyName(n, enemyKind); break;
    case 6: text = "encounter " + countText(n, enemyKind) + " " + enemyName(n, enemyKind); break;
    case 7: text = "kill " + countText(n, 1) + " in a row, " + enemyName(n, enemyKind) + " only"; break;
    default:
        eng::logMessage(eng::LogLevel::Error, "unknown Mission objective type " + std::to_string(objective_));
        break;
    }
    // Indexed by condition. Entry 0 is empty because condition 0 adds " in total" only for a kill
    // objective with a count above one.
    static const char* const kSuffixes[kConditionCount] = {
        "",                      " in one combo",    ", falling nonstop", " while undamaged",
        " without ever firing", ", firing nonstop", " without missing",  " while on fire",
        " at MAX! combo",       ", boosting nonstop", " in set time(?)", " after death",
        " in one game",         " with your eyes closed",
    };
    if (condition == 0) {
        if (n > 1 && objective_ == 0)
            text += " in total";
    } else if (condition > 0 && condition < kConditionCount) {
        text += kSuffixes[condition];
    } else {
        eng::logMessage(eng::LogLevel::Error, "unknown Mission condition type " + std::to_string(condition));
    }
    // Progress and target are always appended, as in "  (1/3)".
    return text + "  (" + std::to_string(progress) + "/" + std::to_string(target) + ")";
}

void Mission::onEvent(const MissionEvent& event)
{
    // The tutorial, a done record and a locked one all leave the record untouched, including
    // lastCombo and lastHealth.
    if ((gameData && gameData->playTutorial() != 0) || done || isLocked())
        return;

    // Without a BackController the combo reads 0. Without a Player behind the weak pointer, the
    // plane counts as not boosting, at height 0, with health 0 and not ready to fire.
    int32_t combo = 0;
    if (std::shared_ptr<BackController> back = BackController::instance.lock())
        combo = back->getComboCount();
    const std::shared_ptr<Player> plane = std::dynamic_pointer_cast<Player>(event.player.lock());
    const bool boosting = plane && plane->boostState != 0;
    const float y = plane ? plane->getPosition().y() : 0.0f;
    const float health = plane ? plane->health : 0.0f;
    const bool idle = plane && plane->fireReady;

    // met says whether the condition lets this event count. Conditions 2, 4, 5 and 9 reset
    // progress whenever they fail; 1 and 3 reset it when the combo or the health has fallen since
    // the last event.
    bool met = false;
    switch (condition) {
    case 0:
    case 6:
    case 13: met = true; break;
    // lastCombo is updated on every event. A combo that drops, say from 7 to 0, resets progress
    // once, and counting resumes on the next event.
    case 1:
        if (combo < lastCombo)
            progress = 0;
        else
            met = true;
        lastCombo = combo;
        break;
    case 2:
        // Falling means not boosting and below height 0.
        met = !boosting && y < 0.0f;
        if (!met)
            progress = 0;
        break;
    case 3:
        if (health < lastHealth)
            progress = 0;
        else
            met = true;
        lastHealth = health;
        break;
    case 4:
        met = idle;
        if (!met)
            progress = 0;
        break;
    case 5:
        met = !idle;
        if (!met)
            progress = 0;
        break;
    case 7: met = plane && plane->isOnFire(); break;
    case 8: met = combo >= 20; break;
    case 9:
        met = boosting;
        if (!met)
            progress = 0;
        break;
    case 10:
        eng::logMessage(eng::LogLevel::Error, "vo::Mission::Condition_InSetTime, not implemented: no timer runs");
        break;
    // Counts only events where the plane's health is 0 or less, which includes events where no
    // plane is found.
    case 11: met = health <= 0.0f; break;
    case 12:
        // A game start wipes progress and does not count itself, so counts only gather within one
        // game.
        if (event.gameStart)
            progress = 0;
        else
            met = true;
        break;
    default:
        eng::logMessage(eng::LogLevel::Error, "vo::Mission::Condition_ value, not implemented: " + std::to_string(condition));
        break;
    }

    bool rowBroken = false;
    if (met) {
        // An enemyKind of 0 matches every category.
        const bool kindMatches = enemyKind == 0 || event.category == enemyKind;
        bool counts = true;
        switch (objective_) {
        case 0:
            if (event.kill && kindMatches)
                countOne(progress);
            break;
        case 1:
            if (event.gameStart)
                countOne(progress);
            break;
        // Objectives 2 and 4 set progress to the latest score or combo instead of adding to it, so
        // progress can fall again before the target is reached.
        case 2: progress = event.score; break;
        case 3:
            // Only kills name an enemy type; the launch and game-start events carry category 0
            // without being a kill of anything.
            if (event.kill && event.category >= 0 && event.category < kEnemyTypeBits)
                typesSeen |= 1u << event.category;
            // Progress is the number of distinct categories seen; for example, kills of categories
            // 1, 1 and 4 give 2.
            progress = countTypesSeen();
            break;
        case 4: progress = combo; break;
        case 5:
            if (event.bomb && kindMatches)
                countOne(progress);
            break;
        case 6: {
            // Objective 6 decides done itself from the blimps in the room, so the shared target
            // check below is skipped. Progress keeps the highest count seen.
            counts = false;
            if (enemyKind != kBlimpKind)
                eng::logMessage(eng::LogLevel::Error, "Mission objective Mission_EncounterEnemy does not understand "
                                                      "anything else than En_blimp(9) atm..");
            const int n = currentRoom ? currentRoom->count(ObjectType::Blimp) : 0;
            progress = std::max(progress, n);
            if (n >= target)
                done = 1;
            break;
        }
        case 7:
            // Anything but a kill of the kind breaks the row, the launch and a new game too.
            if (event.kill && kindMatches)
                countOne(progress);
            else
                rowBroken = true;
            break;
        default:
            counts = false;
            eng::logMessage(eng::LogLevel::Error,
                            "vo::Mission::objective_ value, not implemented: " + std::to_string(objective_));
            break;
        }
        // Counting objectives complete as soon as progress reaches the target, so a target of 0
        // completes on the first event that meets the condition.
        if (counts && progress >= target)
            done = 1;
    }

    if (done) {
        // Progress is pinned to the target, so a score or combo above it reads as target/target.
        progress = target;
        const std::string text = "COMPLETED: " + describe();
        eng::logMessage(eng::LogLevel::Info, text);
        // Shown once, because done makes every later event return early.
        MissionText::show(text, 35.0f, 61.0f, 1);
    }
    if (rowBroken)
        progress = 0;
}

int Mission::countTypesSeen() const
{
    int n = 0;
    // Only bits 0..12 are counted; any higher bits of typesSeen are ignored.
    for (int bit = 0; bit < kEnemyTypeBits; ++bit)
        n += (typesSeen >> bit) & 1u;
    return n;
}

void Mission::notifyMiss()
{
    // Only condition 6 (without missing) reacts to a miss, by starting the count again.
    if (!done && !isLocked() && condition == 6)
        progress = 0;
}

} // namespace vo
