/*
 * Runs the jet. onCreate sets three sprite parts and places it 10 to 1010 units beyond a random
 * side of the view. Each step, step resets the speed to the record's speed, throttles vertical
 * speed, reacts to height, pulls toward the target, and snaps straight at it once beyond
 * turnDistance. The fire alarm re-arms at a fixed interval and shoots along the heading. onDestroy
 * leaves an explosion, plane parts and a JetCrash wreck, with scatterPlaneParts shared with that
 * wreck.
 */
#include "game/enemies/Jet.h"

#include <cmath>

#include "engine/Random.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/JetCrash.h"
#include "game/enemies/SpriteParts.h"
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

// Default-constructed fallback shared by all calls made while gameContent is null.
const JetData& jetRecord()
{
    static const JetData none;
    return gameContent ? gameContent->jetData : none;
}

// The sprite part that holds the afterburner animation.
const eng::Hash kBoost("boost_loop");

// Within this squared distance of the target the sea and the ceiling hurt.
constexpr float kCloseSquared = 122500.0f;

} // namespace

void scatterPlaneParts(const eng::Vector2f& at, const eng::Vector2f& v, float spread)
{
    // A zero velocity gives angle 0 rather than an undefined angle.
    const float motion = v.squaredNorm() > 0.0f ? angleDegrees(v) : 0.0f;
    for (int i = 0; i < 6; ++i) {
        const float a = motion + rng().nextSigned() * spread;
        // Each part moves at half the speed of v plus up to 6, and starts one step of that motion
        // away from at.
        const float k = v.norm() * 0.5f + 6.0f * rng().nextUnit();
        const eng::Vector2f w = fromDegrees(a) * k;
        if (std::shared_ptr<FxParticle> part = createParticle(at + w, "planepart"))
            part->velocity = w;
    }
}

Jet::Jet() : Enemy(ObjectType::Jet) {}

void Jet::onCreate()
{
    Enemy::onCreate();
    const JetData& data = jetRecord();
    depth = 0.503f;
    setSprite(data.wingssprite, kWingsPart);
    setSprite(data.bodysprite, kBodyPart);
    setSprite("fx_jetboost", kBoost);
    velocity = rng().nextDirection2() * data.initvelocity;
    // The record interval is truncated to whole steps, with no random share.
    setAlarm(AlarmFire, static_cast<int>(data.fireinterval));
    health = data.health;
    turnDistance = data.turndistance + rng().nextUnit() * data.turndistancerand;

    const float left = viewLeft();
    const float width = viewWidth();
    float x;
    if (rng().nextSigned() > 0.0f)
        x = left - 10.0f - rng().nextUnit() * 1000.0f;
    else
        x = left + width + 10.0f + rng().nextUnit() * 1000.0f;
    const float y = rng().nextUnit() * -1000.0f - 200.0f;
    setPosition(x, y);
}

void Jet::onAlarm(int index)
{
    if (index != AlarmFire)
        return;
    const JetData& data = jetRecord();
    setAlarm(AlarmFire, static_cast<int>(data.fireinterval));
    if (currentRoom) {
        std::shared_ptr<EBullet> shot = currentRoom->create<EBullet>(0.0f, 0.0f);
        const eng::Vector2f w = normalised(velocity) * data.bulletspeed;
        shot->velocity = w;
        const eng::Vector2f at = getPosition() + w;
        shot->setPosition(at.x(), at.y());
    }
}

void Jet::step()
{
    const JetData& data = jetRecord();
    const eng::Vector2f heading = normalised(velocity);
    // The facing is kept when the velocity is zero.
    if (heading.squaredNorm() > 0.0f)
        setDirection(heading.x(), heading.y());
    // The speed is forced back to the record's speed every step, before the corrections below
    // change it again.
    velocity = heading * data.speed;

    std::shared_ptr<Object> chased = target.lock();
    if (chased) {
        // The trail is made only while a target exists, stretched along the heading by half the
        // speed.
        if (std::shared_ptr<FxParticle> trail = createParticle(getPosition(), "jet_trail")) {
            trail->setScale(getSpeed() * 0.5f, 1.0f);
            trail->setDirection(getDirection().x(), getDirection().y());
        }
    }

    // Above maxvspeed either way, vertical speed is pulled back by vspeedthrottler per step
    // instead of being cut.
    if (velocity.y() > data.maxvspeed)
        velocity.y() -= data.vspeedthrottler;
    if (velocity.y() < -data.maxvspeed)
        velocity.y() += data.vspeedthrottler;

    const float h = -getPosition().y();
    // Same height tests as the fighter, but unscaled and with no wobble.
    if (data.reactionseaheightA > h)
        velocity.y() -= data.reactionchangeA;
    if (data.reactionseaheightB > h)
        velocity.y() -= data.reactionchangeB;
    if (data.reactionspaceheightoffsetA - 1300.0f > h)
        velocity.y() += data.reactionchangeA;
    if (data.reactionspaceheightoffsetB - 1300.0f > h)
        velocity.y() += data.reactionchangeB;

    bool close = false;
    if (chased) {
        const eng::Vector2f e = chased->getPosition() - getPosition();
        close = e.squaredNorm() < kCloseSquared;
        velocity += normalised(e) * data.constantplayerchaseforce;
        // Past turnDistance, a jet higher than 200 units drops by up to 100. It then draws a new
        // distance and turns straight at the target, keeping its current speed.
        if (e.norm() > turnDistance) {
            if (h > 200.0f)
                setPosition(getPosition().x(), getPosition().y() + rng().nextUnit() * 100.0f);
            turnDistance = data.turndistance + rng().nextUnit() * data.turndistancerand;
            velocity = normalised(e) * velocity.norm();
        }
    }

    // The rest of step still runs in this call after destroy().
    if (health <= 0.0f)
        destroy();

    const eng::Vector2f p = getPosition();
    contact.meet(p, chased && close, data.environmentaldmg, data.environmentalYforce, health, velocity);
    if (!projectorDown)
        contact.trail(p, velocity, DripMaking::JitterThenMake, ParticleStart::MovedByEntry);

    setSpriteScale(kWingsPart, 1.0f, std::fabs(getDirection().y()));
    drawSprite(0, kBodyPart);
    drawSprite(0, kWingsPart);
    // The afterburner frame cycles with boostFrame and is skipped when the sprite has no frames.
    const int frames = getSpriteFrameCount(kBoost);
    if (frames > 0)
        drawSprite(boostFrame % frames, kBoost);
    ++boostFrame;
}

void Jet::onDestroy()
{
    Enemy::onDestroy();
    const eng::Vector2f p = getPosition();
    playSoundAt(Sound::JetDie, p);
    const float u = rng().nextUnit();
    // The explosion starts 6 to 12 units ahead plus a random 2-unit offset, and moves with that
    // offset.
    const eng::Vector2f o = normalised(velocity) * (6.0f + 6.0f * u) + rng().nextDirection2() * 2.0f;
    if (std::shared_ptr<FxExplosion> blast = createExplosion(p + o, "explode_big"))
        blast->velocity = o;
    scatterPlaneParts(p, velocity, 30.0f);
    if (currentRoom) {
        std::shared_ptr<JetCrash> wreck = currentRoom->create<JetCrash>(0.0f, 0.0f);
        // The wreck keeps the jet's heading, with velocity equal to the unit heading plus 0.8 of
        // the velocity. For example, a velocity of (10, 0) gives (1, 0) + (8, 0) = (9, 0).
        const eng::Vector2f c = normalised(velocity) + velocity * 0.8f;
        wreck->velocity = c;
        const eng::Vector2f at = p + c;
        wreck->setPosition(at.x(), at.y());
        wreck->setDirection(getDirection().x(), getDirection().y());
    }
}

} // namespace vo
