/*
 * Runs a jet's wreck. onCreate gives it crash sprites and a burn-out alarm. Each step, step flies
 * it at about 20 units per step under gravity, trailing sparks and smoke, and bounces it off or
 * ends it at the sea. Destruction, by burn-out or a steep sea entry, leaves a big explosion, the
 * jet death sound and plane parts.
 */
#include "game/enemies/JetCrash.h"

#include <cmath>

#include "engine/Random.h"
#include "game/enemies/Jet.h"
#include "game/enemies/SpriteParts.h"
#include "game/framework/Globals.h"
#include "game/framework/Sound.h"
#include "game/world/Effects.h"
#include "game/world/FxExplosion.h"
#include "game/world/FxParticle.h"
#include "game/world/SeaCeilingContact.h"

namespace vo {

JetCrash::JetCrash() : Object(ObjectType::JetCrash) {}

void JetCrash::onCreate()
{
    setSprite("jet_wings_crash", kWingsPart);
    setSprite("jet_body_crash", kBodyPart);
    // Burns out 30 to 330 steps after it is made.
    setAlarm(AlarmBurnOut, static_cast<int>(30.0f + rng().nextUnit() * 300.0f));
}

void JetCrash::onAlarm(int index)
{
    if (index == AlarmBurnOut)
        destroy();
}

void JetCrash::step()
{
    // A small push along the facing, then the facing follows the motion. The speed is reset to 20,
    // then gravity and a 0.05 drag apply, so each step the speed starts back at 20.
    velocity += getDirection() * 0.1f;
    const eng::Vector2f heading = normalised(velocity);
    if (heading.squaredNorm() > 0.0f)
        setDirection(heading.x(), heading.y());
    setSpeed(20.0f);
    velocity.y() += 0.4f;
    setSpeed(getSpeed() - 0.05f);

    const eng::Vector2f p = getPosition();
    const eng::Vector2f flare = rng().nextDirection2() * 5.0f;
    if (std::shared_ptr<FxExplosion> spark = createExplosion(p + flare, "explode_tiny"))
        spark->velocity = flare;
    const eng::Vector2f drift = rng().nextDirection2();
    if (std::shared_ptr<FxParticle> smoke = createParticle(p + drift, "smoke_long"))
        smoke->velocity = drift;

    // seaCounter is set to 40 on every step spent below the sea line. It feeds the drips below.
    if (p.y() > kShotSeaLine) {
        seaCounter = 40;
        createParticle(eng::Vector2f(p.x(), kShotSeaLine), "splashM");
        // An entry steeper than half of the unit heading ends the wreck; a shallower one bounces.
        if (std::fabs(normalised(velocity).y()) > 0.5f) {
            destroy();
        } else {
            // Skips off the water, and burns out sooner (or a little later when nearly done).
            velocity.x() *= 0.6f;
            velocity.y() *= -0.7f;
            int left = 0;
            getAlarm(AlarmBurnOut, left);
            // Above 10 steps the remaining time shrinks by a fifth, for example 100 becomes 80.
            // Otherwise 10 steps are added, so 8 becomes 18.
            setAlarm(AlarmBurnOut, left > 10 ? static_cast<int>(static_cast<float>(left) * 0.8f) : left + 10);
        }
    }
    // Above the ceiling, the wreck is pushed back down by 1 per step.
    if (p.y() < kShotCeiling)
        velocity.y() += 1.0f;

    // The wreck drips also while the projector is down.
    if (contactParticleDue(seaCounter))
        dripNear(p, velocity, DripMaking::JitterThenMake);

    setSpriteScale(kWingsPart, 1.0f, std::fabs(getDirection().y()));
    drawSprite(0, kBodyPart);
    drawSprite(0, kWingsPart);
}

void JetCrash::onDestroy()
{
    const eng::Vector2f p = getPosition();
    createExplosion(p, "explode_big");
    playSoundAt(Sound::JetDie, p);
    scatterPlaneParts(p, velocity, 30.0f);
}

} // namespace vo
