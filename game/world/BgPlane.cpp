#include "game/world/BgPlane.h"

#include "game/framework/ObjectType.h"
#include "game/world/BGParallax.h"

namespace vo {

BgPlane::BgPlane() : Object(ObjectType::Generic) {}

void BgPlane::onCreate()
{
    setSprite("bg_plane");
    depth = 0.4945f;
    altitude = 5.0f;
    climbRate = 0.4f;
    baseX = 0.0f;
}

void BgPlane::step()
{
    const float facing = getScale().x();
    // The base x is wrapped, then the plane's offset along its flight added.
    const float x = BGParallax::parallaxX(baseX) + facing * altitude;
    setPosition(x, altitude);
    drawSprite(0);
    altitude -= climbRate;
    if (climbRate < 1.0f)
        climbRate += 0.002f;
    if (altitude < -1400.0f)
        destroy();
}

} // namespace vo
