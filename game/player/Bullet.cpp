/*
 * Runs the machine-gun bullet: 4 damage, a 60-step lifetime alarm, and a "bullet_hit" particle
 * when it hits something.
 */
#include "game/player/Bullet.h"

#include "game/world/Effects.h"
#include "game/world/FxParticle.h"

namespace vo {

Bullet::Bullet() : ContactProjectile(ObjectType::Bullet)
{
    damage = 4.0f;
}

void Bullet::onCreate()
{
    setSprite("projectile_bullet");
    setAlarm(LifetimeAlarm, kLifetime);
    depth = kShotDepth;
}

void Bullet::step()
{
    leaveWorld();
    drawSprite(frameIndex);
    // The first step draws frame 0 and every later step draws frame 1.
    frameIndex = 1;
}

void Bullet::onAlarm(int index)
{
    if (index == LifetimeAlarm)
        destroy();
}

void Bullet::hit(const eng::Vector2f&)
{
    createParticle(getPosition(), "bullet_hit");
    destroy();
}

} // namespace vo
