#pragma once
// The gun-armed ace (object type 22): fires salvos of enemy bullets along its nose, turning
// more slowly while a salvo is under way; in the SFMT mode every salvo ends with a homing
// missile. Alarm 0 arms the next salvo, alarm 2 fires its next bullet.
#include "game/enemies/BaseAce.h"

namespace vo {

class Ace : public BaseAce {
public:
    // At this speed or faster the ace holds its fire (the shot still counts).
    static constexpr float kShotSpeedLimit = 10.0f;
    static constexpr float kSalvoTurnFactor = 0.6f;

    Ace();

    void step() override;
    void onAlarm(int index) override;

private:
    void salvo();
    void shot();
};

} // namespace vo
