/*
 * Runs the giant airship. onCreate reads the blimp record, rolls its speed, heading and spawn
 * point, and builds up to four artillery guns from one shared setup. It also arms the salvo, drop,
 * missile and, in SFMT mode, ring alarms. Each step moves the guns to their mounts, enables the
 * pair that faces the target, wraps and mirrors the hull, sags it as health falls and draws it.
 * onAlarm fires the salvos, ends the drop and launches missiles and rings, and the salvo, missile
 * and ring alarms re-arm themselves. onDestroy removes the guns, throws debris and leaves a
 * mirrored wreck. The guns are held weakly, so every use locks them first.
 */
#include "game/enemies/Blimp.h"

#include <cmath>

#include "engine/Random.h"
#include "game/enemies/ArtilleryGun.h"
#include "game/enemies/BigBoat.h"
#include "game/enemies/BlimpDie.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/Missile.h"
#include "game/enemies/ViewWrap.h"
#include "game/framework/GameContent.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/player/Player.h"
#include "game/world/CameraBehaviour.h"
#include "game/world/Effects.h"
#include "game/world/FxExplosion.h"
#include "game/world/FxParticle.h"

namespace vo {

namespace {

// With no game content loaded, a default-constructed record is returned instead, so callers always
// get a reference.
const BlimpData& blimpRecord()
{
    static const BlimpData none;
    return gameContent ? gameContent->blimpData : none;
}

// The artillery settings the blimp's guns start from, with the same fallback as blimpRecord.
const ArtilleryData& gunRecord()
{
    static const ArtilleryData none;
    return gameContent ? gameContent->blimpArtilleryData : none;
}

// The hull's key: the player's shots test their hits against this sprite's pixels.
const eng::Hash kBlimpHull("blimp");
// Key of the animated overlay that is drawn over the hull each step.
const eng::Hash kAnimation("anim");

} // namespace

const std::array<eng::Vector2f, Blimp::kGunCount> Blimp::kMounts = {
    eng::Vector2f(-41.0f, -88.0f), eng::Vector2f(-147.0f, -88.0f), eng::Vector2f(-13.0f, 80.0f),
    eng::Vector2f(-55.0f, 80.0f)};

Blimp::Blimp() : Enemy(ObjectType::Blimp) {}

void Blimp::onCreate()
{
    Enemy::onCreate();
    depth = 0.503f;
    // The hull last: its bounds are the blimp's.
    setSprite("blimp_anim", kAnimation);
    setSprite("blimp", kBlimpHull);
    const BlimpData& data = blimpRecord();
    health = data.health;
    // sagLevel starts equal to health, so no sag happens until health crosses below a quarter
    // boundary.
    sagLevel = data.health;

    // Horizontal speed is initvelocity plus velocityvariance times nextUnit(). The downward
    // spawnfallspeed lasts until AlarmDropEnds zeroes it.
    velocity = eng::Vector2f(rng().nextUnit() * data.velocityvariance + data.initvelocity, data.spawnfallspeed);
    if (rng().nextSigned() > 0.0f)
        velocity.x() = -velocity.x();

    // Start from the levels the plane flies by, should the room's file lack one.
    eng::Vector2f levels(Player::kSeaLevel, Player::kSpaceLevel);
    if (currentRoom)
        currentRoom->getLevels(levels);
    // The blimp starts within 400 units either side of the view's left edge, spawnCeilingOffset
    // away from the space level (the second level).
    setPosition(viewLeft() - rng().nextSigned() * 400.0f, levels.y() + data.spawnCeilingOffset);

    salvoShotsLeft = data.bulletspersalvo;
    // The first salvo waits firesalvotimer plus firesalvotimerrand times nextUnit() steps, the
    // same delay used between later salvos.
    setAlarm(AlarmSalvo, static_cast<int>(rng().nextUnit() * data.firesalvotimerrand + static_cast<float>(data.firesalvotimer)));
    setAlarm(AlarmMissiles, kFirstMissiles);
    animationFrame = 0;

    // The blimp aims each shot itself; between shots the guns also turn toward the target.
    ArtilleryData gunData = gunRecord();
    // Only this copy of the record changes. Shells become ArtilleryBullet, shots aim straight at
    // the target without leading, and the guns may turn all round at kGunTurnRate.
    gunData.projectileType = ObjectType::ArtilleryBullet;
    gunData.leadTarget = false;
    gunData.trackTarget = true;
    gunData.trackWhenReady = true;
    gunData.gunrotationspeed = kGunTurnRate;
    gunData.angleLimit = 360.0f;
    // One draw from rng() seeds a separate generator, whose values go into every gun's configure
    // call.
    eng::Random own(static_cast<int32_t>(rng().next()));
    // Without a room no guns are made; the guns array then stays empty, and step and onAlarm skip
    // every slot.
    if (currentRoom) {
        for (int i = 0; i < kGunCount; ++i) {
            std::shared_ptr<ArtilleryGun> gun = currentRoom->create<ArtilleryGun>(getPosition());
            gun->configure(gunData, data.spritegun, own.z(), own.w(), i % 2 == 1);
            guns[i] = gun;
        }
    }

    // The mounts are mirrored once, to match the heading. velocity.x is not changed again in this
    // class, so step uses them as they are.
    gunMounts = kMounts;
    if (velocity.x() > 0.0f)
        for (eng::Vector2f& mount : gunMounts)
            mount.x() = -mount.x();

    setAlarm(AlarmDropEnds, data.fallnumframes);
    // The ring alarm is armed only in SFMT mode; after that it re-arms itself.
    if (sfmtMode())
        setAlarm(AlarmRing, kFirstRing);
}

void Blimp::setTarget(std::weak_ptr<Object> newTarget)
{
    Enemy::setTarget(newTarget);
    // The guns get the target from the stored member, after the base class has replaced it.
    setGunsTarget(guns, target);
}

void Blimp::step()
{
    // Gun positions come from the hull's position at the start of the step, before the wrap below,
    // plus the mirrored mounts.
    const eng::Vector2f here = getPosition();
    std::array<std::shared_ptr<ArtilleryGun>, kGunCount> gun;
    for (int i = 0; i < kGunCount; ++i) {
        gun[i] = guns[i].lock();
        if (gun[i]) {
            const eng::Vector2f at = here + gunMounts[i];
            gun[i]->setPosition(at.x(), at.y());
        }
    }

    // Only the pair facing the target's height is enabled; between the two bands neither.
    if (std::shared_ptr<Object> aim = target.lock()) {
        // The upper mounts sit 88 above the hull and the lower ones 80 below. With the hull at y
        // 0, the upper pair is enabled for a target whose y is under -20 and the lower pair for
        // one over 12. Without a target, the enable flags keep their last values.
        const float ty = aim->getPosition().y();
        const bool upper = gun[2] && gun[2]->getPosition().y() - kPairReach > ty;
        const bool lower = gun[0] && ty > gun[0]->getPosition().y() + kPairReach;
        for (int i = 0; i < kGunCount; ++i)
            if (gun[i])
                gun[i]->setEnabled(i < 2 ? upper : lower);
    }

    // Still runs the whole step once marked.
    if (health <= 0.0f)
        destroy();

    // The same x wrap that BigBoat uses. The hull is mirrored while it sails right, matching the
    // mounts negated in onCreate.
    setPosition(BigBoat::wrappedX(getPosition().x()), getPosition().y());
    if (velocity.x() > 0.0f)
        setScale(-1.0f, 1.0f);

    // Full health is reread from the record each step. The smoke and the sagging are both skipped
    // while projectorDown is set.
    const float maxHealth = blimpRecord().health;
    if (!projectorDown)
        BigBoat::damageSmoke(getPosition(), health, maxHealth);

    // Sagging: a blimpRecord without health has no quarters to sag by.
    if (maxHealth > 0.0f && !projectorDown) {
        // q is quarters per unit of health. With full health 1000, q is 0.004. At health 870,
        // q*health+0.5 truncates to 3 while q*sagLevel is 4, so the blimp sags. Each step it drops
        // (1000-870)/60 ≈ 2.17 and sagLevel falls by 130/30 ≈ 4.33. If health stays put, sagging
        // lasts until sagLevel reaches 750, about 58 steps.
        const float q = 1.0f / (maxHealth * 0.25f);
        if (q * sagLevel > static_cast<float>(static_cast<int>(q * health + 0.5f))) {
            const float m = maxHealth - health;
            setPosition(getPosition().x(), getPosition().y() + m * 0.016666668f);
            sagLevel -= m * 0.033333335f;
            const eng::Vector2f p = getPosition();
            // The two low bits pick the blast size: 0 is tiny, 1 is small, and 2 and 3 are medium,
            // so medium comes half the time.
            const uint32_t pick = rng().next() & 3u;
            const char* name = pick == 0u ? "explode_tiny" : pick == 1u ? "explode_small" : "explode_medium";
            const eng::Vector2f v = rng().nextDirection2() * 2.0f;
            // Each blast lands up to 250 units to either side and up to 40 above the hull, plus
            // its own drift.
            const float x = rng().nextSigned() * 250.0f;
            const float y = rng().nextUnit() * -40.0f;
            if (std::shared_ptr<FxExplosion> blast = createExplosion(p + eng::Vector2f(x, y) + v, name))
                blast->velocity = v;
            // About one sagging step in four also throws a plane part, 20 units below the hull's
            // centre.
            if (rng().nextUnit() * 4.0f < 1.0f) {
                const eng::Vector2f w = rng().nextDirection2() * 2.0f;
                const float px = p.x() + rng().nextSigned() * 250.0f;
                if (std::shared_ptr<FxParticle> part = createParticle(eng::Vector2f(px, p.y() + 20.0f), "planepart"))
                    part->velocity = w;
            }
        }
    }

    // The hull is drawn first so the animated overlay lands on top of it.
    drawSprite(0, kBlimpHull);
    drawSprite(animationFrame, kAnimation);
    ++animationFrame;
    // At or past the count: a sprite without frames keeps the frame at 0.
    if (animationFrame >= getSpriteFrameCount(kAnimation))
        animationFrame = 0;
}

void Blimp::onAlarm(int index)
{
    switch (index) {
    case AlarmSalvo: {
        const BlimpData& data = blimpRecord();
        // sweepPhase also advances on the alarm that only reloads, so successive shots keep
        // swinging along the sine.
        sweepPhase += 0.1f;
        // The count runs from bulletspersalvo down to 1, one shot each. The alarm that finds 0
        // fires nothing; it reloads and waits the long salvo delay.
        if (salvoShotsLeft <= 0) {
            salvoShotsLeft = data.bulletspersalvo;
            setAlarm(AlarmSalvo, static_cast<int>(rng().nextUnit() * data.firesalvotimerrand +
                                                  static_cast<float>(data.firesalvotimer)));
            return;
        }
        if (std::shared_ptr<Object> aim = target.lock()) {
            // The aim is fixed at each salvo's first shot, so later shots sweep about where the
            // target was then.
            if (salvoShotsLeft == data.bulletspersalvo)
                salvoAim = normalised(aim->getPosition() - getPosition());
            // salvoSide flips every shot, so each pair alternates between its two guns.
            salvoSide = salvoSide == 0 ? 1 : 0;
            // The two sides sweep in mirror image about the aim.
            const float angle = std::atan2(salvoAim.y(), salvoAim.x()) +
                                std::sin(sweepPhase * static_cast<float>(2 * salvoSide - 1)) * kSweep;
            // Pair 0 is guns 0 and 1, and pair 2 is guns 2 and 3. Only each pair's first gun's
            // enabled flag is checked; the gun that salvoSide picks then fires along the angle.
            for (int pair : {0, 2}) {
                std::shared_ptr<ArtilleryGun> first = guns[pair].lock();
                if (!first || !first->isEnabled())
                    continue;
                if (std::shared_ptr<ArtilleryGun> gun = guns[pair + salvoSide].lock()) {
                    gun->setDirection(std::cos(angle), std::sin(angle));
                    gun->fire();
                }
            }
        }
        // Shots within a salvo come bulletfireinterval steps apart. The shot is counted even when
        // no target or gun was there to fire.
        setAlarm(AlarmSalvo, data.bulletfireinterval);
        --salvoShotsLeft;
        break;
    }
    case AlarmDropEnds:
        // The drop ends.
        velocity.y() = 0.0f;
        break;
    case AlarmMissiles:
        // Without a living target no more missiles come.
        if (!target.expired() && currentRoom) {
            // After the first pair at kFirstMissiles steps, each pair arms the next one
            // kMissileInterval steps later.
            setAlarm(AlarmMissiles, kMissileInterval);
            const eng::Vector2f p = getPosition();
            for (float side : {-1.0f, 1.0f}) {
                // The two missiles start 170 units either side of the hull, each moving outward at
                // 3 units per step and given the blimp's target.
                std::shared_ptr<Missile> missile = currentRoom->create<Missile>(p + eng::Vector2f(side * 170.0f, 0.0f));
                missile->setTarget(target);
                missile->velocity = eng::Vector2f(side * 3.0f, 0.0f);
            }
        }
        break;
    case AlarmRing:
        if (!target.expired() && currentRoom) {
            // As with the missiles, the rings stop for good once the target expires.
            setAlarm(AlarmRing, kRingInterval);
            // A random start angle plus 10-degree steps spread 36 bullets over a full circle. Each
            // bullet is made at the origin and then placed one step of its velocity, 10 units, out
            // from the hull.
            float degrees = rng().nextUnit() * 360.0f;
            const eng::Vector2f p = getPosition();
            for (int i = 0; i < kRingBullets; ++i) {
                std::shared_ptr<EBullet> bullet = currentRoom->create<EBullet>(0.0f, 0.0f);
                bullet->velocity = fromDegrees(degrees) * kRingSpeed;
                const eng::Vector2f at = p + bullet->velocity;
                bullet->setPosition(at.x(), at.y());
                degrees += 10.0f;
            }
        }
        break;
    default:
        break;
    }
}

void Blimp::onDestroy()
{
    // The guns are removed together with the hull.
    destroyGuns(guns);

    const eng::Vector2f p = getPosition();
    const eng::Vector2f e = rng().nextDirection2() * 2.0f;
    // The main blast moves along the heading at (nextUnit()*6+2) times the blimp's velocity, plus
    // a small random drift.
    if (std::shared_ptr<FxExplosion> blast = createExplosion(p + velocity + e, "explode_medium"))
        blast->velocity = velocity * (rng().nextUnit() * 6.0f + 2.0f) + e;
    for (int i = 0; i < 2; ++i) {
        // Each part's offset and velocity point along the heading, with length speed × (speed +
        // 6·nextUnit()).
        const eng::Vector2f w = velocity * (velocity.norm() + rng().nextUnit() * 6.0f);
        if (std::shared_ptr<FxParticle> part = createParticle(p + w, "planepart"))
            part->velocity = w;
    }

    // The base call postpones a running game-over transition before the wreck appears.
    Enemy::onDestroy();

    if (currentRoom) {
        // A mirrored blimp leaves a mirrored wreck.
        std::shared_ptr<BlimpDie> wreck = currentRoom->create<BlimpDie>(p);
        wreck->setDirection(getDirection().x(), getDirection().y());
        wreck->setScale(getScale().x(), getScale().y());
        // A DramaCamera is also made where the blimp died.
        currentRoom->create<DramaCamera>(p);
    }
}

} // namespace vo
