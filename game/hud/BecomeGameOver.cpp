#include "game/hud/BecomeGameOver.h"

#include <cstdint>

#include "game/framework/Globals.h"
#include "game/framework/Room.h"

namespace vo {

void BecomeGameOver::onCreate()
{
    setAlarm(0, kDelay);
}

void BecomeGameOver::onAlarm(int index)
{
    if (index != 0)
        return;
    if (currentRoom)
        currentRoom->create<GameOver>(0.0f, 0.0f);
}

void BecomeGameOver::postpone()
{
    int steps = 0;
    if (!getAlarm(0, steps))
        return;
    if (static_cast<uint32_t>(steps) < static_cast<uint32_t>(kPostponeBelow))
        setAlarm(0, kPostponeTo);
}

} // namespace vo
