/*
 * Runs one plasma ball: 6 damage and a 60-step lifetime, with a tiny explosion on about a third of
 * its steps. It ends at the sea with a splash, at the ceiling with a puff, or at a hit with a
 * "bullet_hit" particle.
 */
#include "game/player/PlasmaBall.h"

#include "engine/Random.h"
#include "game/framework/Globals.h"
#include "game/world/Effects.h"
#include "game/world/FxExplosion.h"
#include "game/world/FxParticle.h"

namespace vo {

PlasmaBall::PlasmaBall() : ContactProjectile(ObjectType::Plasma)
{
    damage = 6.0f;
}

void PlasmaBall::onCreate()
{
    setSprite("projectile_plasmaball");
    setAlarm(LifetimeAlarm, kLifetime);
    depth = kShotDepth;
}

void PlasmaBall::step()
{
    const eng::Vector2f p = getPosition();
    // The step goes on after destroy(), so a ball leaving the world is still drawn once more.
    if (p.y() > kShotSeaLine) {
        createParticle(eng::Vector2f(p.x(), kShotSeaLine), "splashS");
        destroy();
    }
    if (p.y() < kShotCeiling) {
        // The puff lands within 15 units either side of the ball and is given no sideways drift; a
        // failed create is simply skipped.
        if (std::shared_ptr<FxParticle> poof = ceilingPoof(p.x() + rng().nextSigned() * 15.0f))
            poof->velocity.x() = 0.0f;
        destroy();
    }
    // True when nextUnit() is below 1/3.
    if (rng().nextUnit() * 3.0f < 1.0f)
        createExplosion(p, "explode_tiny");
    drawSprite(0);
}

void PlasmaBall::onAlarm(int index)
{
    if (index == LifetimeAlarm)
        destroy();
}

void PlasmaBall::hit(const eng::Vector2f&)
{
    createParticle(getPosition(), "bullet_hit");
    destroy();
}

} // namespace vo
