/*
 * A spread pellet. It is built with damage 2, and on create it sets its sprite, a lifetime alarm
 * of kLifetime steps and its depth. It draws itself each step. On timeout it destroys itself and
 * leaves a fade particle; on a hit it leaves hit and smoke particles.
 */
#include "game/player/SpreadBullet.h"

#include "game/world/Effects.h"
#include "game/world/FxParticle.h"

namespace vo {

SpreadBullet::SpreadBullet() : ContactProjectile(ObjectType::SpreadBullet)
{
    damage = 2.0f;
}

void SpreadBullet::onCreate()
{
    setSprite("projectile_spreadbullet");
    setAlarm(LifetimeAlarm, kLifetime);
    depth = kShotDepth;
}

void SpreadBullet::step()
{
    leaveWorld();
    drawSprite(0);
}

void SpreadBullet::onAlarm(int index)
{
    if (index != LifetimeAlarm)
        return;
    destroy();
    createParticle(getPosition(), "spreadfade");
}

void SpreadBullet::hit(const eng::Vector2f&)
{
    createParticle(getPosition(), "bullet_hit");
    createParticle(getPosition(), "smoke");
    destroy();
}

} // namespace vo
