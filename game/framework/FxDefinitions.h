#pragma once
#include <map>
#include <memory>
#include <string>

#include <json/json.h>

#include "engine/Hash.h"

namespace vo {

class JsonPropertyTreeResource;

// One particle effect ("generic" in res/fxparticle.json). A default record (a name the file
// lacks) has an empty sprite name, all numbers 0 and both flags false.
struct FxParticleData {
    std::string spritename;
    float depth = 0.0f;
    bool loop = false;
    bool allowbelowsea = false;
    float imagespeed = 0.0f;
    float imagespeedrand = 0.0f;
    float scaley = 0.0f;
    int ttl = 0;
    int ttlrand = 0;
    float friction = 0.0f;
    float vspeed = 0.0f;
    float vspeedrand = 0.0f;
    float imageanglerand = 0.0f;
    float initvelocity = 0.0f;
    float initvelocityrand = 0.0f;
};

// One explosion effect ("explosions" in res/fxparticle.json); a default record has empty
// texts, all numbers 0 and all flags false.
struct FxExplosionData {
    std::string spritename;
    std::string initsubspritename;
    float depth = 0.0f;
    int numinitsubsprites = 0;
    float initsubspritesrandpos = 0.0f;
    float imageanglerand = 0.0f;
    float shake = 0.0f;
    float randspawn = 0.0f;
    std::string randspawnspritename;
    float splashchance = 0.0f;
    std::string splashspritename;
    bool floatwater = false;
    float playerdmg = 0.0f;
    float playerburn = 0.0f;
    float fadespawnchance = 0.0f;
    std::string fadespawnspritename;
    bool collisions = false;
};

// Definitions by the hash of their names.
using FxParticleTable = std::map<eng::Hash, FxParticleData>;
using FxExplosionTable = std::map<eng::Hash, FxExplosionData>;

// Fills both tables from the document (members of "generic" and of "explosions"), entry by
// entry in the library's member order; names with the same hash share one entry, the later one
// winning. A missing section reads as empty. A value of the wrong JSON type is logged naming
// `path` and the entry, and that entry keeps what it held before. `path` only names the file.
void readFxDefinitions(const Json::Value& root, FxParticleTable& particles, FxExplosionTable& explosions,
                       const std::string& path);
// The same over a loaded tree; an empty tree leaves both tables as they are.
void readFxDefinitions(const std::shared_ptr<JsonPropertyTreeResource>& tree, FxParticleTable& particles,
                       FxExplosionTable& explosions);

// The entry of the named effect; a name the table does not hold adds a default entry.
FxParticleData& particleDefinition(FxParticleTable& table, const std::string& name);
FxExplosionData& explosionDefinition(FxExplosionTable& table, const std::string& name);

} // namespace vo
