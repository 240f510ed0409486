/*
 * Runs the plasma shell: 20 damage, a trail of tiny explosions and, near the water, a water trail.
 * A hit bursts it into kBalls PlasmaBalls 18 degrees apart. Reaching the sea, the ceiling or the
 * end of its lifetime counts a miss in the statistics instead. Every exit goes through destroy, so
 * onDestroy's sixteen flying explosions and the CannonFail sound come on each one, hits included.
 */
#include "game/player/PlasmaBullet.h"

#include <cmath>

#include "engine/Random.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/framework/Sound.h"
#include "game/framework/Statistics.h"
#include "game/player/PlasmaBall.h"
#include "game/world/Effects.h"
#include "game/world/FxExplosion.h"
#include "game/world/FxParticle.h"

namespace vo {

namespace {


// The miss is only counted while a statistics object exists.
void notifyMiss()
{
    if (statistics)
        statistics->notifyMiss();
}

} // namespace

PlasmaBullet::PlasmaBullet() : ContactProjectile(ObjectType::Plasma)
{
    damage = 20.0f;
}

void PlasmaBullet::onCreate()
{
    setSprite("projectile_plasmabullet");
    setAlarm(LifetimeAlarm, kLifetime);
    depth = kShotDepth;
}

void PlasmaBullet::step()
{
    const eng::Vector2f p = getPosition();
    // The step continues after destroy(), so a shell past the sea line still leaves one more trail
    // explosion and draw.
    if (p.y() > kShotSeaLine) {
        createParticle(eng::Vector2f(p.x(), kShotSeaLine), "splashM");
        notifyMiss();
        destroy();
    }
    if (p.y() < kShotCeiling) {
        for (int i = 0; i < 8; ++i)
            ceilingPoof(p.x() + rng().nextSigned() * 15.0f);
        notifyMiss();
        destroy();
    }

    const float ox = rng().nextSigned() * 5.0f;
    const float oy = rng().nextSigned() * 5.0f;
    createExplosion(p + eng::Vector2f(ox, oy), "explode_tiny");
    const float speed = getSpeed();
    // The water trail shows only within 160 units above y = 0 (p.y > -160) and at a speed above 3.
    // It is mirrored to the side the shell is moving toward.
    if (-p.y() < 160.0f && speed > 3.0f) {
        if (std::shared_ptr<FxParticle> trail = createParticle(eng::Vector2f(p.x(), 0.0f), "watertrail")) {
            trail->setScale(velocity.x() > 0.0f ? 1.0f : -1.0f, 1.0f);
            // At speed 8 and y = -40 the index is |(1 - 1) * 10 + 1| = 1. More speed lowers the
            // term inside the absolute value, and more height raises it.
            trail->setImageIndex(std::fabs((1.0f - speed * 0.125f) * 10.0f - p.y() * 0.025f));
        }
    }

    drawSprite(frameIndex);
    frameIndex = 1;
}

void PlasmaBullet::onAlarm(int index)
{
    if (index != LifetimeAlarm)
        return;
    notifyMiss();
    destroy();
}

void PlasmaBullet::hit(const eng::Vector2f&)
{
    const eng::Vector2f p = getPosition();
    createParticle(p, "bullet_hit");
    playSoundAt(Sound::CannonExplosion, p);
    // Ball angles start from a random offset and step 18 degrees, so 20 balls close a full circle.
    // Each ball starts one velocity (8 units) out from the hit point.
    float a = rng().nextSigned();
    if (currentRoom) {
        for (int i = 0; i < kBalls; ++i) {
            a += 18.0f;
            // Each ball is created at the origin, then moved once its velocity is known.
            std::shared_ptr<PlasmaBall> ball = currentRoom->create<PlasmaBall>(eng::Vector2f(0.0f, 0.0f));
            ball->velocity = fromDegrees(a) * 8.0f;
            const eng::Vector2f at = p + ball->velocity;
            ball->setPosition(at.x(), at.y());
        }
    }
    destroy();
}

void PlasmaBullet::onDestroy()
{
    const eng::Vector2f p = getPosition();
    for (int i = 0; i < 16; ++i) {
        const float ox = rng().nextSigned() * 5.0f;
        const float oy = rng().nextSigned() * 5.0f;
        // The first eight bursts are tiny and the last eight small. Each flies off at 3 to 6 units
        // a step, taking nextUnit() in [0, 1).
        std::shared_ptr<FxExplosion> burst = createExplosion(p + eng::Vector2f(ox, oy), i <= 7 ? "explode_tiny" : "explode_small");
        // A failed create stops the loop, but the sound and the "plasma_hit" particle still play.
        if (!burst)
            break;
        const eng::Vector2f dir = rng().nextDirection2();
        burst->velocity = dir * (rng().nextUnit() + 1.0f) * 3.0f;
    }
    playSoundAt(Sound::CannonFail, p);
    createParticle(p, "plasma_hit");
}

} // namespace vo
