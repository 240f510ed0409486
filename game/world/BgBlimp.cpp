/*
 * A far blimp fixes its base x at the entry position when made, then each step redraws at its
 * parallax x while keeping the height it was made at.
 */
#include "game/world/BgBlimp.h"

#include "game/framework/ObjectType.h"
#include "game/world/BGParallax.h"

namespace vo {

BgBlimp::BgBlimp() : Object(ObjectType::Generic) {}

void BgBlimp::onCreate()
{
    setSprite("bg_blimp");
    depth = 0.4945f;
    baseX = BGParallax::entryBaseX();
}

void BgBlimp::step()
{
    setPosition(BGParallax::parallaxX(baseX), getPosition().y());
    drawSprite(0);
}

} // namespace vo
