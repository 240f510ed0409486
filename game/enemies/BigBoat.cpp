/*
 * Drives the battleship and its two guns. onCreate sets the hull, speed and facing, spawns both
 * guns with one generator's state and a lead-aiming configuration that never points below the
 * horizon, then places the boat beyond a random side of the view. step marks the dead, wraps the
 * boat, smokes, leaves a wake and carries the guns to their mounts. The salvo alarm alternates
 * shots between the guns and holds their aim while shots remain, then frees them and schedules the
 * next salvo. Destruction removes the guns and leaves a sinking wreck and a drama camera.
 */
#include "game/enemies/BigBoat.h"

#include "engine/Random.h"
#include "game/enemies/ArtilleryGun.h"
#include "game/enemies/BigBoatSink.h"
#include "game/enemies/ViewWrap.h"
#include "game/framework/GameContent.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/world/CameraBehaviour.h"
#include "game/world/Effects.h"
#include "game/world/FxExplosion.h"
#include "game/world/FxParticle.h"

namespace vo {

namespace {

const BigBoatData& bigBoatRecord()
{
    // A shared empty record, returned when no game content exists.
    static const BigBoatData none;
    return gameContent ? gameContent->bigBoatData : none;
}

// The hull's key: the player's shots test their hits against this sprite's pixels.
const eng::Hash kBigBoatHull("big_boat");

} // namespace

BigBoat::BigBoat() : Enemy(ObjectType::BigBoat) {}

float BigBoat::wrappedX(float x)
{
    return wrapNearView(x, viewLeft(), viewWidth(), 2000.0f, 1800.0f);
}

void BigBoat::damageSmoke(const eng::Vector2f& p, float health, float maxHealth)
{
    // The negated test also rejects NaN. This gate never passes at or above two thirds of full
    // health, and passes more often the lower the health falls.
    if (!(rng().nextUnit() * (maxHealth * 0.6666667f) > health))
        return;
    // The second gate scales a draw by health / 40, so at 40 health or less the draw is always
    // below 1 and it passes.
    if (!(rng().nextUnit() * (health * 0.025f) < 1.0f))
        return;
    const eng::Vector2f v = rng().nextDirection2() * 2.0f;
    // The spark lands within 120 units either side of p and up to 40 above it; the smoke lands up
    // to 20 below and rises at 3 to 6 per step.
    const float ex = rng().nextSigned() * 120.0f;
    const float ey = rng().nextUnit() * -40.0f;
    if (std::shared_ptr<FxExplosion> spark = createExplosion(p + eng::Vector2f(ex, ey) + v, "explode_tiny"))
        spark->velocity = v;
    const float sx = rng().nextSigned() * 120.0f;
    const float sy = rng().nextUnit() * 20.0f;
    if (std::shared_ptr<FxParticle> smoke = createParticle(p + eng::Vector2f(sx, sy), "smoke_long"))
        smoke->velocity = eng::Vector2f(0.0f, -3.0f - 3.0f * rng().nextUnit());
}

void BigBoat::onCreate()
{
    Enemy::onCreate();
    const BigBoatData& data = bigBoatRecord();
    setSprite(data.sprite, kBigBoatHull);
    depth = 0.503f;
    health = data.health;

    // Speed is initvelocity plus up to velocityvariance; a nextSigned() coin then flips its sign,
    // and a boat sailing left is mirrored.
    velocity = eng::Vector2f(rng().nextUnit() * data.velocityvariance + data.initvelocity, 0.0f);
    if (rng().nextSigned() > 0.0f)
        velocity.x() = -velocity.x();
    const bool sailsLeft = velocity.x() < 0.0f;
    if (sailsLeft)
        setScale(-1.0f, 1.0f);

    // Both guns start from the state of one generator.
    eng::Random own(static_cast<int32_t>(rng().next()));
    ArtilleryData gunData;
    gunData.projectileType = ObjectType::ArtilleryBullet;
    gunData.leadTarget = true;
    gunData.trackTarget = true;
    gunData.trackWhenReady = true;
    gunData.bulletspeed = data.bulletspeed;
    gunData.gunrotationspeed = data.gunrotationspeed;
    // An angleLimit of 90 makes the gun flatten any downward barrel to the horizon. trackWhenReady
    // lets the salvo's disabling freeze the aim.
    gunData.angleLimit = 90.0f;
    if (currentRoom) {
        for (size_t i = 0; i < guns.size(); ++i) {
            // The guns start at mounts relative to the creation position; step moves them once the
            // boat has been placed.
            std::shared_ptr<ArtilleryGun> gun = currentRoom->create<ArtilleryGun>(getPosition() + gunMounts[i]);
            gun->configure(gunData, data.spritegun, own.z(), own.w(), sailsLeft);
            guns[i] = gun;
        }
    }

    // The side is drawn apart from the heading.
    const float left = viewLeft();
    float x;
    // The boat is placed 400 to 1400 units beyond the chosen edge on the sea line at y 0, possibly
    // on the side it sails away from.
    if (rng().nextSigned() > 0.0f)
        x = left - 400.0f - rng().nextUnit() * 1000.0f;
    else
        x = left + viewWidth() + 400.0f + rng().nextUnit() * 1000.0f;
    setPosition(x, 0.0f);

    salvoShotsLeft = data.bulletspersalvo;
    setAlarm(AlarmSalvo, data.firesalvotimer);
}

void BigBoat::setTarget(std::weak_ptr<Object> newTarget)
{
    Enemy::setTarget(newTarget);
    // Enemy::setTarget stores the pointer first, so the guns receive the boat's own target.
    setGunsTarget(guns, target);
}

void BigBoat::step()
{
    // Still runs the whole step once marked.
    if (health <= 0.0f)
        destroy();

    // Wrapping comes before p is read, so the smoke, wake and guns all use the wrapped position.
    setPosition(wrappedX(getPosition().x()), getPosition().y());
    const eng::Vector2f p = getPosition();

    if (!projectorDown) {
        damageSmoke(p, health, bigBoatRecord().health);
        if (rng().nextUnit() * 3.0f < 1.0f) {
            const float wobble = rng().nextSigned() * 24.0f;
            if (std::shared_ptr<FxParticle> wake =
                    createParticle(eng::Vector2f(p.x() - getScale().x() * 140.0f + wobble, 0.0f), "bigboattrail")) {
                wake->velocity = eng::Vector2f(velocity.x() * -0.5f, 0.0f);
                wake->setScale(getScale().x(), getScale().y());
            }
        }
    }

    // Guns are moved to their mounts every step; a gun that no longer lives is skipped.
    for (size_t i = 0; i < guns.size(); ++i)
        if (std::shared_ptr<ArtilleryGun> gun = guns[i].lock()) {
            const eng::Vector2f at = p + gunMounts[i];
            gun->setPosition(at.x(), at.y());
        }
    drawSprite(0, kBigBoatHull);
}

void BigBoat::onAlarm(int index)
{
    if (index != AlarmSalvo)
        return;
    const BigBoatData& data = bigBoatRecord();
    if (salvoShotsLeft > 0 && !target.expired()) {
        // Counting down, an even count fires the left gun: an odd salvo starts on the right.
        const int which = salvoShotsLeft % 2 == 0 ? kLeftGun : kRightGun;
        if (std::shared_ptr<ArtilleryGun> gun = guns[which].lock())
            gun->fire();
        // The count still falls when the gun at that mount is gone.
        --salvoShotsLeft;
        setAlarm(AlarmSalvo, data.bulletfireinterval);
        // The guns hold their aim while the salvo lasts.
        for (const std::weak_ptr<ArtilleryGun>& entry : guns)
            if (std::shared_ptr<ArtilleryGun> gun = entry.lock())
                gun->setEnabled(false);
    } else {
        // Reached when the salvo is spent or the target is gone: both guns track again and the
        // count refills.
        for (const std::weak_ptr<ArtilleryGun>& entry : guns)
            if (std::shared_ptr<ArtilleryGun> gun = entry.lock())
                gun->setEnabled(true);
        salvoShotsLeft = data.bulletspersalvo;
        // The next salvo waits firesalvotimer plus up to firesalvotimerrand steps, truncated
        // toward zero.
        setAlarm(AlarmSalvo, static_cast<int>(rng().nextUnit() * data.firesalvotimerrand + static_cast<float>(data.firesalvotimer)));
    }
}

void BigBoat::onDestroy()
{
    Enemy::onDestroy();
    destroyGuns(guns);

    const eng::Vector2f p = getPosition();
    const eng::Vector2f e = rng().nextDirection2() * 2.0f;
    if (std::shared_ptr<FxExplosion> blast = createExplosion(p + velocity + e, "explode_medium"))
        blast->velocity = velocity + e;

    for (int i = 0; i < 2; ++i) {
        const float x = rng().nextSigned() * 140.0f;
        const float y = rng().nextUnit() * -60.0f;
        float k = (rng().nextUnit() + 1.0f) * 3.0f;
        // One draw in four (low two bits zero) throws the part four times as far.
        if ((rng().next() & 3u) == 0u)
            k *= 4.0f;
        const eng::Vector2f w(x * k, y * k - 3.0f);
        if (std::shared_ptr<FxParticle> part = createParticle(p + w, "planepart"))
            part->velocity = w;
    }
    for (int i = 0; i < 10; ++i) {
        const char* name = (rng().next() & 3u) == 0u ? "explode_big" : "explode_medium";
        const float x = rng().nextSigned() * 140.0f;
        const float y = rng().nextUnit() * -60.0f;
        const float speed = rng().nextUnit() * 4.0f + 1.0f;
        // Ten blasts spread across the hull, one in four of them big. Each moves outward from the
        // centre at 1 to 5 and is lifted by 3 per step.
        eng::Vector2f w = normalised(eng::Vector2f(x, y)) * speed;
        w.y() -= 3.0f;
        if (std::shared_ptr<FxExplosion> blast = createExplosion(p + eng::Vector2f(x, y) + w, name))
            blast->velocity = w;
    }
    // A boat without speed has no heading to throw these along: they drop where it was.
    for (int i = 0; i < 4; ++i) {
        // Each part flies forward at the boat's speed plus up to 6.
        const eng::Vector2f w = normalised(velocity) * (velocity.norm() + rng().nextUnit() * 6.0f);
        if (std::shared_ptr<FxParticle> part = createParticle(p + w, "planepart"))
            part->velocity = w;
    }

    if (currentRoom) {
        // Never mirrored: the wreck keeps its own scale.
        std::shared_ptr<BigBoatSink> wreck = currentRoom->create<BigBoatSink>(p);
        wreck->setDirection(getDirection().x(), getDirection().y());
        // The drama camera starts at the death point with half the boat's velocity.
        std::shared_ptr<DramaCamera> drama = currentRoom->create<DramaCamera>(p);
        drama->velocity = velocity * 0.5f;
    }
}

} // namespace vo
