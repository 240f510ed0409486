/*
 * Runs a sunken submarine's wreck. It sinks at 0.5 per step, shakes the camera once on creation,
 * and turns and bursts each step through wreckStep. It destroys itself when the AlarmGone alarm
 * fires after kLifeSteps.
 */
#include "game/enemies/SubmarineSink.h"

#include "engine/Random.h"
#include "game/enemies/SpriteParts.h"
#include "game/enemies/WreckStep.h"
#include "game/framework/Globals.h"
#include "game/world/CameraBehaviour.h"
#include "game/world/Effects.h"

namespace vo {

SubmarineSink::SubmarineSink() : Object(ObjectType::Generic) {}

void SubmarineSink::onCreate()
{
    setSprite("submarine_sink", kBodyPart);
    velocity = eng::Vector2f(0.0f, 0.5f);
    setAlarm(AlarmGone, kLifeSteps);
    if (gameCamera)
        gameCamera->shake += 2.0f;
    // The turn rate is at most 0.25 degrees per step either way, converted to radians because
    // wreckStep works in radians.
    turnRate = rng().nextSigned() * 0.25f / kDegreesPerRadian;
}

void SubmarineSink::onAlarm(int index)
{
    if (index == AlarmGone)
        destroy();
}

void SubmarineSink::step()
{
    wreckStep(*this, turnRate, kSubmarineWreck);
    drawSprite(0, kBodyPart);
}

} // namespace vo
