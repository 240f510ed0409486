#include "game/framework/GameData.h"

#include "game/framework/Globals.h"
#include "game/framework/Statistics.h"

namespace vo {

GameData::GameData(std::shared_ptr<eng::ResourceManager> resources) : m_resources(resources)
{
    m_record[4] = 1; // playTutorial
    statistics = std::make_shared<Statistics>();
}

GameData::~GameData() = default;

int GameData::save(int)
{
    return 3;
}

} // namespace vo
