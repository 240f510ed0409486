/*
 * Runs the submarine boss through four alarms. Surfacing stops the rise and starts the launches,
 * each launch spends one ace until none remain and the dive begins, and the escape alarm removes
 * the sinking hull. A salvo alarm fires on its own clock throughout. Each step keeps the hull near
 * the view, makes damage smoke and carries the two deck guns along. onDestroy always removes the
 * guns and only bursts when health has run out.
 */
#include "game/enemies/Acemarine.h"

#include <cmath>

#include "engine/Random.h"
#include "game/enemies/Ace.h"
#include "game/enemies/ArtilleryGun.h"
#include "game/enemies/Submarine.h"
#include "game/enemies/ViewWrap.h"
#include "game/framework/EnemyData.h"
#include "game/framework/GameContent.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/world/CameraBehaviour.h"
#include "game/world/Effects.h"
#include "game/world/FxExplosion.h"
#include "game/world/FxParticle.h"

namespace vo {

namespace {

constexpr float kAcemarineDepth = 0.503f;
constexpr float kStartDepth = 40.0f;
constexpr float kGunShotSpeed = 12.0f;
constexpr float kGunTurnRate = 2.0f;
constexpr float kGunAngleLimit = 90.0f;

const eng::Hash kHull("acemarine");

const AcemarineData& acemarineRecord()
{
    static const AcemarineData none;
    // Without game content every value reads from a default-built record.
    return gameContent ? gameContent->acemarineData : none;
}

} // namespace

Acemarine::Acemarine() : Enemy(ObjectType::AceMarine) {}

void Acemarine::setTarget(std::weak_ptr<Object> newTarget)
{
    Enemy::setTarget(newTarget);
    setGunsTarget(guns, target);
}

void Acemarine::onCreate()
{
    Enemy::onCreate();
    const AcemarineData& data = acemarineRecord();
    eng::Random& r = rng();
    gunSweep = 1.0f;
    setSprite(data.sprite, kHull);
    depth = kAcemarineDepth;
    health = data.health;
    velocity = eng::Vector2f(0.0f, data.initvelocity);
    if (r.nextSigned() > 0.0f)
        setScale(-1.0f, 1.0f);
    acesLeft = data.bulletspersalvo;
    // The boss starts at height 40, at a random x across the view's width.
    setPosition(viewLeft() + r.nextUnit() * viewWidth(), kStartDepth);
    setAlarm(AlarmSurfaced, subAlarmSteps(data.surfacetimer));
    setAlarm(AlarmSalvo, subAlarmSteps(data.firesalvotimer));

    // Both guns take the state of one generator of their own.
    eng::Random own(static_cast<int32_t>(r.next()));
    ArtilleryData gunData;
    gunData.projectileType = ObjectType::ArtilleryBullet;
    gunData.leadTarget = false;
    gunData.trackTarget = false;
    gunData.trackWhenReady = true;
    gunData.bulletspeed = kGunShotSpeed;
    gunData.gunrotationspeed = kGunTurnRate;
    gunData.angleLimit = kGunAngleLimit;
    // Without a room the guns stay unmade and every gun call is skipped through the expired weak
    // pointers.
    if (!currentRoom)
        return;
    const bool mirrored = velocity.x() < 0.0f;
    for (size_t i = 0; i < guns.size(); ++i) {
        std::shared_ptr<ArtilleryGun> gun = currentRoom->create<ArtilleryGun>(getPosition() + gunMounts[i]);
        gun->configure(gunData, data.spritegun, own.z(), own.w(), mirrored);
        guns[i] = gun;
    }
}

void Acemarine::placeGuns()
{
    const eng::Vector2f p = getPosition();
    for (size_t i = 0; i < guns.size(); ++i)
        if (std::shared_ptr<ArtilleryGun> gun = guns[i].lock()) {
            const eng::Vector2f at = p + gunMounts[i];
            gun->setPosition(at.x(), at.y());
        }
}

void Acemarine::step()
{
    const AcemarineData& data = acemarineRecord();
    eng::Random& r = rng();
    if (health <= 0.0f)
        destroy();

    // The boss never moves sideways; it is moved only when the view has left it far behind.
    setPosition(wrapNearView(getPosition().x(), viewLeft(), viewWidth(), 1200.0f, 1000.0f), getPosition().y());

    const eng::Vector2f p = getPosition();
    if (!projectorDown) {
        // Smoke the more often the less health is left.
        if (r.nextUnit() * (data.health * 2.0f / 3.0f) > health && r.nextUnit() * health * 0.025f < 1.0f) {
            const float ey = r.nextUnit() * -40.0f;
            const float ex = r.nextSigned() * 120.0f;
            const eng::Vector2f drift = r.nextDirection2() * 2.0f;
            if (std::shared_ptr<FxExplosion> blast = createExplosion(p + eng::Vector2f(ex, ey) + drift, "explode_tiny"))
                blast->velocity = drift;
            const float sy = r.nextUnit() * 20.0f;
            const float sx = r.nextSigned() * 120.0f;
            createParticle(p + eng::Vector2f(sx, sy), "smoke_long", ParticleStart::AtPoint, eng::Vector2f(0.0f, -3.0f - 3.0f * r.nextUnit()));
        }
        subSplash(p, velocity, true);
    }

    placeGuns();
    drawSprite(0, kHull);
}

void Acemarine::onAlarm(int index)
{
    const AcemarineData& data = acemarineRecord();
    switch (index) {
    case AlarmSurfaced:
        velocity = eng::Vector2f(0.0f, 0.0f);
        setAlarm(AlarmLaunch, subAlarmSteps(data.firstacelaunchinterval));
        break;
    case AlarmLaunch:
        if (acesLeft > 0)
            launchAce();
        else {
            // Only a positive sinking speed keeps salvo from firing during the dive.
            velocity.y() = data.sinkingspeed;
            setAlarm(AlarmEscape, subAlarmSteps(data.sinkingtimer));
        }
        break;
    case AlarmEscape:
        // Gone with its health above 0: an escape, no explosions and no score.
        destroy();
        break;
    case AlarmSalvo: salvo(); break;
    default: break;
    }
}

void Acemarine::launchAce()
{
    // Counting down before scheduling lets the last ace set the 120-step dive delay; the next
    // launch alarm then finds none left and starts the dive.
    --acesLeft;
    setAlarm(AlarmLaunch, acesLeft == 0 ? kDiveDelay : subAlarmSteps(acemarineRecord().acelaunchinterval));
    // With no target or room the ace is spent unlaunched, so the count still runs down to the
    // dive.
    if (target.expired() || !currentRoom)
        return;
    // The ace places itself beside the view, like every ace, and starts climbing.
    std::shared_ptr<Ace> ace = currentRoom->create<Ace>(getPosition() - eng::Vector2f(0.0f, 16.0f));
    ace->setTarget(target);
    ace->setDirection(0.0f, -1.0f);
    ace->velocity = eng::Vector2f(0.0f, -6.0f);
}

void Acemarine::salvo()
{
    if (velocity.y() <= 0.0f) {
        // The left gun points (-hx cos a, -sin a) and the right one mirrors it, so at 0 degrees
        // both point level and outward and at 90 both point (0, -1).
        const float a = gunAngle / kDegreesPerRadian;
        const float hx = getDirection().x();
        std::shared_ptr<ArtilleryGun> left = guns[kLeftGun].lock();
        std::shared_ptr<ArtilleryGun> right = guns[kRightGun].lock();
        if (left)
            left->setDirection(-hx * std::cos(a), -std::sin(a));
        if (right)
            right->setDirection(hx * std::cos(a), -std::sin(a));
        // The guns are turned even when the target is gone; they only hold fire.
        if (!target.expired()) {
            if (left)
                left->fire();
            if (right)
                right->fire();
        }
    }
    // The sweep keeps stepping during the dive, guns silent.
    gunAngle += gunSweep * kSweepStep;
    // The angle moves in exact steps of 3: up from 0 to 90 over 30 salvos, down to 0 over 30, and
    // up again.
    if (static_cast<int>(gunAngle) == kSweepTop)
        gunSweep = -1.0f;
    if (static_cast<int>(gunAngle) == 0)
        gunSweep = 1.0f;
    // The salvo alarm is always set again, even with no target.
    setAlarm(AlarmSalvo, subAlarmSteps(acemarineRecord().projectilefireinterval));
}

void Acemarine::onDestroy()
{
    Enemy::onDestroy();
    destroyGuns(guns);
    // An escape or a removal with health left ends here, with the guns gone but no burst.
    if (health > 0.0f)
        return;

    eng::Random& r = rng();
    const eng::Vector2f p = getPosition();
    for (int i = 0; i < 12; ++i) {
        // One draw in four, when next() % 4 is 0, makes a big explosion.
        const char* name = r.next() % 4u == 0u ? "explode_big" : "explode_medium";
        const float oy = r.nextUnit() * -30.0f;
        const float ox = r.nextSigned() * 120.0f;
        const float f = 1.0f + 4.0f * r.nextUnit();
        const eng::Vector2f d = r.nextDirection2();
        // Each blast gets a random push of length 1 to 5, biased 3 upward, on top of the hull's
        // own velocity.
        const eng::Vector2f w(d.x() * f, d.y() * f - 3.0f);
        if (std::shared_ptr<FxExplosion> blast = createExplosion(p + eng::Vector2f(ox, oy) + w, name))
            blast->velocity = velocity + w;
    }
    for (int i = 0; i < 8; ++i) {
        const float ox = r.nextSigned() * 120.0f;
        const float speed = r.nextUnit() * 8.0f;
        const eng::Vector2f d = r.nextDirection2();
        // The y part is made negative, so every plane part flies upward.
        const eng::Vector2f w(d.x() * speed, -std::fabs(d.y() * speed));
        createParticle(p + eng::Vector2f(ox, 0.0f) + w, "planepart", ParticleStart::AtPoint, w);
    }
    if (currentRoom)
        currentRoom->create<DramaCamera>(p);
}

} // namespace vo
