/*
 * Loads particle and explosion effect definitions from a JSON document into two maps keyed by the
 * hash of each entry's name. readFxDefinitions passes each top-level section to readSection with
 * its entry reader, which turns one JSON object into a record with defaults for most keys.
 * readSection catches Json::Exception for each entry, so one bad entry leaves the rest read. The
 * maps are updated in place and never cleared, so names absent from the document keep their
 * earlier values.
 */
#include "game/framework/FxDefinitions.h"

#include "engine/Log.h"
#include "game/framework/JsonPropertyTree.h"

namespace vo {

namespace {

FxParticleData readParticle(const Json::Value& entry)
{
    FxParticleData data;
    // spritename has no default helper and reads through asString; any Json::Exception raised here
    // or in the helpers is caught in readSection.
    data.spritename = entry["spritename"].asString();
    data.depth = jsonFloat(entry, "depth");
    data.loop = jsonBoolOr(entry, "loop", false);
    // allowbelowsea, imagespeed and ttl default to true, 1.0 and 500; the other keys with a
    // default fall back to false or 0.
    data.allowbelowsea = jsonBoolOr(entry, "allowbelowsea", true);
    data.imagespeed = jsonFloatOr(entry, "imagespeed", 1.0f);
    data.imagespeedrand = jsonFloatOr(entry, "imagespeedrand", 0.0f);
    data.scaley = jsonFloatOr(entry, "scaley", 0.0f);
    data.ttl = jsonIntOr(entry, "ttl", 500);
    data.ttlrand = jsonIntOr(entry, "ttlrand", 0);
    data.friction = jsonFloatOr(entry, "friction", 0.0f);
    data.vspeed = jsonFloatOr(entry, "vspeed", 0.0f);
    data.vspeedrand = jsonFloatOr(entry, "vspeedrand", 0.0f);
    data.imageanglerand = jsonFloatOr(entry, "imageanglerand", 0.0f);
    data.initvelocity = jsonFloatOr(entry, "initvelocity", 0.0f);
    data.initvelocityrand = jsonFloatOr(entry, "initvelocityrand", 0.0f);
    return data;
}

FxExplosionData readExplosion(const Json::Value& entry)
{
    FxExplosionData data;
    data.spritename = entry["spritename"].asString();
    data.initsubspritename = entry["initsubspritename"].asString();
    data.depth = jsonFloat(entry, "depth");
    data.numinitsubsprites = jsonIntOr(entry, "numinitsubsprites", 0);
    data.initsubspritesrandpos = jsonFloatOr(entry, "initsubspritesrandpos", 0.0f);
    data.imageanglerand = jsonFloatOr(entry, "imageanglerand", 0.0f);
    data.shake = jsonFloatOr(entry, "shake", 0.0f);
    data.randspawn = jsonFloatOr(entry, "randspawn", 0.0f);
    data.randspawnspritename = jsonStringOr(entry, "randspawnspritename", "");
    data.splashchance = jsonFloatOr(entry, "splashchance", 0.0f);
    data.splashspritename = jsonStringOr(entry, "splashspritename", "");
    data.floatwater = jsonBoolOr(entry, "floatwater", false);
    data.playerdmg = jsonFloatOr(entry, "playerdmg", 0.0f);
    data.playerburn = jsonFloatOr(entry, "playerburn", 0.0f);
    data.fadespawnchance = jsonFloatOr(entry, "fadespawnchance", 0.0f);
    data.fadespawnspritename = jsonStringOr(entry, "fadespawnspritename", "");
    data.collisions = jsonBoolOr(entry, "collisions", false);
    return data;
}

// Reads every member of one section into the table. A bad entry is logged with the file and
// the entry's name and keeps what it held; the others are still read.
template <class Data, class Reader>
void readSection(const Json::Value& root, const char* section, std::map<eng::Hash, Data>& table,
                 const std::string& path, Reader read)
{
    Json::Value::Members names;
    try {
        const Json::Value& members = root[section];
        // A null section is let through and yields no names, so an absent section is no fault. Any
        // other non-object leaves the table untouched.
        if (!members.isNull() && !members.isObject()) {
            eng::logMessage(eng::LogLevel::Error, "Bad value in " + path + ": \"" + section + "\" is not an object");
            return;
        }
        names = members.getMemberNames();
    } catch (const Json::Exception& error) {
        eng::logMessage(eng::LogLevel::Error, "Bad value in " + path + " at \"" + section + "\": " + error.what());
        return;
    }
    const Json::Value& members = root[section];
    for (const std::string& name : names) {
        // operator[] creates the entry before the read. The read's result is assigned only on
        // success, so a failing entry stays in the table: default-built if new, unchanged
        // otherwise.
        Data& entry = table[eng::Hash(name)];
        try {
            entry = read(members[name]);
        } catch (const Json::Exception& error) {
            eng::logMessage(eng::LogLevel::Error,
                            "Bad value in " + path + " at \"" + section + "\".\"" + name + "\": " + error.what());
        }
    }
}

} // namespace

void readFxDefinitions(const Json::Value& root, FxParticleTable& particles, FxExplosionTable& explosions,
                       const std::string& path)
{
    // A null document counts as one with no sections and logs nothing.
    if (!root.isNull() && !root.isObject()) {
        eng::logMessage(eng::LogLevel::Error, "Bad value in " + path + ": the document is not an object");
        return;
    }
    readSection(root, "generic", particles, path, readParticle);
    readSection(root, "explosions", explosions, path, readExplosion);
}

void readFxDefinitions(const std::shared_ptr<JsonPropertyTreeResource>& tree, FxParticleTable& particles,
                       FxExplosionTable& explosions)
{
    // A null resource leaves both tables as they are and logs nothing.
    if (!tree)
        return;
    readFxDefinitions(tree->getRoot(), particles, explosions, tree->getPath().toString());
}

FxParticleData& particleDefinition(FxParticleTable& table, const std::string& name)
{
    // An unknown name is inserted default-built and returned, so the lookup never fails and the
    // table grows. std::map keeps the reference valid across later insertions.
    return table[eng::Hash(name)];
}

FxExplosionData& explosionDefinition(FxExplosionTable& table, const std::string& name)
{
    return table[eng::Hash(name)];
}

} // namespace vo
