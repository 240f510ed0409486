#include "game/framework/GameData.h"

#include "engine/Random.h"
#include "game/framework/Globals.h"
#include "game/framework/Statistics.h"

namespace vo {

GameData::GameData(std::shared_ptr<eng::ResourceManager> resources) : m_resources(resources)
{
    m_record[3] = 1;   // playIntro
    m_record[4] = 1;   // playTutorial
    m_record[5] = 100; // bgmVolume
    m_record[6] = 100; // sfxVolume
    statistics = std::make_shared<Statistics>();
}

GameData::~GameData() = default;

int GameData::save(int)
{
    return 3;
}

std::string GameData::lookupPartName(int category, int index) const
{
    const std::vector<std::string>& names = partNames[static_cast<size_t>(category)];
    if (names.empty())
        return std::string();
    if (index == -1)
        index = random ? static_cast<int>(random->next() % names.size()) : 0;
    if (index < 0 || static_cast<size_t>(index) >= names.size())
        return std::string();
    return names[static_cast<size_t>(index)];
}

} // namespace vo
