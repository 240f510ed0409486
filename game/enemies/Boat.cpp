/*
 * Runs the small gunboat. onCreate reads the boat record, picks a heading and a spawn side drawn
 * apart, and builds one turret from a fresh artillery setup placed at gunOffset. Each step hands
 * the turret the target, wraps the hull near the view, mirrors it when sailing left, trails a wake
 * and moves the turret along. Salvo alarms fire the turret and space the salvos further apart the
 * more boats exist. onDestroy removes the turret, throws blasts and debris, and leaves a BoatSink.
 */
#include "game/enemies/Boat.h"

#include <cmath>

#include "engine/Random.h"
#include "game/enemies/ArtilleryGun.h"
#include "game/enemies/BoatSink.h"
#include "game/enemies/ViewWrap.h"
#include "game/framework/GameContent.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/framework/Sound.h"
#include "game/world/Effects.h"
#include "game/world/FxExplosion.h"
#include "game/world/FxParticle.h"

namespace vo {

namespace {

const BoatData& boatRecord()
{
    static const BoatData none;
    return gameContent ? gameContent->boatData : none;
}

const eng::Hash kGun("gun");
const eng::Hash kBoatHull("boat");

} // namespace

Boat::Boat() : Enemy(ObjectType::Boat) {}

void Boat::onCreate()
{
    Enemy::onCreate();
    const BoatData& data = boatRecord();
    // The gun sprite is set before the hull.
    setSprite(data.spritegun, kGun);
    setSprite(data.sprite, kBoatHull);
    depth = 0.503f;
    health = data.health;

    velocity = eng::Vector2f(data.initvelocity + rng().nextUnit() * data.velocityvariance, 0.0f);
    // Speed is initvelocity plus velocityvariance times nextUnit(), and its sign is drawn
    // separately.
    if (rng().nextSigned() > 0.0f)
        velocity.x() = -velocity.x();
    const bool sailsLeft = velocity.x() < 0.0f;

    // One draw from rng() seeds a separate generator for the turret's configure call.
    eng::Random own(static_cast<int32_t>(rng().next()));
    // Unlike the blimp's guns, this setup starts default-constructed, not from a record. Only the
    // fields below are taken from the boat record or fixed; the turret may swing up to 90 degrees.
    ArtilleryData gunData;
    gunData.projectileType = ObjectType::EBullet;
    gunData.leadTarget = false;
    gunData.trackTarget = true;
    gunData.trackWhenReady = true;
    gunData.bulletspeed = data.bulletspeed;
    gunData.gunrotationspeed = data.gunrotationspeed;
    gunData.angleLimit = 90.0f;

    // The offset sits 15 units toward the stern and 10 up; its sign follows the heading.
    gunOffset = eng::Vector2f(sailsLeft ? 15.0f : -15.0f, -10.0f);
    if (currentRoom) {
        std::shared_ptr<ArtilleryGun> turret = currentRoom->create<ArtilleryGun>(getPosition() + gunOffset);
        gun = turret;
        turret->configure(gunData, data.spritegun, own.z(), own.w(), sailsLeft);
    }

    // The side is drawn apart from the heading: most boats that start on the left wrap to the
    // right in their first step.
    const float left = viewLeft();
    float x;
    // Boats spawn either 1000 to 2000 units left of the view or 100 to 1100 units past its right
    // edge, at the sea line.
    if (rng().nextSigned() > 0.0f)
        x = left - 1000.0f - rng().nextUnit() * 1000.0f;
    else
        x = left + viewWidth() + 100.0f + rng().nextUnit() * 1000.0f;
    setPosition(x, 0.0f);

    shotsLeft = data.bulletspersalvo;
    setAlarm(AlarmSalvo, data.firesalvotimer);
}

void Boat::onAlarm(int index)
{
    if (index != AlarmSalvo)
        return;
    const BoatData& data = boatRecord();
    // The count runs from bulletspersalvo down to 1, one shot each. The alarm that finds 0 reloads
    // and sets the long delay.
    if (shotsLeft > 0) {
        // Once the target is gone the alarm is not set again: the boat never fires again.
        if (!target.expired()) {
            if (std::shared_ptr<ArtilleryGun> turret = gun.lock())
                turret->fire();
            setAlarm(AlarmSalvo, data.bulletfireinterval);
        }
        --shotsLeft;
    } else {
        shotsLeft = data.bulletspersalvo;
        const int boats = currentRoom ? currentRoom->count(ObjectType::Boat) : 0;
        // With firesalvotimer 100, firesalvotimerrand 40, nextUnit() 0.5, three boats and a
        // multiplier of 10, the next salvo waits 100 + 20 + 30 = 150 steps.
        setAlarm(AlarmSalvo, static_cast<int>(static_cast<float>(data.firesalvotimer) +
                                              rng().nextUnit() * data.firesalvotimerrand +
                                              static_cast<float>(boats) * data.salvofirelimiterperboatmultiplier));
    }
}

void Boat::step()
{
    if (health <= 0.0f)
        destroy();
    std::shared_ptr<ArtilleryGun> turret = gun.lock();
    // The turret is handed the target every step while it lives, so a new target reaches it.
    if (!target.expired() && turret)
        turret->setTarget(target);

    setPosition(wrapNearView(getPosition().x(), viewLeft(), viewWidth(), 1200.0f, 1000.0f), getPosition().y());

    // The hull is mirrored while it sails left, the reverse of the blimp.
    if (velocity.x() < 0.0f)
        setScale(-1.0f, 1.0f);

    const eng::Vector2f p = getPosition();
    // About one step in three, unless projectorDown is set, leaves a wake particle 1.5 steps of
    // travel astern. The particle drifts back at half the boat's speed and mirrors the hull.
    if (rng().nextUnit() * 3.0f < 1.0f && !projectorDown) {
        const float wobble = rng().nextSigned() * 4.0f;
        if (std::shared_ptr<FxParticle> wake =
                createParticle(eng::Vector2f(p.x() + wobble - 1.5f * velocity.x(), 0.0f), "boattrail")) {
            wake->velocity = eng::Vector2f(-0.5f * velocity.x(), 0.0f);
            wake->setScale(getScale().x(), getScale().y());
        }
    }

    if (turret) {
        // The turret follows the hull's position after this step's wrap.
        const eng::Vector2f at = p + gunOffset;
        turret->setPosition(at.x(), at.y());
    }
    drawSprite(0, kGun);
    drawSprite(0, kBoatHull);
}

void Boat::onDestroy()
{
    // The base call postpones a running game-over transition before the effects.
    Enemy::onDestroy();
    const eng::Vector2f p = getPosition();
    playSoundAt(Sound::BoatDie, p);
    if (std::shared_ptr<ArtilleryGun> turret = gun.lock())
        turret->destroy();

    const eng::Vector2f r = rng().nextDirection2() * 2.0f;
    if (std::shared_ptr<FxExplosion> blast = createExplosion(p + velocity + r, "explode_medium"))
        blast->velocity = velocity + r;

    for (int i = 0; i < 2; ++i) {
        const float ox = rng().nextSigned() * 16.0f;
        const float oy = rng().nextSigned() * 16.0f;
        // Each of the two debris pieces flies out by (nextUnit()+1)×3 times its random offset,
        // four times farther one time in four, and gets an extra 3 upward.
        float k = (rng().nextUnit() + 1.0f) * 3.0f;
        if (rng().next() % 4u == 0u)
            k *= 4.0f;
        const eng::Vector2f o(ox, oy);
        const eng::Vector2f w(o.x() * k, o.y() * k - 3.0f);
        if (std::shared_ptr<FxParticle> part = createParticle(p + o + w, "planepart"))
            part->velocity = w;
    }
    for (int i = 0; i < 4; ++i) {
        // Four more pieces fly along the heading, each with length speed plus 6 times nextUnit().
        const eng::Vector2f w = normalised(velocity) * (velocity.norm() + 6.0f * rng().nextUnit());
        if (std::shared_ptr<FxParticle> part = createParticle(p + w, "planepart"))
            part->velocity = w;
    }
    for (int i = 0; i < 4; ++i) {
        const float ox = rng().nextSigned() * 16.0f;
        // The four extra blasts start up to 16 units to either side and up to 8 above, flying
        // outward at 2 plus up to 4 units per step.
        const float oy = rng().nextUnit() * -8.0f;
        const eng::Vector2f o(ox, oy);
        const eng::Vector2f w = normalised(o) * (4.0f * rng().nextUnit() + 2.0f);
        if (std::shared_ptr<FxExplosion> blast = createExplosion(p + o + w, "explode_medium"))
            blast->velocity = w;
    }
    if (currentRoom) {
        std::shared_ptr<BoatSink> wreck = currentRoom->create<BoatSink>(p);
        // The wreck keeps the hull's facing.
        wreck->setDirection(getDirection().x(), getDirection().y());
    }
}

} // namespace vo
