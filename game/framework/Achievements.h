#pragma once
// The connection to the store platform's achievements and leaderboards. No platform library
// is linked yet: the connection reports "nothing attempted" and its callbacks do nothing.
#include <array>
#include <memory>

namespace vo {

class Achievements {
public:
    // Made on first use.
    static const std::shared_ptr<Achievements>& instance();

    virtual ~Achievements() = default;
    void init() {}
    void runCallbacks() { ++callbackRuns; }
    // 0 nothing attempted yet, 1 done, 4 working, 6 no connection, 7 no user, 11 failed.
    int getStatus() const { return 0; }
    // Reports an achievement at most once per run of the program, logging "Unlocked
    // achievement: " and its title; an id outside 0..11 logs an Error and changes nothing.
    void unlock(int id);

    std::array<bool, 12> unlocked{};

    unsigned callbackRuns = 0;
};

} // namespace vo
