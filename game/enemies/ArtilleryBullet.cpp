/*
 * Runs an artillery shell that only collides with the Player. onCreate plays the shot sound and
 * arms the fade and muzzle-flash alarms, each step ends the shell at the sea line or the ceiling
 * and turns its sprite along its velocity, and onCollision damages a player it reaches.
 */
#include "game/enemies/ArtilleryBullet.h"

#include "engine/Random.h"
#include "game/enemies/EnemyBullet.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/framework/Sound.h"
#include "game/player/Player.h"
#include "game/world/CameraBehaviour.h"
#include "game/world/Effects.h"
#include "game/world/FxParticle.h"

namespace vo {

ArtilleryBullet::ArtilleryBullet() : Object(ObjectType::ArtilleryBullet)
{
    collisionMask.set(ObjectType::Player);
}

void ArtilleryBullet::onCreate()
{
    playSoundAt(Sound::EnemyBullet2, getPosition());
    setSprite("projectile_artillery_bullet");
    setAlarm(AlarmFade, kLifeSteps);
    // One step later the flash takes the shell's direction at that time.
    setAlarm(AlarmFlash, 1);
    depth = 0.504f;
}

void ArtilleryBullet::onAlarm(int index)
{
    if (index == AlarmFade) {
        createParticle(getPosition(), "ebullet_fade");
        destroy();
    } else if (index == AlarmFlash) {
        // The muzzle flash, the step after the shot.
        if (std::shared_ptr<FxParticle> flash = createParticle(getPosition(), "EBigFlash"))
            flash->setDirection(getDirection().x(), getDirection().y());
    }
}

void ArtilleryBullet::step()
{
    const eng::Vector2f p = getPosition();
    if (p.y() > kShotSeaLine) {
        destroy();
        // The splash is set on the sea line itself, not where the shell crossed it.
        createParticle(eng::Vector2f(p.x(), kShotSeaLine), "splashS");
    }
    if (p.y() < kShotCeiling) {
        ceilingPoof(p.x());
        destroy();
    }
    const eng::Vector2f heading = normalised(velocity);
    // A zero velocity keeps the last direction instead of turning the sprite.
    if (heading.squaredNorm() > 0.0f)
        setDirection(heading.x(), heading.y());
    drawSprite(0);
}

void ArtilleryBullet::onCollision(const std::shared_ptr<Object>& other, eng::Hash, eng::Hash)
{
    std::shared_ptr<Player> plane = other && other->type == ObjectType::Player
                                        ? std::dynamic_pointer_cast<Player>(other)
                                        : nullptr;
    if (!plane)
        return;
    // A player in submarine mode is hit on any contact; otherwise only within 16 units of the
    // shell's centre, the root of kHitDistanceSquared.
    const bool hit = plane->submarineMode ||
                     (plane->getPosition() - getPosition()).squaredNorm() < kHitDistanceSquared;
    // A near miss leaves the shell flying.
    if (!hit)
        return;
    strikePlane(*plane, getPosition(), kDamage, kShake, kHitStop);
    destroy();
}

} // namespace vo
