#pragma once
#include <string>

#include <json/json.h>

namespace vo {

// The weapon of the player's plane: one entry of "weapons" in res/player.json laid over the
// "original" entry of that section.
struct WeaponData {
    int id = 0;
    std::string name;
    std::string descr;
    std::string sprite;
    std::string projectile;
    int interval = 0;
    int maxbullets = 0;
    float recoil = 0.0f;
    float spread = 0.0f;
    int numbullets = 0;
};

// The record of the named weapon from vo::playerDataTree; see loadEngineData.
WeaponData loadWeaponData(const std::string& name);
WeaponData loadWeaponData(const Json::Value& root, const std::string& name,
                          const std::string& path = "res/player.json");

} // namespace vo
