#pragma once
// The spawn coordinator's tuning: the starting difficulty, its growth, the caps and the table
// of enemy kinds that may come from which difficulty on. Read from "res/spawncoordinator.json"
// (or its special-mode twin) by the application; the spawn coordinator reads the result.
#include <string>
#include <vector>

#include <json/json.h>

namespace vo {

struct DifficultyIncrease {
    float add = 0.0f;
    float max = 0.0f;
};

struct SpawnRow {
    float difficulty = 0.0f;
    std::vector<int> choose; // object types
};

class SpawnSettings {
public:
    float initialDifficulty = 0.0f;
    float maxPercentageBoats = 0.0f;
    float maxNumAcePerDifficultyPerc = 0.0f;
    float maxNumBlimpsPerDifficultyPerc = 0.0f;
    float AceToLaserAceChance = 0.0f;
    float minNumSubmarineKillsForAceMarine = 0.0f; // a count
    float submarineToAceMarineChance = 0.0f;
    std::vector<DifficultyIncrease> increaseDifficulty;
    std::vector<SpawnRow> spawnlist;

    // The object type of a kind name of "choose", or 0 for a name the table lacks.
    static int kindType(const std::string& name);

    // Replaces everything from the document; `file` names it in the log. Absent numbers read 0
    // and absent lists are empty. A value of the wrong JSON type is logged with its key and
    // leaves the default. Unknown kind names are logged and skipped. Rows are kept in file
    // order, in whatever order their thresholds come (one Warning names the file when they do
    // not rise); a spawn list without rows is logged as an Error.
    void read(const Json::Value& root, const std::string& file);
};

} // namespace vo
