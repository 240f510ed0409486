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

// Reads one key into a field when the key is present and not empty. A value of a type that
// does not convert is logged with the file, the entry and the key and leaves the field.
class EntryReader {
public:
    EntryReader(const Json::Value& entry, std::string where) : entry(entry), where(std::move(where)) {}

    void operator()(const char* key, int& field) const { read(key, field, [](const Json::Value& v) { return v.asInt(); }); }
    void operator()(const char* key, float& field) const { read(key, field, [](const Json::Value& v) { return v.asFloat(); }); }
    void operator()(const char* key, bool& field) const { read(key, field, [](const Json::Value& v) { return v.asBool(); }); }
    void operator()(const char* key, std::string& field) const
    {
        read(key, field, [](const Json::Value& v) { return v.asString(); });
    }

private:
    template <class T, class Convert>
    void read(const char* key, T& field, Convert convert) const
    {
        if (!entry.isObject())
            return;
        const Json::Value& value = entry[key];
        if (value.empty())
            return;
        try {
            field = convert(value);
        } catch (const Json::Exception& error) {
            eng::logMessage(eng::LogLevel::Error, "Bad value in " + where + ".\"" + key + "\": " + error.what());
        }
    }

    const Json::Value& entry;
    std::string where;
};

// The member of an object, or null for anything else (a missing section reads as empty).
inline const Json::Value& member(const Json::Value& value, const std::string& key)
{
    static const Json::Value null;
    if (!value.isObject())
        return null;
    return value[key];
}

// Fills `record` from section."original" and then from section.name through fill(reader).
template <class Record, class Fill>
Record readPart(const Json::Value& root, const char* section, const std::string& name, const std::string& path,
                Fill fill)
{
    Record record;
    const Json::Value& entries = member(root, section);
    const std::string prefix = path + " at \"" + section + "\".\"";
    fill(EntryReader(member(entries, "original"), prefix + "original\""), record);
    if (name != "original")
        fill(EntryReader(member(entries, name), prefix + name + "\""), record);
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
