/*
 * Reports the current room's view, with defaults of 0 and 600 when there is no room. It also wraps
 * a drifting craft's x back to the far side when the craft strays too far from that view.
 */
#include "game/enemies/ViewWrap.h"

#include "engine/Random.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/world/Effects.h"

namespace vo {

float viewLeft() { return currentRoom ? currentRoom->getViewOrigin().x() : 0.0f; }

float viewWidth() { return currentRoom ? static_cast<float>(currentRoom->getViewSize().x()) : 600.0f; }

float wrapNearView(float x, float left, float width, float beyond, float back)
{
    if (x < left - beyond)
        x = left + width + back + rng().nextUnit() * 150.0f;
    if (x > left + width + beyond)
        x = left - back - rng().nextUnit() * 150.0f;
    return x;
}

} // namespace vo
