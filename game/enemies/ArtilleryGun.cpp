/*
 * Handles the turret's aiming each step and its single shot. step turns the barrel toward the
 * target, optionally leading it by the target's velocity. It then draws the current recoil frame
 * and counts that frame down. fire spawns the projectile in the current room along the barrel with
 * a few degrees of spread, and restarts the recoil at the sprite's last frame. With trackWhenReady
 * set, aiming pauses while the carrier has the gun disabled or the recoil is still playing.
 */
#include "game/enemies/ArtilleryGun.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Random.h"
#include "game/enemies/ArtilleryBullet.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/TurnTowards.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/world/Effects.h"

namespace vo {

ArtilleryGun::ArtilleryGun() : Object(ObjectType::ArtilleryGun) {}

void ArtilleryGun::onCreate()
{
    setPosition(100000.0f, 10000.0f);
    depth = 0.503f;
}

void ArtilleryGun::configure(const ArtilleryData& data, const std::string& sprite, uint32_t z, uint32_t w,
                             bool isMirrored)
{
    configuration = data;
    randomZ = z;
    randomW = w;
    mirrored = isMirrored;
    setSprite(sprite);
}

void ArtilleryGun::step()
{
    std::shared_ptr<Object> aim = target.lock();
    // With trackWhenReady off the gun tracks on every step; with it on, only while enabled and
    // once recoilFrame is back at 0. This is how a carrier freezes the aim during a salvo.
    const bool ready = !configuration.trackWhenReady || (enabled && recoilFrame == 0);
    if (aim && configuration.trackTarget && ready) {
        eng::Vector2f e = aim->getPosition() - getPosition();
        if (configuration.leadTarget)
            e += aim->velocity * (e.norm() / kLeadShotSpeed);
        eng::Vector2f barrel = turnTowards(getDirection(), normalised(e), configuration.gunrotationspeed);
        // The barrel of a limited gun never points below the horizon.
        if (barrel.y() > 0.0f && configuration.angleLimit == 90.0f)
            barrel.y() = 0.0f;
        barrel = normalised(barrel);
        setDirection(barrel.x(), barrel.y());
    }
    drawSprite(recoilFrame);
    if (recoilFrame > 0)
        --recoilFrame;
}

void ArtilleryGun::fire()
{
    if (!currentRoom)
        return;
    std::shared_ptr<Object> shot;
    if (configuration.projectileType == ObjectType::ArtilleryBullet) {
        shot = currentRoom->create<ArtilleryBullet>(0.0f, 0.0f);
    } else if (configuration.projectileType == ObjectType::EBullet) {
        shot = currentRoom->create<EBullet>(0.0f, 0.0f);
    } else {
        eng::defaultLog << eng::LogLevel::Error << "ArtilleryGun: unknown shell kind "
                        << configuration.projectileType << "; nothing fired" << eng::LogEnd;
        return;
    }
    const eng::Vector2f barrel = getDirection();
    // Spread is nextSigned() times 3 degrees, converted to radians and added to the barrel's
    // angle.
    const float a = std::atan2(barrel.y(), barrel.x()) + rng().nextSigned() * 3.0f / kDegreesPerRadian;
    const eng::Vector2f w = eng::Vector2f(std::cos(a), std::sin(a)) * configuration.bulletspeed;
    shot->velocity = w;
    // The shell starts one step of its own velocity plus kMuzzle out along its heading. At speed
    // 10 that is 26 units from the gun.
    const eng::Vector2f at = getPosition() + w + normalised(w) * kMuzzle;
    shot->setPosition(at.x(), at.y());
    const int frames = getSpriteFrameCount();
    // A sprite with no frames leaves the recoil at 0, so tracking is never held back by it.
    recoilFrame = frames > 0 ? frames - 1 : 0;
}

} // namespace vo
