// Hands arbitrary JSON text to the readers of the game's tuning records as the game calls
// them: the plane's part records (every entry name the document holds, and the defaults), the
// enemy records of a play mode, and the room's sea and space levels.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/resources/FileCache.h"
#include "game/framework/EnemyData.h"
#include "game/framework/JsonPropertyTree.h"
#include "game/framework/RoomLevels.h"
#include "game/player/BodyData.h"
#include "game/player/EngineData.h"
#include "game/player/WeaponData.h"

namespace {

// The entry names of a section (and the defaults' own) that the part readers are asked for.
template <class Read>
void readEntries(const Json::Value& root, const char* section, Read read)
{
    read("original");
    read("missing");
    if (!root.isObject())
        return;
    const Json::Value* entries = root.find(section, section + std::char_traits<char>::length(section));
    if (!entries || !entries->isObject())
        return;
    for (const std::string& name : entries->getMemberNames())
        read(name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    vo::JsonPropertyTreeResource tree{eng::Path("res/fuzz.json")};
    eng::CachedFile file(0, eng::Path("res/fuzz.json"));
    file.setData(bytes);
    tree.loadFile(file);
    const Json::Value& root = tree.getRoot();

    readEntries(root, "engines", [&](const std::string& name) { vo::loadEngineData(root, name, "res/fuzz.json"); });
    readEntries(root, "bodyparts", [&](const std::string& name) { vo::loadBodyData(root, name, "res/fuzz.json"); });
    readEntries(root, "weapons", [&](const std::string& name) { vo::loadWeaponData(root, name, "res/fuzz.json"); });

    vo::EnemyRecords records;
    vo::readEnemyRecords(root, "res/fuzz.json", records);
    for (int type = 0; type < 60; ++type)
        records.enemyDataOf(type);
    vo::ArtilleryData gun;
    vo::readArtilleryRecord(vo::EnemyValueReader(root, "res/fuzz.json"), gun, "boat_artillery");

    eng::Vector2f levels(0.0f, -1300.0f);
    vo::readRoomLevels(root, levels, "res/fuzz.json");
    return 0;
}
