/*
 * Builds an FxParticle in the current room, sets it up from the named entry, then overrides its
 * velocity (first form only) and position. Both forms place the particle after setup so the given
 * values win over whatever the entry set.
 */
#include "game/enemies/PlacedParticle.h"

#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/world/FxParticle.h"

namespace vo {

std::shared_ptr<FxParticle> placeParticle(const std::string& name, const eng::Vector2f& at,
                                          const eng::Vector2f& velocity)
{
    if (!currentRoom)
        return nullptr;
    // Created at the origin because setup may move it; the real position is applied last.
    std::shared_ptr<FxParticle> particle = currentRoom->create<FxParticle>(0.0f, 0.0f);
    particle->setup(name);
    particle->velocity = velocity;
    particle->setPosition(at.x(), at.y());
    return particle;
}

std::shared_ptr<FxParticle> placeParticle(const std::string& name, const eng::Vector2f& at)
{
    if (!currentRoom)
        return nullptr;
    std::shared_ptr<FxParticle> particle = currentRoom->create<FxParticle>(0.0f, 0.0f);
    particle->setup(name);
    particle->setPosition(at.x(), at.y());
    return particle;
}

} // namespace vo
