#pragma once
#include <string>

#include <json/json.h>

namespace vo {

// "settings" of res/player.json. The plane uses only waterrotationforcedegrees: the degrees by
// which the sea turns its nose upward per step.
struct PlayerSettings {
    std::string body;
    std::string engine;
    std::string weapon;
    bool canshoot = false;
    float meleedmg = 0.0f;
    float waterrotationforcedegrees = 0.0f;
};

PlayerSettings loadPlayerSettings();
PlayerSettings loadPlayerSettings(const Json::Value& root, const std::string& path = "res/player.json");

} // namespace vo
