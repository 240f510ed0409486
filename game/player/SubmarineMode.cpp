/*
 * Flies the plane while it is the submarine. enter swaps the sprite, rebuilds the collision bounds
 * from the sprite's hull box, sets GunAlarm and unlocks an achievement. fly then runs each step in
 * order: input drive behind a shared start delay, sinking and drag, volleys while fire is held,
 * self-repair, damage smoke, death, the surface wake, the countdown effects, and finally the draw.
 * Volleys use the plane's fireReady and gunReady flags with FireAlarm and GunAlarm, the same flags
 * the weapon block uses.
 */
#include "game/player/SubmarineMode.h"

#include <cmath>
#include <memory>

#include "engine/Random.h"
#include "game/framework/Achievements.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/framework/Sound.h"
#include "game/framework/SpriteDefinition.h"
#include "game/player/Bullet.h"
#include "game/player/HomingMissile.h"
#include "game/player/Laser.h"
#include "game/player/PlasmaBullet.h"
#include "game/player/Player.h"
#include "game/player/SpreadBullet.h"
#include "game/player/WeaponData.h"
#include "game/world/CameraBehaviour.h"
#include "game/world/Effects.h"
#include "game/world/FxExplosion.h"
#include "game/world/FxParticle.h"

namespace vo {

namespace {

constexpr int kAchievementSubmarine = 2;

// A random point of the hull's box: 400 wide, 240 high from 20 above the plane.
eng::Vector2f boxPoint(const Player& plane)
{
    // For example, a plane at (100, 50) gives x from -100 to 300 and y from 30 to 270, if nextUnit
    // spans 0 to 1.
    const eng::Vector2f p = plane.getPosition();
    const float y = p.y() - 20.0f + 240.0f * rng().nextUnit();
    const float x = p.x() - 200.0f + 400.0f * rng().nextUnit();
    return eng::Vector2f(x, y);
}

} // namespace

bool SubmarineMode::isSubmarineWeapon(const WeaponData& weapon) { return weapon.id == kWeaponId; }

void SubmarineMode::enter(Player& plane)
{
    plane.submarineMode = true;
    plane.setSprite("uvromer");
    // Bounds are the hull corners shifted by half the sprite size and the origin. For example,
    // width 200, originX 100 and hull[0] 20 give a left edge of 20-100-100 = -180. Without a
    // definition the bounds stay as they were.
    if (std::shared_ptr<SpriteDefinition> sprite = plane.getSpriteDefinition()) {
        const float w = static_cast<float>(sprite->width) * 0.5f;
        const float h = static_cast<float>(sprite->height) * 0.5f;
        const float ox = static_cast<float>(sprite->originX);
        const float oy = static_cast<float>(sprite->originY);
        plane.setBounds(Rect(eng::Vector2f(static_cast<float>(sprite->hull[0]) - w - ox, static_cast<float>(sprite->hull[1]) - h - oy),
                             eng::Vector2f(static_cast<float>(sprite->hull[2]) - w - ox, static_cast<float>(sprite->hull[3]) - h - oy)));
    }
    plane.setAlarm(Player::GunAlarm, 10);
    Achievements::instance()->unlock(kAchievementSubmarine);
}

void SubmarineMode::fly(Player& plane, const BodyData& body)
{
    const auto shake = [](float amount) {
        if (gameCamera)
            gameCamera->shake += amount;
    };
    // Both controls spend the same start delay; the hull only rumbles until it runs out.
    const auto drive = [&plane](float& component, float change) {
        // While submarineStartDelay is 0 or more, each held control counts it down instead of
        // moving the hull. Holding turn and boost together spends two per step.
        if (plane.submarineStartDelay >= 0)
            --plane.submarineStartDelay;
        else
            component += change;
    };
    if (plane.turnInput > 0.0f) {
        shake(1.0f);
        // Positive turnInput subtracts 0.25 from velocity.x; negative turnInput adds it.
        drive(plane.velocity.x(), -0.25f);
    } else if (plane.turnInput < 0.0f) {
        shake(1.0f);
        drive(plane.velocity.x(), 0.25f);
    }
    // Boost states 1 and 2 take 0.35 from velocity.y, against the 0.2 added below, so a boosting
    // hull nets -0.15 per step.
    if (plane.boostState == 1 || plane.boostState == 2) {
        shake(2.0f);
        drive(plane.velocity.y(), -0.35f);
    }
    plane.velocity.y() += 0.2f;
    // Drag of 0.1 per step on speed, then capped at kSubmarineTopSpeed.
    plane.setSpeed(plane.getSpeed() - 0.1f);
    if (plane.getSpeed() > Player::kSubmarineTopSpeed)
        plane.setSpeed(Player::kSubmarineTopSpeed);
    // Pitch follows horizontal speed at 2 degrees per unit of velocity.x. For example, velocity.x
    // 5 tilts the hull to 10 degrees.
    const eng::Vector2f attitude = fromDegrees(2.0f * plane.velocity.x());
    plane.setDirection(attitude.x(), attitude.y());

    const eng::Vector2f p = plane.getPosition();
    const eng::Vector2f d = plane.getDirection();
    const float angle = angleDegrees(d);
    if (plane.fireHeld && currentRoom) {
        Room& room = *currentRoom;
        if (!isSoundPlaying(Sound::Laser))
            playSoundAt(Sound::Laser, p, true);
        plane.setAlarm(Player::LaserHumAlarm, 2);
        const eng::Vector2f q = p + plane.velocity;
        // 4.7124 is about 3π/2, so across is the facing turned by that angle. Origins 14 and 125
        // units back along it each fire forward and backward, making four beams per held step.
        const float b = std::atan2(d.y(), d.x()) + 4.7124f;
        const eng::Vector2f across(std::cos(b), std::sin(b));
        for (const float reach : {14.0f, 125.0f}) {
            const eng::Vector2f origin = q - reach * across;
            room.create<Laser>(eng::Vector2f(0.0f, 0.0f))->traceBeam(origin, d);
            room.create<Laser>(eng::Vector2f(0.0f, 0.0f))->traceBeam(origin, -d);
        }
        plane.laserFrame = Player::wrapFrame(plane.laserFrame + 0.5f, plane.laserGlow ? plane.laserGlow->getSpriteFrameCount() : 0);
        // Every FireAlarm cycle of 4 fires two bullets at +135 and +45 degrees and five pellets
        // from -78 to -102 in 6-degree steps.
        if (plane.fireReady) {
            plane.fireReady = false;
            plane.setAlarm(Player::FireAlarm, 4);
            for (const float turn : {135.0f, 45.0f}) {
                std::shared_ptr<Bullet> bullet = room.create<Bullet>(eng::Vector2f(0.0f, 0.0f));
                bullet->velocity = fromDegrees(angle + turn + 3.0f * rng().nextSigned()) * 24.0f;
                bullet->setPosition(q.x(), q.y());
            }
            for (const float turn : {-78.0f, -84.0f, -90.0f, -96.0f, -102.0f}) {
                std::shared_ptr<SpreadBullet> pellet = room.create<SpreadBullet>(eng::Vector2f(0.0f, 0.0f));
                pellet->velocity = fromDegrees(angle + turn) * 20.0f;
                pellet->setPosition(q.x(), q.y());
                const eng::Vector2f heading = normalised(pellet->velocity);
                pellet->setDirection(heading.x(), heading.y());
            }
            std::shared_ptr<FxParticle> flash = room.create<FxParticle>(p);
            flash->velocity = plane.velocity * 0.7f;
            flash->setup("spreadfireFlash");
            flash->setDirection(d.x(), d.y());
        }
        // Every GunAlarm cycle of 20 fires two missiles at +45 and +135 degrees and a plasma shell
        // at +90 with speed 10.
        if (plane.gunReady) {
            plane.setAlarm(Player::GunAlarm, 20);
            plane.gunReady = false;
            for (const float turn : {45.0f, 135.0f}) {
                std::shared_ptr<HomingMissile> missile = room.create<HomingMissile>(eng::Vector2f(0.0f, 0.0f));
                missile->velocity = fromDegrees(angle + turn) * 4.0f;
                missile->setPosition(q.x(), q.y());
            }
            room.create<PlasmaBullet>(q)->velocity = fromDegrees(angle + 90.0f) * 10.0f;
        }
    }

    // Repair runs only while fireReady is set, so it pauses from a volley until the flag is set
    // again.
    if (plane.fireReady && body.maxhealth > plane.health) {
        for (int i = 0; i < 4; ++i)
            createParticle(boxPoint(plane), "repair");
        plane.health += 1.0f;
    }

    // Up to four puffs per step. Each needs nextUnit × maxhealth above health, so with a uniform
    // nextUnit the chance is 1 - health/maxhealth, about two puffs per step at half health.
    for (int i = 0; i < 4; ++i) {
        if (!(body.maxhealth > plane.health) || !(rng().nextUnit() * body.maxhealth > plane.health))
            continue;
        const eng::Vector2f at = boxPoint(plane);
        const eng::Vector2f dir = rng().nextDirection2();
        // The puff's speed grows as health falls; at 0 or below it is held at 4 u.
        const float divisor = plane.health > 0.0f ? plane.health : body.maxhealth;
        // For example, maxhealth 100 and health 25 give speeds up to 4 × 100/25 = 16. The
        // zero-divisor and isfinite checks keep the speed finite.
        float speed = divisor != 0.0f ? 4.0f * rng().nextUnit() * body.maxhealth / divisor : 0.0f;
        if (!std::isfinite(speed))
            speed = 0.0f;
        if (std::shared_ptr<FxParticle> puff = createParticle(at, "smoke_long"))
            puff->velocity = dir * speed;
        // Below half health, each puff also has one chance in three of a tiny explosion.
        if (body.maxhealth * 0.5f > plane.health && 3.0f * rng().nextUnit() < 1.0f)
            createExplosion(boxPoint(plane), "explode_tiny");
    }

    // The rest of the step, including the draw, still runs after destroy.
    if (plane.health <= 0.0f)
        plane.destroy();

    const float speed = plane.getSpeed();
    // The wake sits at y=0 beneath the hull when p.y is above -160 and speed is over 3. It mirrors
    // with the horizontal heading. For example, at speed 4 and y 0 its image index is (1-0.5) × 10
    // = 5.
    if (p.y() > -160.0f && speed > 3.0f) {
        if (std::shared_ptr<FxParticle> wake = createParticle(eng::Vector2f(p.x(), 0.0f), "watertrail")) {
            wake->setScale(plane.velocity.x() > 0.0f ? 1.0f : -1.0f, 1.0f);
            wake->setImageIndex((1.0f - 0.125f * speed) * 10.0f - 0.025f * p.y());
        }
    }

    // Five rounds per step. Each running counter drops by one per round and emits only while it
    // beats 20 × nextUnit, so effects thin out as it runs down. A counter of 100 ends in 20 steps.
    for (int i = 0; i < 5; ++i) {
        if (plane.poofCounter > 0) {
            --plane.poofCounter;
            if (static_cast<float>(plane.poofCounter) > 20.0f * rng().nextUnit())
                createParticle(boxPoint(plane), "poof");
        }
        if (plane.burnCounter > 0) {
            --plane.burnCounter;
            if (static_cast<float>(plane.burnCounter) > 20.0f * rng().nextUnit())
                createExplosion(boxPoint(plane), "PartFX");
        }
        if (plane.dripCounter > 0) {
            --plane.dripCounter;
            if (static_cast<float>(plane.dripCounter) > 20.0f * rng().nextUnit()) {
                // Drips start 200 units off the plane in y, anywhere across the 400-wide box, and
                // move along the facing at twice the plane's speed.
                const float x = p.x() - 200.0f + 400.0f * rng().nextUnit();
                if (std::shared_ptr<FxParticle> drip = createParticle(eng::Vector2f(x, p.y() + 200.0f), "drip"))
                    drip->velocity = d * speed * 2.0f;
            }
        }
    }

    plane.drawSprite(0);
}


} // namespace vo
