/*
 * Runs the battleship's wreck. On creation it moves down at kSinkSpeed, adds 2 to the camera shake
 * once, and draws a turn rate of nextSigned() times 0.1 degree in radians. Each step, wreckStep
 * moves it, and the alarm destroys it after kLifeSteps steps.
 */
#include "game/enemies/BigBoatSink.h"

#include "engine/Random.h"
#include "game/enemies/SpriteParts.h"
#include "game/enemies/WreckStep.h"
#include "game/framework/Globals.h"
#include "game/world/CameraBehaviour.h"
#include "game/world/Effects.h"

namespace vo {

BigBoatSink::BigBoatSink() : Object(ObjectType::Generic) {}

void BigBoatSink::onCreate()
{
    setSprite("big_boat_sink", kBodyPart);
    velocity = eng::Vector2f(0.0f, kSinkSpeed);
    setAlarm(AlarmGone, kLifeSteps);
    if (gameCamera)
        gameCamera->shake += 2.0f;
    turnRate = rng().nextSigned() * 0.1f / kDegreesPerRadian;
}

void BigBoatSink::onAlarm(int index)
{
    if (index == AlarmGone)
        destroy();
}

void BigBoatSink::step()
{
    wreckStep(*this, turnRate, kBigBoatWreck);
    drawSprite(0, kBodyPart);
}

} // namespace vo
