#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/Hash.h"
#include "game/framework/SpriteDefinition.h"

namespace vo {

// The catalogue of named sprites of one atlas. Reading an atlas file is added with the sprite
// loading; for now definitions are filed directly.
class SpriteSheet {
public:
    SpriteSheet() = default;
    virtual ~SpriteSheet() = default;

    // The definition under the name's hash. An unknown name logs "Setting to undefined sprite: "
    // with the name, files an empty entry (so it is logged once) and gives an empty reference.
    std::shared_ptr<SpriteDefinition> getSprite(const std::string& name);
    // The definition under an already hashed name; an unknown key files an empty entry
    // quietly and gives an empty reference.
    std::shared_ptr<SpriteDefinition> getSpriteByKey(eng::Hash key);
    // Files a definition under the name's hash, replacing an earlier one.
    void addSprite(const std::string& name, std::shared_ptr<SpriteDefinition> definition);

    const std::map<eng::Hash, std::shared_ptr<SpriteDefinition>>& getDefinitions() const { return definitions; }

    std::string texture;
    std::string shader;
    std::string filter;

private:
    std::map<eng::Hash, std::shared_ptr<SpriteDefinition>> definitions;
};

} // namespace vo
