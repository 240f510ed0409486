/*
 * Runs the enemy bullet and the shared hit on the player's plane. onCreate sets the sprite, plays
 * the firing sound and arms a fade alarm. Each step removes the bullet past the sea line or
 * ceiling, with a splash or poof. onCollision filters for the player's plane and, on a close
 * enough hit, calls strikePlane, which applies damage, shake, sparks, sound, a damped music lead
 * and hit-stop.
 */
#include "game/enemies/EnemyBullet.h"

#include "game/framework/Globals.h"
#include "game/framework/Music.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/framework/Sound.h"
#include "game/player/Player.h"
#include "game/world/CameraBehaviour.h"
#include "game/world/Effects.h"
#include "game/world/FxParticle.h"

namespace vo {

namespace {

constexpr float kDepth = 0.504f;
constexpr float kShake = 3.0f;
// Each hit lowers the lead layer of the music.
constexpr int kLeadLayer = 2;
constexpr float kLeadDamping = 0.9f;

} // namespace

// Only collisions with the player's plane are reported to this bullet.
EBullet::EBullet() : Object(ObjectType::EBullet) { collisionMask.set(ObjectType::Player); }

void EBullet::onCreate()
{
    setSprite("projectile_ebullet");
    playSoundAt(Sound::EnemyBullet, getPosition());
    setAlarm(AlarmFade, kLifeSteps);
    depth = kDepth;
}

void EBullet::onAlarm(int index)
{
    if (index != AlarmFade)
        return;
    createParticle(getPosition(), "ebullet_fade");
    destroy();
}

void EBullet::step()
{
    const eng::Vector2f p = getPosition();
    // A bullet below the sea line splashes at the sea line itself, not where it is.
    if (p.y() > kShotSeaLine) {
        createParticle(eng::Vector2f(p.x(), kShotSeaLine), "splashS");
        destroy();
    } else if (p.y() < kShotCeiling) {
        ceilingPoof(p.x());
        destroy();
    }
    // The bullet is still drawn in the step that destroys it; frame 0 shows only on the first
    // draw.
    drawSprite(frame);
    frame = 1;
}

void EBullet::onCollision(const std::shared_ptr<Object>& other, eng::Hash, eng::Hash)
{
    if (!other || other->type != ObjectType::Player)
        return;
    auto plane = std::dynamic_pointer_cast<Player>(other);
    if (!plane)
        return;
    const eng::Vector2f p = getPosition();
    // The collision alone is not enough: unless the plane is in submarine mode, the bullet must
    // also be within sqrt(116) of the plane's centre.
    const bool hit = plane->submarineMode || (plane->getPosition() - p).squaredNorm() < kHitDistanceSquared;
    if (!hit)
        return;
    strikePlane(*plane, p, kDamage, kShake, kHitStop);
    destroy();
}

void dampMusicLead()
{
    if (!currentRoom)
        return;
    // Nothing happens when the room has no music object.
    if (std::shared_ptr<Music> music = std::dynamic_pointer_cast<Music>(currentRoom->findFirst(ObjectType::Music)))
        music->layerVolumes[kLeadLayer] *= kLeadDamping;
}

void strikePlane(Player& plane, const eng::Vector2f& p, float damage, float shake, int hitStop)
{
    // The damage is taken from health with no clamping here; hit-stop frames add up across hits in
    // the same step.
    plane.health -= damage;
    if (gameCamera)
        gameCamera->shake += shake;
    createParticle(p, "bullet_hit");
    createParticle(p, "player_hit");
    playSoundAt(Sound::PlayerHit, p);
    dampMusicLead();
    hitStopFrames += hitStop;
}

} // namespace vo
