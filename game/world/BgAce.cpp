/*
 * A far ace is drawn each step at the parallax x of its base x, climbs by climbRate, which grows
 * by 0.01 a step until it reaches 4, and destroys itself above y -1400.
 */
#include "game/world/BgAce.h"

#include "game/framework/ObjectType.h"
#include "game/world/BGParallax.h"

namespace vo {

BgAce::BgAce() : Object(ObjectType::Generic) {}

void BgAce::onCreate()
{
    setSprite("bg_ace");
    depth = 0.4945f;
    altitude = 5.0f;
    climbRate = 0.7f;
}

void BgAce::step()
{
    drawnX = BGParallax::parallaxX(baseX);
    setPosition(drawnX, altitude);
    drawSprite(0);
    altitude -= climbRate;
    if (climbRate < 4.0f)
        climbRate += 0.01f;
    if (altitude < -1400.0f)
        destroy();
}

} // namespace vo
