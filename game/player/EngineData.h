#pragma once
#include <string>

#include <json/json.h>

namespace vo {

// The engine of the player's plane: one entry of "engines" in res/player.json laid over the
// "original" entry of that section.
struct EngineData {
    int id = 0;
    std::string name;
    std::string descr;
    std::string sprite;
    std::string booststartsprite;
    std::string boostloopsprite;
    std::string boostendparticle;
    std::string boostidlesprite;
    float acceleration = 0.0f;
    float gravity = 0.0f;
    float friction = 0.0f;
    float speed = 0.0f;
    float turnspeed = 0.0f;
    float turnspeedboost = 0.0f;
    float waterdmg = 0.0f;
    float waterdmglowhp = 0.0f;
    float waterlowhpperc = 0.0f;
    float wateracceleration = 0.0f;
    float waterforce = 0.0f;
    float spacedmg = 0.0f;
    float spacedmglowhp = 0.0f;
    float spacelowhpperc = 0.0f;
    float spaceacceleration = 0.0f;
    float spaceforce = 0.0f;
    float environmentfriction = 0.0f;
    float environmentmin = 0.0f;
    float motionadddirection = 0.0f;
    float motionaddimageangle = 0.0f;
    float minimumspeed = 0.0f;
    float maximumspeed = 0.0f;
    bool waterproof = false;
};

// The record of the named engine from the loaded player data (vo::playerDataTree); a name the
// file lacks gives the "original" values, a missing tree the empty record.
EngineData loadEngineData(const std::string& name);
// The same over a parsed document; `path` only names the file in log lines.
EngineData loadEngineData(const Json::Value& root, const std::string& name,
                          const std::string& path = "res/player.json");

} // namespace vo
