#pragma once
// The game-over chain: made by the plane's destroy event at (0, 0); its alarm 0, 20 steps
// later, makes the game-over screen.
#include "game/framework/Object.h"

namespace vo {

class BecomeGameOver : public Object {
public:
    static constexpr int kDelay = 20;
    static constexpr int kPostponeBelow = 5;
    static constexpr int kPostponeTo = 15;

    BecomeGameOver() : Object(46) {}

    void onCreate() override;
    void onAlarm(int index) override;
    // Keeps the transition from finishing while enemies are still dying: alarm 0 with fewer
    // than 5 steps left (compared as unsigned, so a fired alarm is left alone) is re-armed to 15.
    void postpone();
};

// The game-over screen (object type 47).
class GameOver : public Object {
public:
    GameOver() : Object(47) {}
};

} // namespace vo
