/*
 * A far jet gets a random entry base, facing and altitude when made, plus a trail object it owns
 * and draws itself. Each step it computes its parallax x from the base before moving the base
 * along its facing, wraps it, and picks a new altitude while it is out of sight.
 */
#include "game/world/BgJet.h"

#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/world/BGParallax.h"

namespace vo {

namespace {

// For nextUnit in 0..1 the altitude lies between 100 and -1200.
float newAltitude() { return 200.0f - BGParallax::traffic().nextUnit() * 1300.0f - 100.0f; }

} // namespace

BgJet::BgJet() : Object(ObjectType::Generic) {}

void BgJet::onCreate()
{
    setSprite("bg_jet");
    depth = 0.494f;
    eng::Random& random = BGParallax::traffic();
    // The jet starts up to 1000 units left of the common entry base, so jets do not arrive
    // together.
    baseX = BGParallax::entryBaseX() - random.nextUnit() * 1000.0f;
    setScale(BGParallax::randomFacing(), getScale().y());
    setPosition(getPosition().x(), newAltitude());
    // Drawn by the jet alone, never filed in the room.
    trail = std::make_shared<Object>(ObjectType::Generic);
    // The trail shares the jet's batch, so both draw in the same batch.
    trail->batch = batch;
    trail->setPosition(getPosition().x(), getPosition().y());
    trail->setSprite("bg_jet_trail");
    trail->depth = 0.494f;
    trail->setScale(getScale().x(), getScale().y());
}

void BgJet::step()
{
    const float facing = getScale().x();
    float x = baseX + 0.4f * ((currentRoom ? currentRoom->getViewOrigin().x() : 0.0f) - baseX);
    // The base moves 5 to 5.1 units a step, but this step's x was taken before the move.
    baseX += (5.0f + BGParallax::traffic().nextUnit() * 0.1f) * facing;
    x = BGParallax::wrapX(x);
    float y = getPosition().y();
    const float ox = currentRoom ? currentRoom->getViewOrigin().x() : 0.0f;
    const float w = currentRoom ? static_cast<float>(currentRoom->getViewSize().x()) : 0.0f;
    // The 400-unit margin past either view edge keeps the change of altitude out of sight.
    if (x < ox - 400.0f || x > ox + w + 400.0f)
        y = newAltitude();
    setPosition(x, y);
    drawSprite(0);
    if (trail) {
        trail->setPosition(x, y);
        trail->drawSprite(0);
    }
}

} // namespace vo
