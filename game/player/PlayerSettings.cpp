/*
 * Reads the player's settings record: the JSON overload fills each field from the root's
 * "settings" member through an EntryReader, and the no-argument overload runs that read through
 * parts::withPlayerData.
 */
#include "game/player/PlayerSettings.h"

#include "game/player/PartReader.h"

namespace vo {

PlayerSettings loadPlayerSettings(const Json::Value& root, const std::string& path)
{
    PlayerSettings s;
    parts::EntryReader r(jsonMember(root, "settings"), path + " at \"settings\"");
    r("body", s.body);
    r("engine", s.engine);
    r("weapon", s.weapon);
    r("canshoot", s.canshoot);
    r("meleedmg", s.meleedmg);
    r("waterrotationforcedegrees", s.waterrotationforcedegrees);
    return s;
}

PlayerSettings loadPlayerSettings()
{
    return parts::withPlayerData(
        [](const Json::Value& root, const std::string& path) { return loadPlayerSettings(root, path); });
}

} // namespace vo
