/*
 * Runs the submarine-launched missile. onCreate starts it tougher than its record and unarmed,
 * with a burn-out alarm and an arming alarm. Once the arming alarm fires, health drops to the
 * record value and step begins steering at the target at a rising cruise speed. onCollision
 * strikes the player's plane once and pushes overlapping missiles apart. onDestroy explodes only a
 * missile whose health is gone, but scatters parts in every case.
 */
#include "game/enemies/Missile.h"

#include "engine/Random.h"
#include "game/enemies/EnemyBullet.h"
#include "game/framework/GameContent.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/framework/Sound.h"
#include "game/player/Player.h"
#include "game/world/CameraBehaviour.h"
#include "game/world/Effects.h"
#include "game/world/FxExplosion.h"
#include "game/world/FxParticle.h"

namespace vo {

namespace {

const MissileData& missileRecord()
{
    static const MissileData none;
    return gameContent ? gameContent->missileData : none;
}

} // namespace

Missile::Missile() : Enemy(ObjectType::Missile)
{
    // Both types are handled in onCollision.
    collisionMask.set(ObjectType::Player);
    collisionMask.set(ObjectType::Missile);
}

void Missile::onCreate()
{
    Enemy::onCreate();
    const MissileData& data = missileRecord();
    depth = 0.504f;
    playSoundAt(Sound::MissileSpawn, getPosition());
    cruiseSpeed = 0.0f;
    setSprite(data.sprite);
    velocity = eng::Vector2f(0.0f, data.initvelocity);
    // Stays at this raised health until AlarmArm sets the record value.
    health = data.health * kUnarmedToughness;
    setAlarm(AlarmBurnOut, kBurnOutSteps);
    setAlarm(AlarmArm, data.activationtimer);
}

void Missile::onAlarm(int index)
{
    if (index == AlarmBurnOut) {
        // Burnt out: with its health above 0 it is not scored.
        destroy();
    } else if (index == AlarmArm) {
        health = missileRecord().health;
        armed = 1;
    }
}

void Missile::step()
{
    const MissileData& data = missileRecord();
    const eng::Vector2f p = getPosition();
    // Pushed back toward the play band by 0.4 per step at the sea line and the ceiling.
    if (p.y() > kShotSeaLine)
        velocity.y() -= 0.4f;
    if (p.y() < kShotCeiling)
        velocity.y() += 0.4f;
    // A steady acceleration of 0.12 along the heading, armed or not.
    velocity += normalised(velocity) * 0.12f;

    std::shared_ptr<Object> chased = target.lock();
    if (armed) {
        // Homing needs a target and a speed above 4; otherwise the missile wanders up to 4 either
        // way in motion angle.
        if (chased && getSpeed() > 4.0f)
            velocity += normalised(chased->getPosition() - p) * 0.2f;
        else
            setMotionAngle(getMotionAngle() + rng().nextSigned() * 4.0f);
        // Both increments can apply in one step. With a target the speed gains about 1 per step up
        // to 3, then 0.4 per step until it reaches 5 (6 in SFMT), possibly overshooting by one
        // step. Without a target it stops near 3.
        if (cruiseSpeed < 3.0f)
            cruiseSpeed += 0.6f;
        if (cruiseSpeed < (sfmtMode() ? 6.0f : 5.0f) && chased)
            cruiseSpeed += 0.4f;
        // While armed, the speed is set outright each step, so the forces above only steer it.
        setSpeed(cruiseSpeed);
    }

    const eng::Vector2f heading = normalised(velocity);
    if (heading.squaredNorm() > 0.0f)
        setDirection(heading.x(), heading.y());
    if ((getSpeed() > 4.0f || !chased) && !projectorDown)
        createParticle(p, "missiletrail");
    if (health <= 0.0f)
        destroy();
    // Gravity is added after the speed is fixed and affects the next step.
    velocity.y() += data.gravity;
    drawSprite(0);
}

void Missile::onCollision(const std::shared_ptr<Object>& other, eng::Hash, eng::Hash)
{
    if (!other)
        return;
    const eng::Vector2f p = getPosition();
    if (other->type == ObjectType::Player) {
        // Spent: during the hit-stop that follows its hit the missile still overlaps the
        // frozen plane, and must not strike it again.
        if (health <= 0.0f)
            return;
        std::shared_ptr<Player> plane = std::dynamic_pointer_cast<Player>(other);
        // Collision alone is not enough: the plane must also be within kHitDistanceSquared.
        if (!plane || (plane->getPosition() - p).squaredNorm() >= kHitDistanceSquared)
            return;
        // Zero health marks the missile spent and makes onDestroy show the explosion.
        health = 0.0f;
        strikePlane(*plane, p, kDamage, 3.0f, kHitStop);
    } else if (other->type == ObjectType::Missile) {
        const eng::Vector2f e = other->getPosition() - p;
        // Nearly coincident missiles are left alone, since their direction apart is undefined.
        if (e.norm() >= 0.001f) {
            // Steers away and moves at once, so overlapping missiles separate within the same
            // step.
            velocity -= normalised(e) * 0.3f;
            const eng::Vector2f moved = p + velocity;
            setPosition(moved.x(), moved.y());
        }
    }
}

void Missile::onDestroy()
{
    Enemy::onDestroy();
    const eng::Vector2f p = getPosition();
    // Only a missile whose health is gone explodes; a burnt-out one just scatters its parts.
    if (health <= 0.0f) {
        const float u = rng().nextUnit();
        const eng::Vector2f o = normalised(velocity) * (3.0f * u + 2.0f) + rng().nextDirection2() * 2.0f;
        if (std::shared_ptr<FxExplosion> blast = createExplosion(p + velocity + o, "explode_medium"))
            blast->velocity = o;
    }
    for (int i = 0; i < 4; ++i) {
        const eng::Vector2f w = velocity * 0.25f + normalised(velocity) * (6.0f * rng().nextUnit());
        if (std::shared_ptr<FxParticle> part = createParticle(p + w, "planepart"))
            part->velocity = w;
    }
}

} // namespace vo
