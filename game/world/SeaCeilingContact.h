#pragma once
// How an aircraft meets the sea and the space ceiling: below the sea line it is pushed up and
// above the ceiling down, hurt by either while it hunts near its target; afterwards it drips
// for a while (after the sea) or trails poofs (after the ceiling), fewer as the count runs out.
#include <memory>

#include "engine/Math.h"
#include "game/world/FxParticle.h"

namespace vo {

// How an aircraft makes its drips, as each always has: whether the two jitter numbers are
// drawn before or after the particle's set-up (which draws numbers of its own), and whether
// the drip is then put at its place or made there and moved on by its entry's start motion.
enum class DripMaking {
    SetUpThenJitter, // set up, then the jitter drawn and the drip put at its place
    JitterThenPlace, // the jitter drawn, then set up and put at its place
    JitterThenMake,  // the jitter drawn, then made at its place
};

struct SeaCeilingContact {
    // The counts a contact starts.
    static constexpr int kDripSteps = 40;
    static constexpr int kPoofSteps = 30;

    int seaCounter = 0;   // steps of drips left after the sea
    int spaceCounter = 0; // steps of poofs left after the ceiling

    // The contact at p (lines kShotSeaLine and kShotCeiling): restarts the count, pushes the
    // vertical speed back by yForce and, when `hurt`, takes `damage` off the health.
    void meet(const eng::Vector2f& p, bool hurt, float damage, float yForce, float& health, eng::Vector2f& velocity);
    // This step's drip and poof of an aircraft at p moving at `velocity`.
    void trail(const eng::Vector2f& p, const eng::Vector2f& velocity, DripMaking making, ParticleStart poofStart);
};

// One step of a count after a contact: counts it down and answers whether a particle is due
// (a draw of 0..19 below what is left).
bool contactParticleDue(int& counter);
// A "drip" by p: jittered up to 5 each way (the y number drawn first) and half a step of the
// velocity on, moving at half the velocity. Empty without a room (and then, when it would be
// drawn after the set-up, the jitter is not drawn).
std::shared_ptr<FxParticle> dripNear(const eng::Vector2f& p, const eng::Vector2f& velocity, DripMaking making);
// The drip and poof steps of the two counts, as SeaCeilingContact::trail takes them.
void trailAfterContact(int& seaCounter, int& spaceCounter, const eng::Vector2f& p, const eng::Vector2f& velocity,
                       DripMaking making, ParticleStart poofStart);

} // namespace vo
