#include "game/framework/SpriteSheet.h"

#include "engine/Log.h"

namespace vo {

std::shared_ptr<SpriteDefinition> SpriteSheet::getSprite(const std::string& name)
{
    eng::Hash key(name);
    auto found = definitions.find(key);
    if (found == definitions.end()) {
        eng::logMessage(eng::LogLevel::Debug, "Setting to undefined sprite: " + name);
        definitions.emplace(key, nullptr);
        return nullptr;
    }
    return found->second;
}

std::shared_ptr<SpriteDefinition> SpriteSheet::getSpriteByKey(eng::Hash key)
{
    return definitions[key];
}

void SpriteSheet::addSprite(const std::string& name, std::shared_ptr<SpriteDefinition> definition)
{
    definitions[eng::Hash(name)] = std::move(definition);
}

} // namespace vo
