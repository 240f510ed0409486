// Hands arbitrary bytes, parsed as JSON, to the spawn and parallax settings readers. Nothing
// may crash, hang or leak an exception past them, and every kind a spawn row keeps is one the
// coordinator can send.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "game/framework/ParallaxSettings.h"
#include "game/framework/SpawnSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Json::CharReaderBuilder builder;
    builder["stackLimit"] = 200;
    Json::Value root;
    std::string errors;
    std::istringstream in(bytes);
    if (!Json::parseFromStream(builder, in, &root, &errors))
        return 0;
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
