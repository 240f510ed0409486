#pragma once
// The connection to the store platform's achievements and leaderboards. No platform library
// is linked yet: the connection reports "nothing attempted" and its callbacks do nothing.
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

    unsigned callbackRuns = 0;
};

} // namespace vo
