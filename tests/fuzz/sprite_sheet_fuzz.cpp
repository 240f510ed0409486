// Hands arbitrary bytes, read as a JSON file the way the game reads one (a file that does not
// parse still hands on what the reader had built), to the sprite sheet reader in both layouts,
// then looks a few names up. Nothing may crash, overread or leak an exception past the reader,
// and every frame kept must lie inside the atlas.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzDataRoot.h"
#include "game/framework/JsonPropertyTree.h"
#include "game/framework/SpriteSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzenv::quietConsole();
    vo::JsonPropertyTreeResource tree{eng::Path("gfx/fuzz.json")};
    tree.parse(std::string(reinterpret_cast<const char*>(data), size), "gfx/fuzz.json");
    const Json::Value& root = tree.getRoot();
    for (const char* style : {"", "gm"}) {
        Json::Value copy = root;
        if (*style && copy.isObject())
            copy["style"] = style;
        vo::SpriteSheet sheet;
        sheet.setAtlasSize(2048, 1024);
        sheet.load(copy, "gfx/fuzz.json");
        for (const auto& entry : sheet.getDefinitions()) {
            if (!entry.second)
                continue;
            for (const auto& frame : entry.second->frames) {
                const int64_t page = frame.first / 2048;
                const int64_t x = frame.first - page * 2048;
                if (x < 0 || frame.second < 0 || x + entry.second->width > 2048 || frame.second + entry.second->height > 1024)
                    std::abort();
            }
        }
        sheet.getSprite("a");
        sheet.getSprite("spr0");
        sheet.getSpriteByKey(eng::Hash(""));
    }
    return 0;
}
