// Arbitrary bytes as res/global.json, read the way the game reads it: through a fresh resource
// manager into the game data (missions, part names, plane names). Missions are kept as the file
// gives them, and a save's repair leaves such a record alone: every mission describes itself
// whatever its values, only one of tier below 10 is chosen, part names are looked up by any
// index, and plane names answer for any combination.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzDataRoot.h"
#include "engine/resources/ResourceManager.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/JsonPropertyTree.h"
#include "game/framework/Mission.h"
#include "game/framework/Statistics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzzenv::DataRoot& root = fuzzenv::quietDataRoot("res");
    root.write("res/global.json", std::string(reinterpret_cast<const char*>(data), size));

    auto manager = std::make_shared<eng::ResourceManager>(nullptr, eng::Path(root.path()));
    manager->addAllocator(std::make_shared<vo::JsonPropertyTreeResourceAllocator>(), vo::kJsonPropertyTreeType);
    vo::gameData = std::make_shared<vo::GameData>(manager);
    vo::GameData* game = vo::gameData.get();

    const vo::StatisticsBlock& block = vo::statistics->getBlock();
    for (const vo::Mission& m : block.missions) {
        vo::Mission copy = m;
        if (copy.bringIntoRange(m))
            std::abort();
        m.describe();
        m.isLocked();
    }
    for (const auto& names : game->partNames)
        if (names.size() > 64)
            std::abort();
    for (int index = -1; index < 70; index += 7) {
        game->getBodyName(index);
        game->getEngineName(index);
        game->getWeaponName(index);
    }
    for (int part = 0; part < 6; ++part)
        game->getPlaneName(part, (part + 1) % 6, (part + 2) % 6);

    vo::statistics->chooseActiveMissions(vo::statistics->currentParts());
    for (int i = 0; i < 3; ++i)
        if (const vo::Mission* m = vo::statistics->activeMission(i)) {
            if (m->tier >= vo::Mission::kActiveTierLimit && m->tier != vo::Mission::kVictoryTier)
                std::abort();
            m->describe();
        }

    vo::gameData.reset();
    vo::statistics.reset();
    manager->releaseAll();
    return 0;
}
