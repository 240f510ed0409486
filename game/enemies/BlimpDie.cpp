/*
 * Animates the blimp's falling wreck. onCreate sets its sprite, a slow downward drift, a camera
 * shake and a turn rate of one fixed sign. Each step hands the fall and turn to wreckStep and tips
 * the wreck sideways while it hangs nearly vertical. Near the sea, each step also splashes, brakes
 * the wreck and sinks it until it is destroyed below kGoneDepth.
 */
#include "game/enemies/BlimpDie.h"

#include <cmath>

#include "engine/Random.h"
#include "game/enemies/SpriteParts.h"
#include "game/enemies/WreckStep.h"
#include "game/framework/Globals.h"
#include "game/world/CameraBehaviour.h"
#include "game/world/Effects.h"
#include "game/world/FxParticle.h"

namespace vo {

BlimpDie::BlimpDie() : Object(ObjectType::BlimpDie) {}

void BlimpDie::onCreate()
{
    setSprite("blimp_die", kBodyPart);
    velocity = eng::Vector2f(0.0f, 0.5f);
    if (gameCamera)
        gameCamera->shake += 2.0f;
    // 0.1 × (nextSigned() + 1) degrees per step, converted to radians.
    turnRate = (rng().nextSigned() + 1.0f) * 0.1f / kDegreesPerRadian;
}

void BlimpDie::step()
{
    wreckStep(*this, turnRate, kBlimpWreck);

    // Hanging nearly upright, it tips over sideways.
    const eng::Vector2f facing = getDirection();
    if (std::fabs(facing.y()) > 0.95f)
        velocity += eng::Vector2f(-facing.y(), facing.x()) * 0.05f;

    // Within 100 units of the sea line (y 0), each step throws a splash, big one time in five.
    if (getPosition().y() + 100.0f > 0.0f) {
        const float x = getPosition().x() + rng().nextSigned() * 150.0f;
        createParticle(eng::Vector2f(x, 0.0f), rng().next() % 5u == 0u ? "splashB" : "splashM");
        // The water brakes it; a speed below 0.5 turns it round.
        setSpeed(getSpeed() - 0.5f);
        setPosition(getPosition().x(), getPosition().y() + 1.0f);
        if (getPosition().y() > kGoneDepth)
            destroy();
    }

    // Gravity of 0.05 per step is added after the water's braking.
    velocity.y() += 0.05f;
    drawSprite(0, kBodyPart);
}

} // namespace vo
