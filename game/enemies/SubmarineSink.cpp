#include "game/enemies/SubmarineSink.h"

#include <cmath>

#include "engine/Random.h"
#include "game/framework/Globals.h"
#include "game/player/CameraBehaviour.h"
#include "game/player/Effects.h"
#include "game/player/FxExplosion.h"

namespace vo {

namespace {
const eng::Hash kBody("body");

eng::Vector2f blastPoint(const eng::Vector2f& p)
{
    const float dx = rng().nextSigned() * 124.0f;
    const float dy = rng().nextUnit() * -64.0f;
    return p + eng::Vector2f(dx, dy);
}
} // namespace

SubmarineSink::SubmarineSink() : Object(ObjectType::Generic) {}

SubmarineSink::~SubmarineSink() = default;

void SubmarineSink::onCreate()
{
    setSprite("submarine_sink", kBody);
    velocity = eng::Vector2f(0.0f, 0.5f);
    setAlarm(0, kLifeSteps);
    if (gameCamera)
        gameCamera->shake += 2.0f;
    turnRate = rng().nextSigned() * 0.25f / kDegreesPerRadian;
}

void SubmarineSink::onAlarm(int index)
{
    if (index == 0)
        destroy();
}

void SubmarineSink::step()
{
    eng::Random& r = rng();
    if (r.nextUnit() * 5.0f < 1.0f) {
        const float jolt = r.nextSigned() * 2.0f;
        setPosition(getPosition().x() + jolt, getPosition().y());
    }
    const eng::Vector2f p = getPosition();
    const eng::Vector2f q = blastPoint(p);
    if (r.nextUnit() * 5.0f < 1.0f) {
        createExplosion(q, "explode_small");
        if (r.nextUnit() * 5.0f < 1.0f)
            createExplosion(blastPoint(p), "explode_medium");
        if (r.nextUnit() * 15.0f < 1.0f)
            createExplosion(blastPoint(p), "explode_big");
    }
    const eng::Vector2f facing = getDirection();
    const float angle = std::atan2(facing.y(), facing.x()) + turnRate;
    setDirection(std::cos(angle), std::sin(angle));
    drawSprite(0, kBody);
}

} // namespace vo
