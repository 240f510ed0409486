// Hands arbitrary bytes, read as a JSON file the way the game reads one (a file that does not
// parse still hands on what the reader had built), to the spawn and parallax settings readers.
// Nothing may crash, hang or leak an exception past them, and every kind a spawn row keeps is
// one the coordinator can send.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzDataRoot.h"
#include "game/framework/JsonPropertyTree.h"
#include "game/framework/ParallaxSettings.h"
#include "game/framework/SpawnSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzenv::quietConsole();
    vo::JsonPropertyTreeResource tree{eng::Path("res/fuzz.json")};
    tree.parse(std::string(reinterpret_cast<const char*>(data), size), "res/fuzz.json");
    const Json::Value& root = tree.getRoot();
    vo::SpawnSettings spawn;
    spawn.read(root, "res/fuzz.json");
    for (const vo::SpawnRow& row : spawn.spawnlist)
        for (int type : row.choose)
            if (type < 18 || type > 27 || type == 23 || type == 26)
                std::abort();
    vo::ParallaxSettings parallax;
    parallax.read(root, "res/fuzz.json");
    for (const vo::ParallaxStage& stage : parallax.stages)
        for (vo::BackgroundSpawn code : stage.spawn)
            if (static_cast<int>(code) < 1 || static_cast<int>(code) > 6)
                std::abort();
    return 0;
}
