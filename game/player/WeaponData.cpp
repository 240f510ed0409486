/*
 * Reads a weapon record: readPart finds name under the "weapons" section, and the lambda copies
 * each field through the EntryReader. The one-argument overload runs the same read through
 * parts::withPlayerData.
 */
#include "game/player/WeaponData.h"

#include "game/player/PartReader.h"

namespace vo {

WeaponData loadWeaponData(const Json::Value& root, const std::string& name, const std::string& path)
{
    return parts::readPart<WeaponData>(root, "weapons", name, path, [](const parts::EntryReader& r, WeaponData& d) {
        r("id", d.id);
        r("name", d.name);
        r("descr", d.descr);
        r("sprite", d.sprite);
        r("projectile", d.projectile);
        r("interval", d.interval);
        r("maxbullets", d.maxbullets);
        r("recoil", d.recoil);
        r("spread", d.spread);
        r("numbullets", d.numbullets);
    });
}

WeaponData loadWeaponData(const std::string& name)
{
    return parts::withPlayerData(
        [&](const Json::Value& root, const std::string& path) { return loadWeaponData(root, name, path); });
}

} // namespace vo
