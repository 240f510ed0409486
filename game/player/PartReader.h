#pragma once
// The shared defaulting rule of the player's part records: a record starts empty, the
// section's "original" entry fills it, then the named entry overrides every key it holds.
#include <memory>
#include <string>

#include <json/json.h>

#include "engine/Log.h"
#include "game/framework/Globals.h"
#include "game/framework/JsonPropertyTree.h"

namespace vo::parts {

// Reads one key into a field when the key is present and not empty, by the game's converting
// getters (jsonIntOr and the others). A value of a type that does not convert is logged with
// the file, the entry and the key and leaves the field.
class EntryReader {
public:
    EntryReader(const Json::Value& entry, std::string where) : entry(entry), where(std::move(where)) {}

    void operator()(const char* key, int& field) const { read(key, [&] { field = jsonIntOr(entry, key, field); }); }
    void operator()(const char* key, float& field) const { read(key, [&] { field = jsonFloatOr(entry, key, field); }); }
    void operator()(const char* key, bool& field) const { read(key, [&] { field = jsonBoolOr(entry, key, field); }); }
    void operator()(const char* key, std::string& field) const
    {
        read(key, [&] { field = jsonStringOr(entry, key, field); });
    }

private:
    template <class Assign>
    void read(const char* key, Assign assign) const
    {
        if (!entry.isObject())
            return;
        try {
            assign();
        } catch (const Json::Exception& error) {
            eng::logMessage(eng::LogLevel::Error, "Bad value in " + where + ".\"" + key + "\": " + error.what());
        }
    }

    const Json::Value& entry;
    std::string where;
};

// Fills `record` from section."original" and then from section.name through fill(reader).
template <class Record, class Fill>
Record readPart(const Json::Value& root, const char* section, const std::string& name, const std::string& path,
                Fill fill)
{
    Record record;
    const Json::Value& entries = jsonMember(root, section);
    const std::string prefix = path + " at \"" + section + "\".\"";
    fill(EntryReader(jsonMember(entries, "original"), prefix + "original\""), record);
    if (name != "original")
        fill(EntryReader(jsonMember(entries, name), prefix + name + "\""), record);
    return record;
}

// Runs read(root, path) over the loaded player data, or over null while none is loaded.
template <class Read>
auto withPlayerData(Read read)
{
    std::shared_ptr<JsonPropertyTreeResource> tree = playerDataTree.lock();
    if (!tree)
        return read(Json::Value::nullSingleton(), std::string("res/player.json"));
    return read(tree->getRoot(), tree->getPath().toString());
}

} // namespace vo::parts
