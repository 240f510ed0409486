/*
 * Animates a boat's sinking wreck. onCreate sets its sprite, a slow downward velocity, a camera
 * shake, a random turn rate in either direction, and an alarm that destroys it after kLifeSteps.
 * Each step may jolt it sideways or set off explosions, then turns it by turnRate and draws it.
 */
#include "game/enemies/BoatSink.h"

#include <cmath>

#include "engine/Random.h"
#include "game/enemies/SpriteParts.h"
#include "game/framework/Globals.h"
#include "game/world/CameraBehaviour.h"
#include "game/world/Effects.h"
#include "game/world/FxExplosion.h"

namespace vo {

BoatSink::BoatSink() : Object(ObjectType::Generic) {}

void BoatSink::onCreate()
{
    setSprite("small_boat_sink", kBodyPart);
    velocity = eng::Vector2f(0.0f, 0.5f);
    setAlarm(AlarmGone, kLifeSteps);
    if (gameCamera)
        gameCamera->shake += 2.0f;
    // nextSigned() × 0.25 degrees per step, converted to radians, so the wreck may turn either
    // way.
    turnRate = rng().nextSigned() * 0.25f / kDegreesPerRadian;
}

void BoatSink::onAlarm(int index)
{
    if (index == AlarmGone)
        destroy();
}

void BoatSink::step()
{
    // About one step in five jolts the wreck up to 2 units sideways.
    if (rng().nextUnit() * 5.0f < 1.0f) {
        const float jolt = rng().nextSigned() * 2.0f;
        setPosition(getPosition().x() + jolt, getPosition().y());
    }
    // About one step in five sets off a small blast within 32 units to the side and above. One of
    // those in five adds a medium blast, one step in 25 overall.
    if (rng().nextUnit() * 5.0f < 1.0f) {
        const float dx = rng().nextSigned() * 32.0f;
        const float dy = rng().nextUnit() * -32.0f;
        createExplosion(getPosition() + eng::Vector2f(dx, dy), "explode_small");
        if (rng().nextUnit() * 5.0f < 1.0f) {
            const float mx = rng().nextSigned() * 32.0f;
            const float my = rng().nextUnit() * -32.0f;
            createExplosion(getPosition() + eng::Vector2f(mx, my), "explode_medium");
        }
    }
    const eng::Vector2f facing = getDirection();
    // The facing is turned by going through its angle, so it stays a unit vector.
    const float angle = std::atan2(facing.y(), facing.x()) + turnRate;
    setDirection(std::cos(angle), std::sin(angle));
    drawSprite(0, kBodyPart);
}

} // namespace vo
