/*
 * Builds an EngineData record from the "engines" section of the player data. readPart reads the
 * "original" entry into a fresh record, then lets the named entry override it. One callback maps
 * each key to its field and serves both passes.
 */
#include "game/player/EngineData.h"

#include "game/player/PartReader.h"

namespace vo {

EngineData loadEngineData(const Json::Value& root, const std::string& name, const std::string& path)
{
    // Only the keys listed here are read. A field missing from this list stays at its zero, empty
    // or false default for every engine, whatever the file holds.
    return parts::readPart<EngineData>(root, "engines", name, path, [](const parts::EntryReader& r, EngineData& d) {
        r("id", d.id);
        r("name", d.name);
        r("descr", d.descr);
        r("sprite", d.sprite);
        r("booststartsprite", d.booststartsprite);
        r("boostloopsprite", d.boostloopsprite);
        r("boostendparticle", d.boostendparticle);
        r("boostidlesprite", d.boostidlesprite);
        r("acceleration", d.acceleration);
        r("gravity", d.gravity);
        r("friction", d.friction);
        r("speed", d.speed);
        r("turnspeed", d.turnspeed);
        r("turnspeedboost", d.turnspeedboost);
        r("waterdmg", d.waterdmg);
        r("waterdmglowhp", d.waterdmglowhp);
        r("waterlowhpperc", d.waterlowhpperc);
        r("wateracceleration", d.wateracceleration);
        r("waterforce", d.waterforce);
        r("spacedmg", d.spacedmg);
        r("spacedmglowhp", d.spacedmglowhp);
        r("spacelowhpperc", d.spacelowhpperc);
        r("spaceacceleration", d.spaceacceleration);
        r("spaceforce", d.spaceforce);
        r("environmentfriction", d.environmentfriction);
        r("environmentmin", d.environmentmin);
        r("motionadddirection", d.motionadddirection);
        r("motionaddimageangle", d.motionaddimageangle);
        r("minimumspeed", d.minimumspeed);
        r("maximumspeed", d.maximumspeed);
        // waterproof goes through the bool overload, the rest through the int, float and string
        // ones. A value that does not convert is logged and leaves the field as it was.
        r("waterproof", d.waterproof);
    });
}

// With no player tree loaded, the reader gets a null root and the default file name for its log
// lines.
EngineData loadEngineData(const std::string& name)
{
    return parts::withPlayerData(
        [&](const Json::Value& root, const std::string& path) { return loadEngineData(root, name, path); });
}

} // namespace vo
