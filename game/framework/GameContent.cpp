/*
 * Loads the active play mode's JSON trees and reads enemy records, spawn settings and parallax
 * settings from them. Where a tree is missing, the readers get the library's null value and a
 * placeholder name that only appears in their messages. loadModeData replaces both mode trees
 * before reading, so the enemy records and spawn settings come from the same mode.
 */
#include "game/framework/GameContent.h"

#include <json/json.h>

#include "engine/Log.h"
#include "game/framework/Globals.h"
#include "game/framework/JsonPropertyTree.h"

namespace vo {

GameContent* gameContent = nullptr;

void GameContent::readSpawnSettings()
{
    // Without a spawn tree the settings read the null value, and "(no spawn file)" names the
    // source in their messages.
    spawnSettings.read(spawnTree ? spawnTree->getRoot() : Json::Value::nullSingleton(),
                       spawnTree ? spawnTree->getPath().toString() : std::string("(no spawn file)"));
}

void GameContent::readParallaxSettings()
{
    parallaxSettings.read(parallaxTree ? parallaxTree->getRoot() : Json::Value::nullSingleton(),
                          parallaxTree ? parallaxTree->getPath().toString() : std::string("(no parallax file)"));
}

void GameContent::loadModeData(const char* enemiesPath, const char* spawnPath)
{
    // Both trees are replaced before anything is read, so a file that fails to load leaves a null
    // tree rather than the previous mode's tree.
    enemiesTree = loadJsonTree(resourceManager, enemiesPath);
    spawnTree = loadJsonTree(resourceManager, spawnPath);
    if (!enemiesTree)
        eng::logMessage(eng::LogLevel::Warning,
                        std::string("Enemy records: no ") + enemiesPath + " to read; every enemy record stays empty");
    // Read after the warning, so a missing enemies file still resets every record.
    readEnemyData();
    readSpawnSettings();
}

void GameContent::loadGameData()
{
    loadModeData("res/enemies.json", "res/spawncoordinator.json");
}

void GameContent::loadSfmtGameData()
{
    loadModeData("res/enemies_sfmt.json", "res/spawncoordinator_sfmt.json");
}

void GameContent::readEnemyData()
{
    // Binding the base part lets the assignment below reset only the enemy records, leaving the
    // trees, tables and settings as they are.
    EnemyRecords& records = *this;
    if (!enemiesTree) {
        records = EnemyRecords();
        return;
    }
    readEnemyRecords(enemiesTree->getRoot(), enemiesTree->getPath().toString(), records);
}

void GameContent::readArtilleryData(ArtilleryData& record, const std::string& section) const
{
    const Json::Value& root = enemiesTree ? enemiesTree->getRoot() : Json::Value::nullSingleton();
    readArtilleryRecord(EnemyValueReader(root, enemiesTree ? enemiesTree->getPath().toString() : "res/enemies.json"),
                        record, section);
}

} // namespace vo
