// Arbitrary bytes as res/player.json, read by the game's JSON reader and then by the reader of
// its "settings" section, both from the parsed root and through the tree the game keeps for
// the player's data. Both reads give the same settings, and nothing crashes or throws.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzDataRoot.h"
#include "engine/resources/FileCache.h"
#include "game/framework/Globals.h"
#include "game/framework/JsonPropertyTree.h"
#include "game/player/PlayerSettings.h"

namespace {

bool same(const vo::PlayerSettings& a, const vo::PlayerSettings& b)
{
    // Compared as bits: a value that is not a number is the same value on both reads.
    const auto bits = [](float f) {
        uint32_t u = 0;
        static_assert(sizeof u == sizeof f);
        __builtin_memcpy(&u, &f, sizeof u);
        return u;
    };
    return a.body == b.body && a.engine == b.engine && a.weapon == b.weapon && a.canshoot == b.canshoot &&
           bits(a.meleedmg) == bits(b.meleedmg) &&
           bits(a.waterrotationforcedegrees) == bits(b.waterrotationforcedegrees);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzenv::quietConsole();
    auto tree = std::make_shared<vo::JsonPropertyTreeResource>(eng::Path("res/player.json"));
    eng::CachedFile file(0, eng::Path("res/player.json"));
    file.setData(std::string(reinterpret_cast<const char*>(data), size));
    tree->loadFile(file);

    const vo::PlayerSettings direct = vo::loadPlayerSettings(tree->getRoot(), "res/player.json");
    vo::playerDataTree = tree;
    const vo::PlayerSettings kept = vo::loadPlayerSettings();
    vo::playerDataTree.reset();
    if (!same(direct, kept))
        std::abort();
    return 0;
}
