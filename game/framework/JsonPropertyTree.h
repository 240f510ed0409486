#pragma once
#include <memory>
#include <string>

#include <json/json.h>

#include "engine/resources/Resource.h"
#include "engine/resources/ResourceAllocator.h"
#include "engine/scene/Creator.h"
#include "engine/scene/KindComponent.h"

namespace vo {

// The game's own kind for JSON data files, one past the engine's component and resource ids.
constexpr int kJsonPropertyTreeType = 26;

// A parsed JSON file. Comments are allowed and any value may be the root. A file that does
// not parse logs an Error naming the file and keeps what the reader had built (often null).
class JsonPropertyTreeResource : public eng::Resource {
public:
    explicit JsonPropertyTreeResource(const eng::Path& path);
    ~JsonPropertyTreeResource() override;

    static int staticType() { return kJsonPropertyTreeType; }
    int getType() const override { return staticType(); }
    void loadFile(eng::CachedFile& file) override;

    // Parses a whole document into the root; false (after the Error line) when it does not
    // parse. `name` names the file in the message.
    bool parse(const std::string& text, const std::string& name);

    Json::Value& getRoot() { return root; }
    const Json::Value& getRoot() const { return root; }

private:
    Json::Value root;
};

// Binds a scene group to a JSON file.
class JsonPropertyTree
    : public eng::KindComponent<static_cast<eng::ComponentType>(kJsonPropertyTreeType),
                                static_cast<eng::ResourceType>(kJsonPropertyTreeType)> {
public:
    using KindComponent::KindComponent;

    // The bound resource's root. An unbound component (or one bound to another kind) answers
    // a null value.
    const Json::Value& getRoot() const;
};

class JsonPropertyTreeResourceAllocator : public eng::TypedResourceAllocator<JsonPropertyTreeResource> {};

class JsonPropertyTreeCreator : public eng::KindCreator<JsonPropertyTree> {};

// The tree of a file, fetched through the resource manager as type 26; empty when the
// manager gives no resource of that kind.
std::shared_ptr<JsonPropertyTreeResource> loadJsonTree(const std::shared_ptr<eng::ResourceManager>& manager,
                                                       const std::string& path);

// The member of an object, or null for a key it lacks and for anything that is no object (a
// missing section reads as empty). Never throws.
const Json::Value& jsonMember(const Json::Value& object, const std::string& key);

// Key getters. "Empty" is the library's test: absent, null, [] or {}; a present 0, false or ""
// is not empty. Without a default an absent key reads as null converts: 0, false, "". A key
// looked up in a null value (a missing section) is null again. A value of a type that does not
// convert throws the library's Json::LogicError; readers catch it and name their file.
float jsonFloat(const Json::Value& value, const std::string& key);
float jsonFloatOr(const Json::Value& value, const std::string& key, float fallback);
bool jsonBool(const Json::Value& value, const std::string& key);
bool jsonBoolOr(const Json::Value& value, const std::string& key, bool fallback);
int jsonInt(const Json::Value& value, const std::string& key);
int jsonIntOr(const Json::Value& value, const std::string& key, int fallback);
std::string jsonStringOr(const Json::Value& value, const std::string& key, const std::string& fallback);

// The value's decimal text, padded in front with "0" to at least `digits` characters; a value
// of 10^digits or more gives `digits` nines.
std::string toZeroPaddedString(int value, unsigned digits);

} // namespace vo
