/*
 * Builds a BodyData record from the "bodyparts" section of the player data. readPart fills a fresh
 * record from the "original" entry first. It then lets the named entry override it, key by key,
 * through the reader callback.
 */
#include "game/player/BodyData.h"

#include "game/player/PartReader.h"

namespace vo {

BodyData loadBodyData(const Json::Value& root, const std::string& name, const std::string& path)
{
    // The callback runs once per entry. A key the named entry does not hold keeps the value read
    // from "original".
    return parts::readPart<BodyData>(root, "bodyparts", name, path, [](const parts::EntryReader& r, BodyData& d) {
        r("id", d.id);
        r("name", d.name);
        r("descr", d.descr);
        r("sprite", d.sprite);
        r("speedmodifier", d.speedmodifier);
        r("healingspd", d.healingspd);
        r("maxhealth", d.maxhealth);
        r("impactrecvdmgmult", d.impactrecvdmgmult);
        r("impactsleeptime", d.impactsleeptime);
        r("impactcamshake", d.impactcamshake);
        r("impactspeedmult", d.impactspeedmult);
        r("impactdealdmgmult", d.impactdealdmgmult);
        r("impactdealcritical", d.impactdealcritical);
        r("impactdealcriticaldmg", d.impactdealcriticaldmg);
    });
}

// With no player tree loaded, the reader gets a null root and the default file name for its log
// lines.
BodyData loadBodyData(const std::string& name)
{
    return parts::withPlayerData(
        [&](const Json::Value& root, const std::string& path) { return loadBodyData(root, name, path); });
}

} // namespace vo
