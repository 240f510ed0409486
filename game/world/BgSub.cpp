/*
 * A far submarine is a sequence of four alarms. It rises for 280 steps, rests 300, launches an ace
 * and rests 150, then sinks for 280 steps and destroys itself, 1010 steps in all. Each step its x
 * follows the parallax of a base that drifts 0.2 units along its facing.
 */
#include "game/world/BgSub.h"

#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/world/BGParallax.h"
#include "game/world/BgAce.h"

namespace vo {

BgSub::BgSub() : Object(ObjectType::Generic) {}

void BgSub::onCreate()
{
    setSprite("bg_sub");
    depth = 0.4945f;
    const float ox = currentRoom ? currentRoom->getViewOrigin().x() : 0.0f;
    // The base is placed within 600 units right of the view origin, not at the director's
    // position.
    baseX = ox + BGParallax::traffic().nextUnit() * 600.0f;
    setScale(BGParallax::randomFacing(), getScale().y());
    // A negative y velocity makes it rise toward the surface at y 14.
    velocity = eng::Vector2f(0.0f, velocity.y() - 0.05f);
    setPosition(getPosition().x(), 14.0f);
    setAlarm(AlarmSurfaced, 280);
}

void BgSub::onAlarm(int index)
{
    switch (index) {
    case AlarmSurfaced:
        velocity.y() = 0.0f;
        setAlarm(AlarmLaunch, 300);
        break;
    case AlarmLaunch:
        // The sub stays still while the ace leaves.
        velocity.y() = 0.0f;
        setAlarm(AlarmDive, 150);
        if (currentRoom) {
            auto ace = currentRoom->create<BgAce>(getPosition());
            ace->baseX = baseX;
            ace->setScale(getScale().x(), getScale().y());
        }
        break;
    case AlarmDive:
        velocity.y() = 0.05f;
        setAlarm(AlarmGone, 280);
        break;
    case AlarmGone:
        destroy();
        break;
    default:
        break;
    }
}

void BgSub::step()
{
    const float ox = currentRoom ? currentRoom->getViewOrigin().x() : 0.0f;
    // The parallax is taken from the base before this step's drift.
    float x = baseX + 0.4f * (ox - baseX);
    baseX += getScale().x() * 0.2f;
    drawnX = BGParallax::wrapX(x);
    // The room has moved it by its velocity already: y changes twice as fast.
    const eng::Vector2f moved = getPosition() + velocity;
    setPosition(drawnX, moved.y());
    drawSprite(0);
}

} // namespace vo
