#pragma once
// Live and lifetime statistics. For now only the play-time count the frame drives; the
// statistics block, kills and missions come with their own reader.
#include <cstdint>

namespace vo {

class Statistics {
public:
    Statistics() = default;
    virtual ~Statistics() = default;

    // One more step of play unless the statistics are frozen (as during the credits).
    void tickPlayTime()
    {
        if (!frozen)
            ++lifetimeTimePlayed;
    }

    bool frozen = false;
    uint32_t lifetimeTimePlayed = 0; // steps
};

} // namespace vo
