#pragma once
#include <map>
#include <memory>
#include <string>

#include <json/value.h>

#include "engine/Hash.h"
#include "game/framework/SpriteDefinition.h"

namespace vo {

class JsonPropertyTree;

// The catalogue of named sprites of one atlas, read from its atlas JSON file, with the atlas
// image, the shader and the render pass the sheet's batch draws with.
class SpriteSheet {
public:
    SpriteSheet() = default;
    virtual ~SpriteSheet() = default;

    // Adds the sprites of the tree's root. A "style" of exactly "gm" reads the texture-page
    // layout ("entries" plus "sprites" with "pName"), anything else the plain layout. Later
    // definitions of a name replace earlier ones; texture, shader and filter are overwritten.
    void load(const std::shared_ptr<JsonPropertyTree>& tree);
    // The same over a parsed root; `fileName` names the file in the log lines. A sprite that
    // breaks the format (a value of the wrong kind, sizes or counts that do not fit, an entry
    // number that names no entry, a frame outside the atlas) is left out with an Error line
    // naming the file and the sprite.
    void load(const Json::Value& root, const std::string& fileName);

    // The definition under the name's hash. An unknown name logs "Setting to undefined sprite: "
    // with the name, files an empty entry (so it is logged once) and gives an empty reference.
    std::shared_ptr<SpriteDefinition> getSprite(const std::string& name);
    // The definition under an already hashed name; an unknown key files an empty entry
    // quietly and gives an empty reference.
    std::shared_ptr<SpriteDefinition> getSpriteByKey(eng::Hash key);
    // Files a definition under the name's hash, replacing an earlier one.
    void addSprite(const std::string& name, std::shared_ptr<SpriteDefinition> definition);

    const std::map<eng::Hash, std::shared_ptr<SpriteDefinition>>& getDefinitions() const { return definitions; }

    // The atlas image's size in pixels (one texture page for the texture-page layout), against
    // which frames are checked while loading; 0 leaves that side unchecked.
    void setAtlasSize(int width, int height)
    {
        atlasWidth = width;
        atlasHeight = height;
    }

    std::string texture;
    std::string shader;
    std::string filter;

private:
    void loadPlain(const Json::Value& sprites, const std::string& fileName);
    void loadPages(const Json::Value& root, const Json::Value& sprites, const std::string& fileName);
    bool frameFits(int64_t x, int64_t y, int64_t width, int64_t height) const;

    std::map<eng::Hash, std::shared_ptr<SpriteDefinition>> definitions;
    int atlasWidth = 0;
    int atlasHeight = 0;
};

} // namespace vo
