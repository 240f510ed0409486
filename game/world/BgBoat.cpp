/*
 * A far boat is driven by one alarm: while planesLeft is above zero each firing launches a plane
 * and waits 70 steps, and at zero it rests and refills the count. Every draw comes from the shared
 * traffic stream. Each step it draws itself at its parallax x on y 0.
 */
#include "game/world/BgBoat.h"

#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/world/BGParallax.h"
#include "game/world/BgPlane.h"

namespace vo {

BgBoat::BgBoat() : Object(ObjectType::Generic) {}

void BgBoat::onCreate()
{
    setSprite("bg_boat");
    depth = 0.4945f;
    eng::Random& random = BGParallax::traffic();
    // The first launch comes 120 to 239 steps after the boat is made.
    setAlarm(AlarmPlane, 120 + static_cast<int>(random.next() % 120));
    baseX = BGParallax::entryBaseX();
    if (random.nextSigned() > 0.0f)
        setScale(-1.0f, 1.0f);
    planesLeft = 3.0f;
}

void BgBoat::onAlarm(int index)
{
    if (index != AlarmPlane)
        return;
    eng::Random& random = BGParallax::traffic();
    // planesLeft only ever moves by whole steps from 3, so the exact compare with zero holds; the
    // third launch is followed by 70 steps and then a rest of 150 to 299 steps.
    if (planesLeft == 0.0f) {
        if (random.nextSigned() > 0.0f)
            setScale(-1.0f, 1.0f);
        planesLeft = 3.0f;
        setAlarm(AlarmPlane, 150 + static_cast<int>(random.next() % 150));
        return;
    }
    setAlarm(AlarmPlane, 70);
    planesLeft -= 1.0f;
    // Without a room the count still drops, so the cycle keeps its timing.
    if (!currentRoom)
        return;
    // The plane takes the boat's base x and facing, so it climbs away from the boat's wrapped spot
    // in the same direction.
    auto plane = currentRoom->create<BgPlane>(getPosition());
    plane->baseX = baseX;
    plane->setScale(getScale().x(), getScale().y());
}

void BgBoat::step()
{
    drawnX = BGParallax::parallaxX(baseX);
    setPosition(drawnX, 0.0f);
    // Two identical records, as the boat has always been drawn.
    drawSprite(0);
    drawSprite(0);
}

} // namespace vo
