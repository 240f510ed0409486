#pragma once
#include <string>

#include <json/json.h>

namespace vo {

// The body of the player's plane: one entry of "bodyparts" in res/player.json laid over the
// "original" entry of that section.
struct BodyData {
    int id = 0;
    std::string name;
    std::string descr;
    std::string sprite;
    float speedmodifier = 0.0f;
    float healingspd = 0.0f;
    float maxhealth = 0.0f;
    float impactrecvdmgmult = 0.0f;
    int impactsleeptime = 0;
    float impactcamshake = 0.0f;
    float impactspeedmult = 0.0f;
    float impactdealdmgmult = 0.0f;
    float impactdealcritical = 0.0f;
    float impactdealcriticaldmg = 0.0f;
};

// The record of the named body from vo::playerDataTree; see loadEngineData.
BodyData loadBodyData(const std::string& name);
BodyData loadBodyData(const Json::Value& root, const std::string& name, const std::string& path = "res/player.json");

} // namespace vo
