/*
 * Loads spawn tuning from parsed JSON: seven scalar settings defaulting to 0, a list of difficulty
 * increases, and spawn rows whose enemy names become type numbers through kindType. Malformed
 * entries are logged and skipped, and do not end the read.
 */
#include "game/framework/SpawnSettings.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Convert.h"
#include "game/framework/CheckedJson.h"
#include "game/framework/EnemyKind.h"

namespace vo {

// Walks the enemyKinds table in order and returns the type of the first kind whose spawnName
// matches. Kinds without a spawn name are passed over, and 0 means no match, which read treats as
// an unknown name.
int SpawnSettings::kindType(const std::string& name)
{
    for (const EnemyKind& kind : enemyKinds())
        if (kind.spawnName && name == kind.spawnName)
            return kind.type;
    return 0;
}

void SpawnSettings::read(const Json::Value& root, const std::string& file)
{
    // Both lists are cleared first, so a second read replaces what the first loaded rather than
    // appending to it.
    spawnlist.clear();
    increaseDifficulty.clear();
    if (!root.isObject() && !root.isNull())
        logBadValue("(the document)", file, "expected an object");

    initialDifficulty = checkedFloat(root, "initialDifficulty", 0.0f, file);
    maxPercentageBoats = checkedFloat(root, "maxPercentageBoats", 0.0f, file);
    maxNumAcePerDifficultyPerc = checkedFloat(root, "maxNumAcePerDifficultyPerc", 0.0f, file);
    maxNumBlimpsPerDifficultyPerc = checkedFloat(root, "maxNumBlimpsPerDifficultyPerc", 0.0f, file);
    AceToLaserAceChance = checkedFloat(root, "AceToLaserAceChance", 0.0f, file);
    minNumSubmarineKillsForAceMarine = checkedFloat(root, "minNumSubmarineKillsForAceMarine", 0.0f, file);
    submarineToAceMarineChance = checkedFloat(root, "submarineToAceMarineChance", 0.0f, file);

    for (const Json::Value& element : checkedArray(root, "increaseDifficulty", file)) {
        if (!element.isObject()) {
            logBadValue("increaseDifficulty", file, "expected an object in the list");
            continue;
        }
        DifficultyIncrease increase;
        increase.max = checkedFloat(element, "max", 0.0f, file);
        increase.add = checkedFloat(element, "add", 0.0f, file);
        increaseDifficulty.push_back(increase);
    }

    // A null root stops here, before the spawn list, so it triggers neither row errors nor the
    // empty-list error at the end.
    if (root.isNull())
        return;
    const Json::Value& rows = checkedArray(root, "spawnlist", file);
    bool warned = false;
    for (const Json::Value& element : rows) {
        if (!element.isObject()) {
            logBadValue("spawnlist", file, "expected an object in the list");
            continue;
        }
        SpawnRow row;
        row.difficulty = checkedFloat(element, "difficulty", 0.0f, file);
        for (const Json::Value& kind : checkedArray(element, "choose", file)) {
            // A non-string entry is logged as "(not a text)" and given type 0, so it is dropped
            // like an unknown name.
            const std::string name = kind.isString() ? kind.asString() : std::string("(not a text)");
            const int type = kind.isString() ? kindType(name) : 0;
            if (type == 0) {
                eng::defaultLog << eng::LogLevel::Error << "Failed to add SpawnEnemy Type " << name
                                << ", from difficulty " << eng::toString(row.difficulty) << eng::LogEnd;
                continue;
            }
            row.choose.push_back(type);
        }
        // Rows stay in file order whatever their thresholds: the row lookup takes the highest
        // threshold below the difficulty wherever it stands. An unusual order is said once.
        const bool unusual = !std::isfinite(row.difficulty) ||
                             (!spawnlist.empty() && row.difficulty < spawnlist.back().difficulty);
        if (unusual && !warned) {
            warned = true;
            eng::defaultLog << eng::LogLevel::Warning << "Spawn list of " << file << ": the row of difficulty "
                            << eng::toString(row.difficulty)
                            << (std::isfinite(row.difficulty) ? " comes after " + eng::toString(spawnlist.back().difficulty)
                                                              : std::string(" is no finite number"))
                            << "; rows kept in file order, each reached above its own threshold" << eng::LogEnd;
        }
        // A row is kept even when every name in its choose list was dropped.
        spawnlist.push_back(std::move(row));
    }
    if (spawnlist.empty())
        eng::defaultLog << eng::LogLevel::Error << "The spawn list of " << file << " has no rows: no enemies will come"
                        << eng::LogEnd;
}

} // namespace vo
