/*
 * Runs one firing step for the plane. fire looks up the weapon's step by name in a fixed table and
 * runs it, then always tries the bomb drop and the gun engine shot, whatever the weapon is. Each
 * step reads the plane's held input and a ready flag, clears that flag when it fires and sets the
 * matching Player alarm. In this file only the laser, on release, sets a ready flag back to true.
 * Shots and effects go into the current room, and nothing fires without one.
 */
#include "game/player/PlayerWeapons.h"

#include <array>
#include <cmath>
#include <memory>

#include "engine/Random.h"
#include "game/framework/AudioController.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/framework/Sound.h"
#include "game/player/Bomb.h"
#include "game/player/Bullet.h"
#include "game/player/HomingMissile.h"
#include "game/player/Laser.h"
#include "game/player/PlasmaBullet.h"
#include "game/player/Player.h"
#include "game/player/SpreadBullet.h"
#include "game/world/Effects.h"
#include "game/world/FxExplosion.h"
#include "game/world/FxParticle.h"

namespace vo {

namespace {

// A flash at the nose that follows the plane a little.
void muzzleFlash(const Player& plane, const std::string& name, const eng::Vector2f& at)
{
    // The flash is only set up when createParticle returns one; it takes 70% of the plane's
    // velocity so it trails the nose.
    if (std::shared_ptr<FxParticle> flash = createParticle(at, name)) {
        flash->velocity = plane.velocity * 0.7f;
        const eng::Vector2f d = plane.getDirection();
        flash->setDirection(d.x(), d.y());
    }
}

// A beam every held step, the glow at the nose animating; the hum stops on release.
void fireLaser(Player& plane, Room& room, const WeaponData&)
{
    const eng::Vector2f p = plane.getPosition();
    const eng::Vector2f d = plane.getDirection();
    // No interval gate: a held trigger traces a fresh beam every step. The hum is started,
    // looping, only when it is not already playing, so it is not restarted each step.
    if (plane.fireHeld) {
        if (!isSoundPlaying(Sound::Laser))
            playSoundAt(Sound::Laser, p, true);
        room.create<Laser>(eng::Vector2f(0.0f, 0.0f))->traceBeam(p, d);
        // Without a glow object the count is 0 and nothing is drawn. The frame advances 0.5 per
        // step, so after truncation each glow image shows for two steps.
        const int glowFrames = plane.laserGlow ? plane.laserGlow->getSpriteFrameCount() : 0;
        plane.laserFrame = Player::wrapFrame(plane.laserFrame + 0.5f, glowFrames);
        if (glowFrames > 0)
            plane.laserGlow->drawSprite(static_cast<int>(plane.laserFrame));
        // fireReady follows the trigger for this weapon: false while the beam is on, true once
        // released. No fire alarm is set.
        plane.fireReady = false;
    } else {
        stopSound(Sound::Laser);
        plane.fireReady = true;
    }
}

// One bullet ahead, 3 degrees of scatter.
void fireOriginal(Player& plane, Room& room, const WeaponData& weapon)
{
    // Fires only when both ready and held. After a shot, the next one waits until fireReady is set
    // again.
    if (!plane.fireReady || !plane.fireHeld)
        return;
    const eng::Vector2f p = plane.getPosition();
    const float angle = angleDegrees(plane.getDirection());
    plane.fireReady = false;
    playSoundAt(Sound::Bullet, p);
    plane.setAlarm(Player::FireAlarm, weapon.interval);
    std::shared_ptr<Bullet> bullet = room.create<Bullet>(eng::Vector2f(0.0f, 0.0f));
    // Heading tilted by 3 × nextSigned degrees of scatter, at speed 24.
    bullet->velocity = fromDegrees(angle + 3.0f * rng().nextSigned()) * 24.0f;
    // Spawned one step of the plane's own motion ahead of its position.
    const eng::Vector2f at = p + plane.velocity;
    bullet->setPosition(at.x(), at.y());
    muzzleFlash(plane, "fireFlash", p);
}

// A fan of numbullets pellets, spread degrees apart, with recoil.
void fireSpread(Player& plane, Room& room, const WeaponData& weapon)
{
    if (!plane.fireReady || !plane.fireHeld)
        return;
    const eng::Vector2f p = plane.getPosition();
    const eng::Vector2f d = plane.getDirection();
    const float angle = angleDegrees(d);
    playSoundAt(Sound::Spread, p);
    plane.fireReady = false;
    plane.setAlarm(Player::FireAlarm, weapon.interval);
    const int n = weapon.numbullets;
    const float s = weapon.spread;
    // Centres the fan with integer division. For n=5 and s=10, a starts at -20 and the pellets go
    // at -20, -10, 0, 10 and 20. For n=4, (4-1)/2 is 1, so the offsets are -10, 0, 10 and 20, and
    // the fan leans to the positive side.
    float a = -static_cast<float>((n - 1) / 2) * s;
    for (int i = 0; i < n; ++i) {
        std::shared_ptr<SpreadBullet> pellet = room.create<SpreadBullet>(eng::Vector2f(0.0f, 0.0f));
        pellet->velocity = fromDegrees(angle + a) * 20.0f;
        const eng::Vector2f at = p + plane.velocity;
        pellet->setPosition(at.x(), at.y());
        // Each pellet faces the way it flies.
        const eng::Vector2f heading = normalised(pellet->velocity);
        pellet->setDirection(heading.x(), heading.y());
        a += s;
    }
    // A fixed recoil of 1.5 units against the facing per volley.
    plane.velocity -= 1.5f * d;
    // Unlike muzzleFlash, this flash is created through the room and set up by name.
    std::shared_ptr<FxParticle> flash = room.create<FxParticle>(p);
    flash->velocity = plane.velocity * 0.7f;
    flash->setup("spreadfireFlash");
    flash->setDirection(d.x(), d.y());
}

// Homing missiles up to maxbullets in the air; a full rack reloads for 50 steps.
void fireMissiles(Player& plane, Room& room, const WeaponData& weapon)
{
    const eng::Vector2f p = plane.getPosition();
    // Reload gate: a running counter, or as many live HomingMissile objects as maxbullets, blocks
    // firing. On the first blocked step the counter is set to 50, the empty sound plays, and the
    // counter drops to 49 that same step, so 50 steps pass before a launch. If the rack is still
    // full after that, the counter keeps falling below zero, which still counts as no reload.
    // reloadStarted clears only when a missile launches, so the next full rack starts a fresh 50.
    if (plane.reloadCounter > 0 || room.count(ObjectType::HomingMissile) >= weapon.maxbullets) {
        if (!plane.reloadStarted) {
            plane.reloadStarted = true;
            plane.reloadCounter = 50;
            playSoundAt(Sound::MissileEmpty, p);
        }
        --plane.reloadCounter;
    } else if (plane.fireReady && plane.fireHeld) {
        plane.reloadStarted = false;
        playSoundAt(Sound::Missile, p);
        plane.fireReady = false;
        plane.setAlarm(Player::FireAlarm, weapon.interval);
        std::shared_ptr<HomingMissile> missile = room.create<HomingMissile>(eng::Vector2f(0.0f, 0.0f));
        // Missiles leave slowly, at 4 units along the facing, with no scatter.
        missile->velocity = 4.0f * plane.getDirection();
        const eng::Vector2f at = p + plane.velocity;
        missile->setPosition(at.x(), at.y());
        muzzleFlash(plane, "missilefireFlash", p);
    }
}

// One plasma shell and eight sparks around the muzzle.
void fireCannon(Player& plane, Room& room, const WeaponData& weapon)
{
    if (!plane.fireReady || !plane.fireHeld)
        return;
    const eng::Vector2f p = plane.getPosition();
    const eng::Vector2f d = plane.getDirection();
    const float angle = angleDegrees(d);
    plane.fireReady = false;
    playSoundAt(Sound::Cannon, p);
    plane.setAlarm(Player::FireAlarm, weapon.interval);
    // The shell is created one step of plane motion ahead and given speed 10.
    std::shared_ptr<PlasmaBullet> shell = room.create<PlasmaBullet>(p + plane.velocity);
    shell->velocity = 10.0f * d;
    muzzleFlash(plane, "plasmafireflash", p);
    // The first four sparks spread up to 60 degrees either side of the facing (scaled by
    // nextSigned) and the last four up to 30. Each moves at 5 plus 10 × nextUnit.
    for (int i = 0; i < 8; ++i) {
        std::shared_ptr<FxExplosion> spark = room.create<FxExplosion>(p);
        spark->setup("explode_tiny");
        const float k = 10.0f * rng().nextUnit() + 5.0f;
        const float c = angle + (i < 4 ? 60.0f : 30.0f) * rng().nextSigned();
        spark->velocity = fromDegrees(c) * k;
        const float r1 = rng().nextSigned();
        const float r2 = rng().nextSigned();
        // Jittered by up to 5 × nextSigned on each axis, then moved one step of its own velocity
        // ahead of the muzzle.
        const eng::Vector2f at = p + eng::Vector2f(5.0f * r2, 5.0f * r1) + spark->velocity;
        spark->setPosition(at.x(), at.y());
    }
}

// Pairs a weapon name with its fire step for find. Names are compared exactly.
struct WeaponRow {
    const char* name;
    PlayerWeapons::Fire fire;
};

// A name not listed here gets null from find and fires nothing in fire.
constexpr std::array<WeaponRow, 5> kWeapons{{
    {"laser", fireLaser},
    {"original", fireOriginal},
    {"spread", fireSpread},
    {"missiles", fireMissiles},
    {"cannon", fireCannon},
}};

// The bomb body drops a bomb every 41 held steps.
void dropBomb(Player& plane, Room& room)
{
    // Sets BombAlarm to 40 and clears bombReady. The bomb keeps the plane's velocity plus -1 on y.
    if (!plane.bombReady || !plane.fireHeld)
        return;
    const eng::Vector2f d = plane.getDirection();
    plane.setAlarm(Player::BombAlarm, 40);
    plane.bombReady = false;
    std::shared_ptr<Bomb> bomb = room.create<Bomb>(plane.getPosition());
    bomb->setDirection(d.x(), d.y());
    bomb->velocity = plane.velocity + eng::Vector2f(0.0f, -1.0f);
}

// The gun engine shoots backwards while thrusting, and the shot pushes the plane on.
void fireGunEngine(Player& plane, Room& room, const BodyData& body, const EngineData& engine)
{
    // Fires only while thrustInput is negative and gunReady is set. A shot sets GunAlarm to 8 and
    // clears gunReady.
    if (!plane.gunReady || !(plane.thrustInput < 0.0f))
        return;
    const eng::Vector2f p = plane.getPosition();
    const eng::Vector2f d = plane.getDirection();
    const float angle = angleDegrees(d);
    plane.setAlarm(Player::GunAlarm, 8);
    plane.gunReady = false;
    playSoundAt(Sound::GunEngine, p);
    std::shared_ptr<Bullet> bullet = room.create<Bullet>(eng::Vector2f(0.0f, 0.0f));
    // Adding 180 sends the bullet backwards, with the same 3-degree-scaled scatter as the original
    // weapon.
    bullet->velocity = fromDegrees(angle + 180.0f + 3.0f * rng().nextSigned()) * 24.0f;
    const eng::Vector2f at = p + plane.velocity;
    bullet->setPosition(at.x(), at.y());
    // The push adds the engine's acceleration times the body's speedmodifier along the facing. For
    // example, acceleration 0.5 with speedmodifier 1.2 adds 0.6.
    plane.velocity += d * engine.acceleration * body.speedmodifier;
    if (std::shared_ptr<FxParticle> flash = createParticle(p, "fireFlash")) {
        // The flash follows at 90% of the velocity after the push and points backwards.
        flash->velocity = plane.velocity * 0.9f;
        flash->setDirection(-d.x(), -d.y());
    }
}

} // namespace

// Linear search over the table; the first exact match wins.
PlayerWeapons::Fire PlayerWeapons::find(const std::string& name)
{
    for (const WeaponRow& row : kWeapons)
        if (name == row.name)
            return row.fire;
    return nullptr;
}

void PlayerWeapons::fire(Player& plane, const WeaponData& weapon, const BodyData& body, const EngineData& engine)
{
    // With no current room nothing fires at all, not even the bomb or the gun engine.
    if (!currentRoom)
        return;
    Room& room = *currentRoom;
    if (const Fire fireWeapon = find(weapon.name))
        fireWeapon(plane, room, weapon);
    dropBomb(plane, room);
    fireGunEngine(plane, room, body, engine);
}

} // namespace vo
