/*
 * Runs the homing missile on three alarms set at creation: it starts steering at step 5, picks its
 * target at step 15, and at step 50 stops steering and drops to 60% speed. While steering, step
 * trades speed for a pull toward the target, or wobbles without one, then sets the speed to a
 * rising cruise speed. Gravity of 0.3 is added every step, so after burn-out the missile falls.
 */
#include "game/player/HomingMissile.h"

#include "engine/Random.h"
#include "game/framework/Globals.h"
#include "game/world/Effects.h"
#include "game/world/FxExplosion.h"
#include "game/world/FxParticle.h"

namespace vo {

HomingMissile::HomingMissile() : ContactProjectile(ObjectType::HomingMissile)
{
    damage = 6.0f;
}

void HomingMissile::onCreate()
{
    gravity = eng::Vector2f(0.0f, 0.3f);
    setSprite("projectile_homing_missile");
    depth = kShotDepth;
    setAlarm(BurnOutAlarm, 50);
    setAlarm(RetargetAlarm, 15);
    setAlarm(HomeAlarm, 5);
}

void HomingMissile::onAlarm(int index)
{
    switch (index) {
    case BurnOutAlarm:
        homing = false;
        setSpeed(getSpeed() * 0.6f);
        break;
    case RetargetAlarm:
        retarget();
        break;
    case HomeAlarm:
        homing = true;
        break;
    default:
        break;
    }
}

void HomingMissile::retarget()
{
    const eng::Vector2f aim = getPosition() + normalised(velocity) * 100.0f;
    // 1e14 only seeds the search; the range test below is what limits the pick.
    float best = 1e14f;
    for (const std::shared_ptr<Object>& enemy : getAllEnemies()) {
        const float d2 = (enemy->getPosition() - aim).squaredNorm();
        // Squared distances are compared, so the range is squared too: 120 becomes 14400. With no
        // enemy in range, target stays as it was.
        if (d2 < best && d2 < kRetargetRange * kRetargetRange) {
            best = d2;
            target = enemy;
        }
    }
}

void HomingMissile::step()
{
    leaveWorld();
    drawSprite(0);

    // Each homing step takes 1 off the speed and adds a pull toward the target of (cruiseSpeed -
    // 1) * 0.25 + 1: at cruiseSpeed 4 the pull is 1.75. The speed is then reset to cruiseSpeed.
    if (homing) {
        std::shared_ptr<Object> chased = target.lock();
        // A target that is gone, or a speed of 8 or less, gives a random nextSigned() * 4 turn
        // instead of the pull.
        if (chased && getSpeed() > 8.0f) {
            setSpeed(getSpeed() - 1.0f);
            velocity += normalised(chased->getPosition() - getPosition()) * ((cruiseSpeed - 1.0f) * 0.25f + 1.0f);
        } else {
            setMotionAngle(getMotionAngle() + rng().nextSigned() * 4.0f);
        }
        // Cruise speed grows 0.6 a step up to 16, plus 0.4 while a target lives, up to 22. From 4
        // with a target it reaches 5 after one step.
        if (cruiseSpeed < 16.0f)
            cruiseSpeed += 0.6f;
        if (cruiseSpeed < 22.0f && chased)
            cruiseSpeed += 0.4f;
        setSpeed(cruiseSpeed);
    }

    const eng::Vector2f heading = normalised(velocity);
    if (heading.squaredNorm() > 0.0f)
        setDirection(heading.x(), heading.y());
    if (getSpeed() > 8.0f && homing)
        createParticle(getPosition(), "missiletrail");
    // Gravity is added after the facing is set, so the sprite faces the pre-gravity direction.
    velocity += gravity;
}

void HomingMissile::hit(const eng::Vector2f&)
{
    destroy();
}

void HomingMissile::onDestroy()
{
    createExplosion(getPosition(), "explode_medium");
}

} // namespace vo
