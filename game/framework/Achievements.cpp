#include "game/framework/Achievements.h"

#include "engine/Log.h"
#include "game/framework/AchievementsImpl.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"

namespace vo {

namespace {

const char* const kTitles[Achievements::kCount] = {
    "You were raised on this submarine for a reason",
    "Big science",
    "Master vromer",
    "Expert vromer",
    "Sea superiority",
    "Air superiority",
    "Underwater superiority",
    "Small science",
    "What does sfmt stand for?",
    "Dont mess with the vromer",
    "Seriously, dont mess with the vromer",
    "Seen it all",
};

std::shared_ptr<Achievements>& theInstance()
{
    static std::shared_ptr<Achievements> one;
    return one;
}

bool enabled()
{
    return !gameData || gameData->achievementsEnabled != 0;
}

} // namespace

const std::shared_ptr<Achievements>& Achievements::instance()
{
    std::shared_ptr<Achievements>& one = theInstance();
    if (!one)
        one = std::make_shared<Achievements>();
    return one;
}

void Achievements::replaceInstance(std::shared_ptr<Achievements> fresh)
{
    theInstance() = std::move(fresh);
}

Achievements::Achievements() : impl(std::make_unique<AchievementsImpl>()) {}

Achievements::~Achievements() = default;

void Achievements::init()
{
    impl->init();
}

void Achievements::connect()
{
    impl->connect();
}

void Achievements::runCallbacks()
{
    if (impl->initialised)
        impl->runCallbacks();
}

bool Achievements::isInitialised() const
{
    return impl->initialised;
}

int Achievements::getStatus() const
{
    return impl->status;
}

void Achievements::unlock(int id)
{
    if (!enabled())
        return;
    if (id < 0 || id >= kCount) {
        eng::logMessage(eng::LogLevel::Error, "Incorrect achievement unlocked");
        return;
    }
    if (unlocked[static_cast<size_t>(id)])
        return;
    impl->setAchievement(id);
    unlocked[static_cast<size_t>(id)] = true;
    eng::logMessage(eng::LogLevel::Info, std::string("Unlocked achievement: ") + kTitles[id]);
}

void Achievements::uploadScore(int score, int board)
{
    if (enabled())
        impl->uploadScore(score, board);
}

void Achievements::downloadScores(int board)
{
    impl->downloadScores(board);
}

const LeaderboardScores& Achievements::getScores() const
{
    return impl->scores;
}

} // namespace vo
