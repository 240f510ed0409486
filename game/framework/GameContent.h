#pragma once
// What the objects of a run read from the data files: the active play mode's enemy records and
// spawn settings (switched with the mode), the parallax stages and the effect definitions, with
// the JSON trees they come from. The application is the one instance, reached through
// vo::gameContent.
#include <memory>
#include <string>

#include "game/framework/EnemyData.h"
#include "game/framework/FxDefinitions.h"
#include "game/framework/ParallaxSettings.h"
#include "game/framework/SpawnSettings.h"

namespace vo {

class JsonPropertyTreeResource;

// The enemy records of the active play mode are members (fighterData, jetData, ...), read by
// plain member access.
class GameContent : public EnemyRecords {
public:
    // The spawn settings from the current spawn tree (replacing the previous mode's), and the
    // stages of the parallax tree (appended; read once at start-up).
    void readSpawnSettings();
    void readParallaxSettings();

    // Makes "res/enemies.json" and "res/spawncoordinator.json" (the SFMT files for the other)
    // the active trees and reads the enemy records and spawn settings from them.
    void loadGameData();
    void loadSfmtGameData();
    // Fills every enemy record from the active enemies tree (all empty without one).
    void readEnemyData();
    void readArtilleryData(ArtilleryData& record, const std::string& section) const;
    // The common head of the active record of an enemy object type; empty for other types.
    EnemyData getEnemyData(int type) const { return enemyDataOf(type); }

    // The effect definitions by hashed entry name (looking up a missing name adds a default
    // entry, see particleDefinition and explosionDefinition).
    FxParticleTable& getParticleDefinitions() { return particleDefinitions; }
    FxExplosionTable& getExplosionDefinitions() { return explosionDefinitions; }
    const std::shared_ptr<JsonPropertyTreeResource>& getEnemiesTree() const { return enemiesTree; }
    const std::shared_ptr<JsonPropertyTreeResource>& getProjectilesTree() const { return projectilesTree; }
    const std::shared_ptr<JsonPropertyTreeResource>& getFxParticleTree() const { return fxParticleTree; }
    const std::shared_ptr<JsonPropertyTreeResource>& getSpawnTree() const { return spawnTree; }
    const std::shared_ptr<JsonPropertyTreeResource>& getParallaxTree() const { return parallaxTree; }
    const SpawnSettings& getSpawnSettings() const { return spawnSettings; }
    const ParallaxSettings& getParallaxSettings() const { return parallaxSettings; }

protected:
    void loadModeData(const char* enemiesPath, const char* spawnPath);

    FxParticleTable particleDefinitions;
    FxExplosionTable explosionDefinitions;
    std::shared_ptr<JsonPropertyTreeResource> enemiesTree;
    std::shared_ptr<JsonPropertyTreeResource> projectilesTree;
    std::shared_ptr<JsonPropertyTreeResource> fxParticleTree;
    std::shared_ptr<JsonPropertyTreeResource> spawnTree;
    std::shared_ptr<JsonPropertyTreeResource> parallaxTree;
    SpawnSettings spawnSettings;
    ParallaxSettings parallaxSettings;
};

// The application's content, set with vo::application by its start and cleared with it; null
// while no application runs.
extern GameContent* gameContent;

} // namespace vo
