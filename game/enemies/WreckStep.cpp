/*
 * Advances a sinking wreck by one step. It may jolt it sideways, may set off explosions at points
 * on its hull according to its style, and turns it by a fixed rate. Every call consumes shared
 * generator draws whether or not anything is shown.
 */
#include "game/enemies/WreckStep.h"

#include <cmath>

#include "engine/Random.h"
#include "game/framework/Globals.h"
#include "game/world/Effects.h"
#include "game/world/FxExplosion.h"

namespace vo {

namespace {

// A point on the hull about the wreck's position.
eng::Vector2f hullPoint(const Object& wreck)
{
    // Up to 124 either side horizontally and up to 64 in negative y.
    const float dx = rng().nextSigned() * 124.0f;
    const float dy = rng().nextUnit() * -64.0f;
    return wreck.getPosition() + eng::Vector2f(dx, dy);
}

} // namespace

void wreckStep(Object& wreck, float turnRate, const WreckStyle& style)
{
    // A jolt comes on 1 step in 5 and moves the wreck up to 2 units sideways.
    if (rng().nextUnit() * 5.0f < 1.0f) {
        const float jolt = rng().nextSigned() * 2.0f;
        wreck.setPosition(wreck.getPosition().x() + jolt, wreck.getPosition().y());
    }

    // The point is drawn every step, even when no explosion follows.
    const eng::Vector2f q = hullPoint(wreck);
    if (rng().nextUnit() * static_cast<float>(style.firstExplosionOneIn) < 1.0f) {
        createExplosion(q, "explode_small");
        // The medium and big blasts are tried only in a step that had the small one: 1 in 5 and 1
        // in 15 of those steps.
        if (rng().nextUnit() * 5.0f < 1.0f)
            createExplosion(style.freshPoints ? hullPoint(wreck) : q, "explode_medium");
        if (rng().nextUnit() * 15.0f < 1.0f)
            createExplosion(style.freshPoints ? hullPoint(wreck) : q, "explode_big");
    }

    const eng::Vector2f facing = wreck.getDirection();
    const float angle = std::atan2(facing.y(), facing.x()) + turnRate;
    // The wreck is turned from its current facing's angle, so the rotation accumulates step by
    // step.
    wreck.setDirection(std::cos(angle), std::sin(angle));
}

} // namespace vo
