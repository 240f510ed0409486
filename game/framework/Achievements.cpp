/*
 * Holds the single Achievements object and records unlocks in memory, logging each new one with
 * its title. Repeated or out-of-range ids are filtered before anything changes.
 */
#include "game/framework/Achievements.h"

#include "engine/Log.h"

namespace vo {

const std::shared_ptr<Achievements>& Achievements::instance()
{
    // A function-local static, so the object is built on the first call and every caller shares
    // it.
    static const std::shared_ptr<Achievements> one = std::make_shared<Achievements>();
    return one;
}

void Achievements::unlock(int id)
{
    static const char* const titles[] = {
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
    // The bound is the size of unlocked, which matches the twelve titles, so titles[id] stays in
    // range.
    if (id < 0 || id >= static_cast<int>(unlocked.size())) {
        eng::logMessage(eng::LogLevel::Error, "Incorrect achievement unlocked");
        return;
    }
    // A repeated unlock returns silently, with no log line.
    if (unlocked[static_cast<size_t>(id)])
        return;
    unlocked[static_cast<size_t>(id)] = true;
    eng::logMessage(eng::LogLevel::Info, std::string("Unlocked achievement: ") + titles[id]);
}

} // namespace vo
