/*
 * Loads JSON data files through the engine's resource system as kind 26 and offers tolerant
 * accessors over them. A JsonPropertyTreeResource parses its cached file into its own root when
 * loaded. A JsonPropertyTree component reaches that root through its bound resource after checking
 * the kind. The free helpers fetch a tree by path, look up object members without inserting them,
 * read typed keys with optional fallbacks and format zero-padded numbers.
 */
#include "game/framework/JsonPropertyTree.h"

#include <cmath>
#include <memory>

#include "engine/Convert.h"
#include "engine/Log.h"
#include "engine/resources/FileCache.h"
#include "engine/resources/ResourceManager.h"

namespace vo {

JsonPropertyTreeResource::JsonPropertyTreeResource(const eng::Path& path) : eng::Resource(path) {}

JsonPropertyTreeResource::~JsonPropertyTreeResource() = default;

void JsonPropertyTreeResource::loadFile(eng::CachedFile& file)
{
    // The resource's path string is the name used in the parse error message.
    parse(file.contents(), getPath().toString());
}

bool JsonPropertyTreeResource::parse(const std::string& text, const std::string& name)
{
    // Comments allowed and kept, any value as the root: the reader's defaults.
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    bool parsed = false;
    try {
        // The reader writes straight into the member root, so on failure the root keeps whatever
        // the reader had built before it stopped.
        parsed = reader->parse(text.data(), text.data() + text.size(), &root, &errors);
    } catch (const Json::Exception& error) {
        // Nesting beyond the reader's depth limit is thrown rather than reported.
        errors = error.what();
    }
    if (!parsed)
        eng::logMessage(eng::LogLevel::Error, "failed parsing json file: " + name + "\n" + errors);
    return parsed;
}

const Json::Value& JsonPropertyTree::getRoot() const
{
    // A function-local static gives callers a reference that outlives this call when there is no
    // usable resource.
    static const Json::Value null;
    std::shared_ptr<eng::Resource> bound = getResource();
    // The kind is checked first because the static_cast below performs no check of its own.
    if (!bound || bound->getType() != kJsonPropertyTreeType)
        return null;
    return static_cast<const JsonPropertyTreeResource&>(*bound).getRoot();
}

std::shared_ptr<JsonPropertyTreeResource> loadJsonTree(const std::shared_ptr<eng::ResourceManager>& manager,
                                                       const std::string& path)
{
    if (!manager)
        return nullptr;
    std::shared_ptr<eng::Resource> resource = manager->getResource(eng::Path(path), kJsonPropertyTreeType);
    // Same guard as in getRoot: static_pointer_cast is unchecked, so a resource of any other type
    // must be turned away first.
    if (!resource || resource->getType() != kJsonPropertyTreeType)
        return nullptr;
    return std::static_pointer_cast<JsonPropertyTreeResource>(resource);
}

const Json::Value& jsonMember(const Json::Value& object, const std::string& key)
{
    if (!object.isObject())
        return Json::Value::nullSingleton();
    // find() only looks the key up and never adds it, even for keys the object lacks.
    const Json::Value* found = object.find(key.data(), key.data() + key.size());
    return found ? *found : Json::Value::nullSingleton();
}

float jsonFloat(const Json::Value& value, const std::string& key)
{
    return value[key].asFloat();
}

float jsonFloatOr(const Json::Value& value, const std::string& key, float fallback)
{
    const Json::Value& item = value[key];
    // Because "empty" also covers a present [] or {}, such values take the fallback instead of
    // failing conversion.
    return item.empty() ? fallback : item.asFloat();
}

bool jsonBool(const Json::Value& value, const std::string& key)
{
    return value[key].asBool();
}

bool jsonBoolOr(const Json::Value& value, const std::string& key, bool fallback)
{
    const Json::Value& item = value[key];
    return item.empty() ? fallback : item.asBool();
}

int jsonInt(const Json::Value& value, const std::string& key)
{
    return value[key].asInt();
}

int jsonIntOr(const Json::Value& value, const std::string& key, int fallback)
{
    const Json::Value& item = value[key];
    return item.empty() ? fallback : item.asInt();
}

std::string jsonStringOr(const Json::Value& value, const std::string& key, const std::string& fallback)
{
    const Json::Value& item = value[key];
    return item.empty() ? fallback : item.asString();
}

std::string toZeroPaddedString(int value, unsigned digits)
{
    // With 3 digits, 1234 reaches 10^3 and gives "999", while 7 is padded to "007".
    if (static_cast<double>(value) >= std::pow(10.0, static_cast<double>(digits)))
        return std::string(digits, '9');
    std::string text = eng::toString<int>(value);
    while (text.size() < digits)
        text.insert(text.begin(), '0');
    return text;
}

} // namespace vo
