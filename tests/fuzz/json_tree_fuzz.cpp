// Hands arbitrary bytes to the JSON property tree reader, then runs the effect definition
// reader and the key getters over whatever root came out. Nothing may crash or leak an
// exception past a reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/resources/FileCache.h"
#include "game/framework/FxDefinitions.h"
#include "game/framework/JsonPropertyTree.h"

namespace {

// The getters as a reader uses them: a value of the wrong type is the library's error, which
// the reader catches.
void readKeys(const Json::Value& section)
{
    static const std::string keys[] = {"sealevel", "spacelevel", "ttl", "spritename", "loop", "depth", ""};
    for (const std::string& key : keys) {
        try {
            vo::jsonFloat(section, key);
            vo::jsonFloatOr(section, key, 1.0f);
            vo::jsonIntOr(section, key, 500);
            vo::jsonBoolOr(section, key, true);
            vo::jsonStringOr(section, key, "");
            vo::jsonInt(section, key);
            vo::jsonBool(section, key);
        } catch (const Json::Exception&) {
        }
    }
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
    vo::FxParticleTable particles;
    vo::FxExplosionTable explosions;
    vo::readFxDefinitions(root, particles, explosions, "res/fuzz.json");
    vo::particleDefinition(particles, "bullet_hit");
    vo::explosionDefinition(explosions, "explode_big");

    readKeys(root);
    try {
        if (root.isObject() || root.isNull()) {
            readKeys(root["settings"]);
            for (const std::string& name : root.getMemberNames())
                readKeys(root[name]);
        }
    } catch (const Json::Exception&) {
    }
    return 0;
}
