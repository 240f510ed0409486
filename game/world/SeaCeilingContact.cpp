/*
 * Pushes an aircraft back from the sea line and the space ceiling and hurts it on request. It then
 * spends the counts those contacts start on drips and poofs. meet restarts a count, and trail,
 * called once per step, spends one step of each count. The DripMaking and ParticleStart choices
 * only change the order of random draws and where a particle starts.
 */
#include "game/world/SeaCeilingContact.h"

#include "engine/Random.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/world/Effects.h"

namespace vo {

void SeaCeilingContact::meet(const eng::Vector2f& p, bool hurt, float damage, float yForce, float& health,
                             eng::Vector2f& velocity)
{
    // The two lines are checked separately. Below the sea (y > 0) the vertical speed is reduced,
    // which pushes up; above the ceiling it is raised.
    if (p.y() > kShotSeaLine) {
        seaCounter = kDripSteps;
        if (hurt)
            health -= damage;
        velocity.y() -= yForce;
    }
    if (p.y() < kShotCeiling) {
        spaceCounter = kPoofSteps;
        if (hurt)
            health -= damage;
        velocity.y() += yForce;
    }
}

void SeaCeilingContact::trail(const eng::Vector2f& p, const eng::Vector2f& velocity, DripMaking making,
                              ParticleStart poofStart)
{
    trailAfterContact(seaCounter, spaceCounter, p, velocity, making, poofStart);
}

bool contactParticleDue(int& counter)
{
    if (counter <= 0)
        return false;
    --counter;
    // The counter is checked after it is decremented. From 40, particles come every step while
    // more than 20 steps remain; after that the chance is counter/20, for example 10/20 at 10.
    return static_cast<int>(rng().next() % 20u) < counter;
}

std::shared_ptr<FxParticle> dripNear(const eng::Vector2f& p, const eng::Vector2f& velocity, DripMaking making)
{
    const eng::Vector2f v = velocity * 0.5f;
    // Here setup draws its own numbers first, then the jitter is drawn, and the drip is placed
    // over setup's start offset.
    if (making == DripMaking::SetUpThenJitter) {
        if (!currentRoom)
            return nullptr;
        std::shared_ptr<FxParticle> drip = currentRoom->create<FxParticle>(0.0f, 0.0f);
        drip->setup("drip");
        drip->velocity = v;
        const float dy = rng().nextSigned() * 5.0f;
        const float dx = rng().nextSigned() * 5.0f;
        const eng::Vector2f at = p + eng::Vector2f(dx, dy) + v;
        drip->setPosition(at.x(), at.y());
        return drip;
    }
    const float dy = rng().nextSigned() * 5.0f;
    const float dx = rng().nextSigned() * 5.0f;
    // Both other ways draw the jitter first. JitterThenPlace places the drip at the point exactly,
    // while JitterThenMake lets the entry's start motion move it on.
    const ParticleStart start = making == DripMaking::JitterThenPlace ? ParticleStart::AtPoint : ParticleStart::MovedByEntry;
    return createParticle(p + eng::Vector2f(dx, dy) + v, "drip", start, v);
}

void trailAfterContact(int& seaCounter, int& spaceCounter, const eng::Vector2f& p, const eng::Vector2f& velocity,
                       DripMaking making, ParticleStart poofStart)
{
    if (contactParticleDue(seaCounter))
        dripNear(p, velocity, making);
    if (contactParticleDue(spaceCounter))
        createParticle(p, "poof", poofStart);
}

} // namespace vo
