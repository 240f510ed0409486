/*
 * Runs the dropped bomb: 40 damage, a 300-step lifetime alarm, and a fall that adds gravity and
 * takes drag off the speed each step. It makes two medium explosions whenever it is destroyed,
 * whether by a hit, the sea or age.
 */
#include "game/player/Bomb.h"

#include <cmath>

#include "engine/Random.h"
#include "game/framework/Globals.h"
#include "game/world/Effects.h"
#include "game/world/FxExplosion.h"
#include "game/world/FxParticle.h"

namespace vo {

Bomb::Bomb() : ContactProjectile(ObjectType::Bomb)
{
    damage = 40.0f;
}

void Bomb::onCreate()
{
    setSprite("projectile_bomb");
    depth = kShotDepth;
    setAlarm(LifetimeAlarm, kLifetime);
}

void Bomb::onAlarm(int index)
{
    if (index == LifetimeAlarm)
        destroy();
}

void Bomb::step()
{
    const eng::Vector2f p = getPosition();
    // Past the sea line the bomb splashes and is destroyed. The rest of this step still runs after
    // destroy(), so it is drawn and moved once more.
    if (p.y() > kShotSeaLine) {
        createParticle(eng::Vector2f(p.x(), kShotSeaLine), "splashS");
        destroy();
    }
    drawSprite(0);
    velocity += gravity;
    setSpeed(getSpeed() - friction);
    const float speed = getSpeed();
    // At speed 20 or below, the sprite faces along the velocity. Above it, the facing spins by
    // speed times horizontal velocity times 0.2 degrees a step: speed 25 and vx 10 turn it 50
    // degrees.
    if (speed <= kTumbleSpeed) {
        const eng::Vector2f heading = normalised(velocity);
        // A zero velocity has no heading, so the last facing is kept.
        if (heading.squaredNorm() > 0.0f)
            setDirection(heading.x(), heading.y());
    } else {
        const eng::Vector2f turned = fromDegrees(angleDegrees(getDirection()) + speed * velocity.x() * 0.2f);
        setDirection(turned.x(), turned.y());
    }
}

void Bomb::hit(const eng::Vector2f&)
{
    destroy();
}

void Bomb::onDestroy()
{
    // Each of the two explosions sits 5 units from the bomb in its own random direction.
    for (int i = 0; i < 2; ++i)
        createExplosion(getPosition() + rng().nextDirection2() * 5.0f, "explode_medium");
}

} // namespace vo
