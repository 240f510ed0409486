/*
 * Runs the flight that both ace kinds share. onCreate seeds the attack, rethink and boost alarms,
 * places the ace beyond one side of the view and aims its first velocity at the target. step then
 * caps speed, smokes by damage and lifts the ace out of the sea band. It either boosts toward the
 * target or glides with the nose pulled upward, lets the sea and ceiling contact act, and applies
 * gravity and friction. The rethink alarm redraws the speed cap, thrust and spin and returns a
 * stray ace to view; the boost alarm toggles between boosting and gliding.
 */
#include "game/enemies/BaseAce.h"

#include <cmath>

#include "engine/Random.h"
#include "game/enemies/SpriteParts.h"
#include "game/enemies/TurnTowards.h"
#include "game/enemies/ViewWrap.h"
#include "game/framework/EnemyData.h"
#include "game/framework/GameContent.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/framework/Sound.h"
#include "game/world/CameraBehaviour.h"
#include "game/world/Effects.h"
#include "game/world/FxBoost.h"
#include "game/world/FxExplosion.h"
#include "game/world/FxParticle.h"

namespace vo {

namespace {

constexpr float kAceDepth = 0.503f;
// Below this height the engine may restart and the nose is pulled up.
constexpr float kSeaBand = -300.0f;
// Above this height the engine may cut out.
constexpr float kHighBand = -1200.0f;
constexpr float kMaxSteps = 1000000.0f;

const eng::Hash kBoostStart("boost_start");
const eng::Hash kBoostLoop("boost_loop");

} // namespace

// Written as a negated >= so that NaN takes the first branch. For example 0.5 gives 1, 42.9 gives
// 42 and 5e6 gives 1000000.
int aceAlarmSteps(float count)
{
    if (!(count >= 1.0f))
        return 1;
    return static_cast<int>(std::fmin(count, kMaxSteps));
}

BaseAce::BaseAce(int type) : Enemy(type)
{
    // Replaces the field's default of 1 with 0, so every turnTowards call here turns by 0 until
    // the kind sets a factor.
    turnFactor = 0.0f;
}

const AceData& BaseAce::record() const
{
    // A shared empty record, returned when no game content exists, so callers always get a
    // reference.
    static const AceData none;
    if (!gameContent)
        return none;
    // Only LaserAce reads laserAceData; every other type reads aceData.
    return type == ObjectType::LaserAce ? gameContent->laserAceData : gameContent->aceData;
}

eng::Vector2f BaseAce::nose() const
{
    const eng::Vector2f h = normalised(getDirection());
    // A heading whose normalised form has no length falls back to +x.
    return h.squaredNorm() > 0.0f ? h : eng::Vector2f(1.0f, 0.0f);
}

void BaseAce::setHeading(const eng::Vector2f& h)
{
    // A heading that vanished or is not a number keeps the old one.
    if (!std::isfinite(h.x()) || !std::isfinite(h.y()) || h.squaredNorm() <= 0.0f)
        return;
    setDirection(h.x(), h.y());
}

void BaseAce::halveAlarm(int index, bool keepRunning)
{
    int left = 0;
    // An alarm that getAlarm reports as not running is left as it is.
    if (!getAlarm(index, left))
        return;
    // Integer halving: 7 steps left becomes 3, and 1 becomes 0 unless keepRunning lifts it back to
    // 1.
    left /= 2;
    // The alarm being handled must stay above 0, or it would never fire again.
    if (keepRunning && left < 1)
        left = 1;
    setAlarm(index, left);
}

void BaseAce::onCreate()
{
    Enemy::onCreate();
    const AceData& data = record();
    eng::Random& r = rng();
    playSoundAt(Sound::AceSpawn, getPosition());

    // With nextUnit() scaled by 150, the first attack comes 30 steps plus up to 150 after
    // spawning. The boost switch comes after 60 times one-plus-a-draw steps.
    setAlarm(AlarmAttack, aceAlarmSteps(30.0f + r.nextUnit() * 150.0f));
    setAlarm(AlarmRethink, aceAlarmSteps(1.0f + r.nextUnit() * data.airethinktimer));
    setAlarm(AlarmBoost, aceAlarmSteps((r.nextUnit() + 1.0f) * 60.0f));

    depth = kAceDepth;
    // The body goes last: its frame gives the bounds the player's shots test.
    setSprite(data.wingssprite, kWingsPart);
    setSprite("fx_aceboost_start", kBoostStart);
    setSprite("fx_aceboost_loop", kBoostLoop);
    setSprite(data.bodysprite, kBodyPart);

    velocity = r.nextDirection2() * data.initvelocity;
    health = data.health;
    spinRate = r.nextSigned() * data.turnvariance;
    maxSpeed = data.maxspeed;
    // Boosting starts at a fixed thrust of 0.2, which the first rethink redraws.
    thrust = 0.2f;
    gliding = 0.0f;

    const float left = viewLeft();
    float x;
    // A random edge is chosen, and the ace is placed 10 to 1010 units beyond it. y grows downward,
    // so a y of -200 to -1200 puts the ace above the sea line.
    if (r.nextSigned() > 0.0f)
        x = left - 10.0f - r.nextUnit() * 1000.0f;
    else
        x = left + viewWidth() + 10.0f + r.nextUnit() * 1000.0f;
    const float y = -200.0f - r.nextUnit() * 1000.0f;
    setPosition(x, y);

    // Runs after setPosition so the aim is taken from the spawn point. Without a target, the
    // random first velocity stays.
    if (std::shared_ptr<Object> aim = target.lock())
        velocity = normalised(aim->getPosition() - getPosition()) * data.initvelocity;
}

void BaseAce::step()
{
    const AceData& data = record();
    eng::Random& r = rng();
    const eng::Vector2f p = getPosition();

    // The cap from the last rethink is applied before this step's thrust and gravity are added.
    if (getSpeed() > maxSpeed)
        setSpeed(maxSpeed);

    // While gliding and falling faster than 5, a nextSigned() coin halves the wait to the next
    // boost switch.
    if (velocity.y() > 5.0f && gliding == 1.0f && r.nextSigned() > 0.0f)
        halveAlarm(AlarmBoost, false);

    // Smoke grows likelier as health falls, because a draw scaled by full health beats the current
    // health more often. Below half health, about a third of these smokes also burst into a tiny
    // explosion.
    if (!projectorDown && r.nextUnit() * data.health > health) {
        const eng::Vector2f d = r.nextDirection2();
        createParticle(p + d * 3.0f, "smoke_long", ParticleStart::AtPoint, d * 3.0f);
        if (health < data.health * 0.5f && r.nextUnit() < 0.333f)
            createExplosion(p + r.nextDirection2() * 3.0f, "explode_tiny");
    }

    // Inside the sea band a 1-in-30 draw restarts the engine. A boosting ace is pushed up by 0.8
    // per step, and a downward nose is turned toward straight up at seven times the turn factor.
    if (p.y() > kSeaBand) {
        if (r.nextUnit() * 30.0f < 1.0f)
            gliding = 0.0f;
        if (gliding == 0.0f)
            velocity.y() -= 0.8f;
        if (getDirection().y() > 0.0f)
            setHeading(turnTowards(getDirection(), eng::Vector2f(0.0f, -1.0f), turnFactor * 7.0f));
    }
    if (p.y() < kHighBand && r.nextUnit() * 20.0f < 1.0f)
        gliding = 1.0f;

    // Only boost writes near, so a gliding ace always meets the sea and ceiling as not near.
    bool near = false;
    const std::shared_ptr<Object> aim = target.lock();
    if (gliding == 0.0f && aim)
        boost(data, *aim, near);
    else
        glide(aim);

    // The step goes on after destroy(), so contact, physics and drawing still run this step.
    if (health <= 0.0f)
        destroy();

    // p is the position from the start of the step, before this step's changes to velocity.
    contact.meet(p, aim && near, data.environmentaldmg, data.environmentalYforce, health, velocity);
    if (!projectorDown)
        contact.trail(p, velocity, DripMaking::JitterThenPlace, ParticleStart::AtPoint);

    velocity.y() += data.gravity;
    // Friction may take the speed below 0: the velocity then points the other way.
    setSpeed(getSpeed() - data.friction);

    // The wings' vertical scale is |heading y|: 0 when the ace flies level, 1 when it points
    // straight up or down.
    setSpriteScale(kWingsPart, 1.0f, std::fabs(getDirection().y()));
    drawSprite(0, kBodyPart);
    drawSprite(0, kWingsPart);
}

void BaseAce::boost(const AceData& data, Object& aim, bool& near)
{
    const eng::Vector2f p = getPosition();
    const eng::Vector2f toTarget = aim.getPosition() - p;
    // 122500 is 350 squared, so near means within 350 units.
    near = toTarget.squaredNorm() < kNearDistanceSquared;

    // The puff appears 16 units behind the nose and drifts backward by that same offset each step.
    const eng::Vector2f o = getDirection() * -16.0f;
    if (currentRoom) {
        std::shared_ptr<FxBoost> puff = currentRoom->create<FxBoost>(p + o);
        puff->velocity = o;
    }

    // boostFrame grows 0.4 per step. The start animation plays once, and then the loop cycles,
    // indexed by the same counter modulo its frame count.
    if (static_cast<float>(getSpriteFrameCount(kBoostStart)) > boostFrame) {
        drawSprite(static_cast<int>(boostFrame), kBoostStart);
    } else {
        const int loop = getSpriteFrameCount(kBoostLoop);
        if (loop > 0)
            drawSprite(static_cast<int>(boostFrame) % loop, kBoostLoop);
    }
    boostFrame += 0.4f;

    velocity += normalised(getDirection()) * (thrust * 1.2f);

    const eng::Vector2f carried = aim.getVelocity();
    // A target at rest adds no pull. A moving one drags the ace along its motion and pushes it
    // along the direction to the target, turned by spinRate degrees.
    if (std::fabs(carried.x()) > kRestingSpeed || std::fabs(carried.y()) > kRestingSpeed) {
        velocity += normalised(carried) * (thrust * 0.2f);
        const float c = angleDegrees(normalised(toTarget)) + spinRate;
        velocity += fromDegrees(c) * thrust;
    }

    // The spin turns the heading before the turn toward the target, so a large spinRate can outrun
    // turnFactor * 8.
    setHeading(fromDegrees(angleDegrees(getDirection()) + spinRate));

    const eng::Vector2f t = normalised(toTarget);
    velocity += t * (thrust * 0.6f);
    setHeading(turnTowards(getDirection(), t, turnFactor * 8.0f));
}

void BaseAce::glide(const std::shared_ptr<Object>& aim)
{
    // Subtracting 0.075 from y tips the nose upward each gliding step, since negative y is up.
    setHeading(normalised(getDirection() - eng::Vector2f(0.0f, 0.075f)));
    if (getDirection().y() > 0.0f)
        setHeading(turnTowards(getDirection(), eng::Vector2f(0.0f, -1.0f), turnFactor));
    if (aim) {
        const eng::Vector2f toTarget = aim->getPosition() - getPosition();
        if (toTarget.norm() < 30.0f)
            setHeading(turnTowards(getDirection(), normalised(toTarget), turnFactor * 8.0f));
    }
}

void BaseAce::onAlarm(int index)
{
    const AceData& data = record();
    if (index == AlarmRethink)
        rethink(data);
    else if (index == AlarmBoost)
        switchBoost(data);
}

void BaseAce::rethink(const AceData& data)
{
    eng::Random& r = rng();
    // Rethink reschedules itself first. If the target is farther than boostdstplayer, the ace
    // gains boostdstspeed in both speed and cap, and that fresh wait is halved, to no less than 1
    // step.
    setAlarm(AlarmRethink, aceAlarmSteps(data.airethinktimer + r.nextUnit() * data.airethinktimerrand));
    maxSpeed = kRethinkSpeed + r.nextUnit() * data.maxspeedvariance;

    if (std::shared_ptr<Object> aim = target.lock())
        if ((aim->getPosition() - getPosition()).norm() > data.boostdstplayer) {
            setSpeed(getSpeed() + data.boostdstspeed);
            maxSpeed += data.boostdstspeed + r.nextSigned();
            halveAlarm(AlarmRethink, true);
        }

    thrust = data.reaction + r.nextUnit() * data.reactionvariance;

    // A running spin always stops here. With no spin, a draw below 1 in turnvariance starts one
    // and halves the wait to the next attack.
    if (spinRate != 0.0f) {
        spinRate = 0.0f;
    } else if (r.nextUnit() * data.turnvariance < 1.0f) {
        halveAlarm(AlarmAttack, false);
        spinRate = r.nextSigned() * data.turnspeedvariance;
    }

    const float left = viewLeft();
    const float width = viewWidth();
    const auto nudge = [&] {
        if (std::shared_ptr<Object> aim = target.lock()) {
            const eng::Vector2f toward = normalised(aim->getPosition() - getPosition());
            const eng::Vector2f moved = getPosition() + toward * data.boostdstspeed;
            setPosition(moved.x(), moved.y());
        }
    };
    // More than 900 units off either edge, the ace jumps to 800 units beyond the other edge at the
    // same height and is then moved boostdstspeed toward the target. The jump lands inside the
    // second test's limit, so only one jump happens per rethink.
    if (getPosition().x() < left - 900.0f) {
        setPosition(left + width + 800.0f, getPosition().y());
        nudge();
    }
    if (getPosition().x() > left + width + 900.0f) {
        setPosition(left - 800.0f, getPosition().y());
        nudge();
    }
}

void BaseAce::switchBoost(const AceData& data)
{
    eng::Random& r = rng();
    // From boosting, the ace glides for 30 to 80 steps. If it is lower than its target (greater y)
    // and a coin flip wins, it keeps boosting and that wait is halved; the boost-end particle
    // appears either way.
    if (gliding == 0.0f) {
        gliding = 1.0f;
        setAlarm(AlarmBoost, aceAlarmSteps(30.0f + r.nextUnit() * 50.0f));
        const std::shared_ptr<Object> aim = target.lock();
        if (aim && getPosition().y() > aim->getPosition().y() && coinFlip()) {
            gliding = 0.0f;
            halveAlarm(AlarmBoost, true);
        }
        createParticle(getPosition(), "ace_boostend", ParticleStart::AtPoint);
    } else {
        // From gliding, the ace boosts for 30 to 190 steps with a kick of twice its thrust, and
        // the flame restarts at frame 0.
        setAlarm(AlarmBoost, aceAlarmSteps(30.0f + r.nextUnit() * 160.0f));
        velocity += normalised(getDirection()) * (thrust * 2.0f);
        gliding = 0.0f;
        boostFrame = 0.0f;
    }
}

void BaseAce::onDestroy()
{
    Enemy::onDestroy();
    eng::Random& r = rng();
    const eng::Vector2f p = getPosition();

    const eng::Vector2f d = r.nextDirection2();
    const float u = r.nextUnit();
    // The main blast is thrown 6 to 12 units along the flight, plus a 2-unit jitter, and keeps
    // that offset as its velocity.
    const eng::Vector2f o = normalised(velocity) * (6.0f + 6.0f * u) + d * 2.0f;
    if (std::shared_ptr<FxExplosion> blast = createExplosion(p + o, "explode_big"))
        blast->velocity = o;

    for (int i = 0; i < 2; ++i) {
        const eng::Vector2f q = p + r.nextDirection2() * 10.0f;
        if (std::shared_ptr<FxExplosion> blast = createExplosion(q, "explode_big")) {
            // Two more blasts start within 10 units and move inward toward the death point at 2 to
            // 6 per step. Each is already advanced by one step.
            blast->velocity = normalised(p - q) * (2.0f + 4.0f * r.nextUnit());
            const eng::Vector2f moved = blast->getPosition() + blast->velocity;
            blast->setPosition(moved.x(), moved.y());
        }
    }

    const float speed = getSpeed();
    const float motion = getMotionAngle();
    for (int i = 0; i < 6; ++i) {
        const float angle = motion + r.nextSigned() * 10.0f;
        // Six parts fly within 10 degrees of the motion angle at half the ace's speed plus up to
        // 6.
        const eng::Vector2f w = fromDegrees(angle) * (speed * 0.5f + r.nextUnit() * 6.0f);
        createParticle(p + w, "planepart", ParticleStart::AtPoint, w);
    }

    if (currentRoom) {
        std::shared_ptr<DramaCamera> drama = currentRoom->create<DramaCamera>(p);
        drama->velocity = velocity * 0.5f;
    }
}

} // namespace vo
