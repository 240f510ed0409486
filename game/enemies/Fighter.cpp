/*
 * Runs the propeller fighter. onCreate places it 10 to 410 units beyond a random side of the view,
 * aims it at its target, and arms three alarms. The alarms do the periodic work: the fire alarm
 * shoots enemy bullets along the heading, the think alarm re-rolls speed limits, reaction and
 * swerve and brings stragglers back, and the wobble alarm re-draws the height offset. step turns
 * all of this into motion each frame by clamping speed, adding the height, chase and constant
 * forces, then contact, gravity and friction, and drawing. Every method reads its tuning through
 * fighterRecord() at call time, and every alarm count drawn from the record passes through
 * recordSteps.
 */
#include "game/enemies/Fighter.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/Convert.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/scene/Group.h"
#include "engine/scene/Transform.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/SpriteParts.h"
#include "game/enemies/ViewWrap.h"
#include "game/framework/EnemyData.h"
#include "game/framework/GameContent.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/framework/Sound.h"
#include "game/world/Effects.h"
#include "game/world/FxExplosion.h"
#include "game/world/FxParticle.h"

namespace vo {

namespace {

constexpr float kFighterDepth = 0.503f;
// Upper bound for recordSteps, so a huge record value cannot overflow the int conversion.
constexpr float kMaxSteps = 1000000.0f;


} // namespace

const FighterData& fighterRecord()
{
    // Default-constructed and shared by every call made while gameContent is null.
    static const FighterData empty;
    return gameContent ? gameContent->fighterData : empty;
}

int recordSteps(float value, const char* key)
{
    // Values of 1 or more are truncated, so 37.8 gives 37 steps. A NaN fails this comparison and
    // falls through to 1 with the warning.
    if (value >= 1.0f)
        return static_cast<int>(std::fmin(value, kMaxSteps));
    // insert() reports true only the first time a key is seen, so each key is logged at most once
    // per run however many fighters hit it.
    static std::set<std::string> reported;
    if (reported.insert(key).second)
        eng::logMessage(eng::LogLevel::Warning, std::string("Fighter record: ") + key + " gives " +
                                                    eng::toString(value) + " steps; 1 step is used");
    return 1;
}

Fighter::Fighter() : Enemy(ObjectType::Fighter) {}

void Fighter::onCreate()
{
    Enemy::onCreate();
    const FighterData& record = fighterRecord();
    eng::Random& r = rng();
    depth = kFighterDepth;
    setSprite(record.wingssprite, kWingsPart);
    setSprite(record.bodysprite, kBodyPart);

    velocity = r.nextDirection2() * record.initvelocity;

    // The first shot comes fireInterval plus a random share of fireintervalrand steps away. For
    // example, 60 + 0.5 × 30 gives 75 steps.
    setAlarm(AlarmFire, recordSteps(static_cast<float>(record.fireInterval) +
                                        r.nextUnit() * static_cast<float>(record.fireintervalrand),
                                    "fireInterval"));
    // The first think comes sooner than later ones: a random share of airethinktimer plus 1. With
    // a timer of 40 and a draw of 0.25, that is 11 steps.
    setAlarm(AlarmThink, recordSteps(r.nextUnit() * record.airethinktimer + 1.0f, "airethinktimer"));

    turnOffset = 0.0f;
    health = record.health;
    minSpeed = record.minspeed;
    maxSpeed = record.maxspeed;
    reaction = record.reaction + r.nextUnit() * record.reactionvariance;

    const float left = viewLeft();
    float x;
    if (r.nextSigned() > 0.0f)
        x = left - 10.0f - r.nextUnit() * 400.0f;
    else
        x = left + viewWidth() + 10.0f + r.nextUnit() * 400.0f;
    // Height is -y, so this spawns the fighter between 200 and 1200 units up.
    const float y = r.nextUnit() * -1000.0f - 200.0f;
    setPosition(x, y);

    // With no target the random direction from above is kept.
    if (std::shared_ptr<Object> aim = target.lock())
        velocity = normalised(aim->getPosition() - getPosition()) * record.initvelocity;

    // The first wobble is drawn after 10 steps and then every 60 (see onAlarm).
    setAlarm(AlarmWobble, 10);
}

void Fighter::onAlarm(int index)
{
    const FighterData& record = fighterRecord();
    switch (index) {
    case AlarmFire: fire(record); break;
    case AlarmThink: think(record); break;
    case AlarmWobble:
        // Shifts the sea thresholds in step by up to 30 units either way.
        heightWobble = rng().nextSigned() * 30.0f;
        setAlarm(AlarmWobble, 60);
        break;
    default: break;
    }
}

void Fighter::fire(const FighterData& record)
{
    eng::Random& r = rng();
    // Re-armed before the early return, so firing keeps cycling while there is no target or room.
    setAlarm(AlarmFire, recordSteps(static_cast<float>(record.fireInterval) +
                                        r.nextUnit() * static_cast<float>(record.fireintervalrand),
                                    "fireInterval"));
    const std::shared_ptr<Object> aim = target.lock();
    if (!aim || !currentRoom)
        return;
    const eng::Vector2f p = getPosition();
    const float heading = std::atan2(velocity.y(), velocity.x());
    const auto shoot = [&] {
        std::shared_ptr<EBullet> bullet = currentRoom->create<EBullet>(0.0f, 0.0f);
        // Each bullet gets its own spread of up to 0.05 radians around the heading.
        const float a = heading + r.nextSigned() * 0.05f;
        const eng::Vector2f w = eng::Vector2f(std::cos(a), std::sin(a)) * record.bulletspeed;
        bullet->velocity = w;
        // The bullet starts one step of its own velocity ahead of the fighter.
        const eng::Vector2f at = p + w;
        bullet->setPosition(at.x(), at.y());
    };
    // The normal shot is skipped inside minfiredist, but the two SFMT shots are not, so SFMT fires
    // 2 or 3 bullets.
    if ((aim->getPosition() - p).norm() > record.minfiredist)
        shoot();
    if (sfmtMode()) {
        shoot();
        shoot();
    }
}

void Fighter::think(const FighterData& record)
{
    eng::Random& r = rng();
    int period = recordSteps(r.nextUnit() * record.airethinktimerrand + record.airethinktimer, "airethinktimer");
    minSpeed = r.nextUnit() * record.minspeedvariance + record.minspeed;
    maxSpeed = r.nextUnit() * record.maxspeedvariance + record.maxspeed;

    // Far from the target, the fighter speeds up, thinks twice as often, and gets maxSpeed raised
    // by boostdstspeed plus a random fraction of 1.
    if (std::shared_ptr<Object> aim = target.lock())
        if ((aim->getPosition() - getPosition()).norm() > record.boostdstplayer) {
            setSpeed(getSpeed() + record.boostdstspeed);
            // Never 0: an alarm re-armed to 0 here would not fire again.
            period = std::max(1, period / 2);
            maxSpeed = maxSpeed + r.nextUnit() + record.boostdstspeed;
        }

    reaction = r.nextUnit() * record.reactionvariance + record.reaction;

    // A swerve lasts a single think period: an active one is cleared, otherwise one starts when
    // the draw falls under 1/turnvariance, for example 1 in 4 for a variance of 4.
    if (turnOffset != 0.0f) {
        turnOffset = 0.0f;
    } else if (r.nextUnit() * record.turnvariance < 1.0f) {
        int left = 0;
        if (getAlarm(AlarmFire, left))
            setAlarm(AlarmFire, left >= 0 ? left / 2 : -((1 - left) / 2));
        turnOffset = r.nextSigned() * record.turnvariance;
    }

    const float left = viewLeft();
    const float width = viewWidth();
    const auto jumpToward = [&] {
        if (std::shared_ptr<Object> aim = target.lock()) {
            const eng::Vector2f moved = getPosition() + normalised(aim->getPosition() - getPosition()) * record.boostdstspeed;
            setPosition(moved.x(), moved.y());
        }
    };
    // More than 600 units behind either edge, the fighter wraps to 400 units beyond the other
    // edge. The wrapped position never meets the second test, so it cannot wrap twice in one
    // think.
    if (left - 600.0f > getPosition().x()) {
        setPosition(left + width + 400.0f, getPosition().y());
        jumpToward();
    }
    if (getPosition().x() > left + width + 600.0f) {
        setPosition(left - 400.0f, getPosition().y());
        jumpToward();
    }

    // Armed last, so it uses the period after any halving above.
    setAlarm(AlarmThink, period);
}

void Fighter::step()
{
    const FighterData& record = fighterRecord();
    const eng::Vector2f p = getPosition();

    // If minSpeed exceeds maxSpeed, maxSpeed wins because it is applied second.
    if (getSpeed() < minSpeed)
        setSpeed(minSpeed);
    if (getSpeed() > maxSpeed)
        setSpeed(maxSpeed);

    const eng::Vector2f facing = normalised(velocity);
    setDirection(facing.x(), facing.y());

    // The two sea tests lower y, which lifts the fighter. The two offset tests raise y. Each adds
    // reaction times its change, and A and B stack when both hold.
    const float height = -p.y();
    if (heightWobble + record.reactionseaheightA > height)
        velocity.y() -= reaction * record.reactionchangeA;
    if (heightWobble + record.reactionseaHeightB > height)
        velocity.y() -= reaction * record.reactionchangeB;
    if (record.reactionspaceheightoffsetA - 1300.0f > height)
        velocity.y() += reaction * record.reactionchangeA;
    if (record.reactionspaceheightoffsetB - 1300.0f > height)
        velocity.y() += reaction * record.reactionchangeB;

    // A steady push along the current heading, scaled by the same reaction.
    velocity += normalised(velocity) * (record.constantforce * reaction);

    const std::shared_ptr<Object> aim = target.lock();
    bool close = false;
    if (aim) {
        const eng::Vector2f toTarget = aim->getPosition() - p;
        close = toTarget.squaredNorm() < kCloseDistanceSquared;
        // A target at rest has no motion to follow.
        const eng::Vector2f carried = aim->getVelocity();
        const float carriedLength = carried.norm();
        if (carriedLength >= kRestingSpeed)
            velocity += carried / carriedLength * (record.reactionvariance * reaction);
        const eng::Vector2f bearing = normalised(toTarget);
        // turnOffset is in degrees, so it is converted before it bends the pull toward the target.
        const float a = std::atan2(bearing.y(), bearing.x()) + turnOffset * kRadiansPerDegree;
        velocity += eng::Vector2f(std::cos(a), std::sin(a)) * reaction;
    } else {
        // With no target, the fighter is drawn toward the camera group's position instead.
        const eng::Vector3f camera = eng::getPosition(std::weak_ptr<eng::Component>(cameraGroup));
        velocity += normalised(eng::Vector2f(camera.x(), camera.y()) - p) * reaction;
    }

    // The rest of step still runs in this call after destroy().
    if (health <= 0.0f)
        destroy();

    contact.meet(p, aim && close, record.environmentaldmg, record.environmentalYforce, health, velocity);

    // Gravity and friction come after all steering, so they act on the steered velocity.
    velocity.y() += record.gravity;
    setSpeed(getSpeed() - record.friction);

    if (!projectorDown)
        contact.trail(p, velocity, DripMaking::SetUpThenJitter, ParticleStart::AtPoint);

    // The wings' height follows the vertical part of the heading: 0 in level flight, 1 straight up
    // or down.
    setSpriteScale(kWingsPart, 1.0f, std::fabs(getDirection().y()));
    drawSprite(0, kBodyPart);
    drawSprite(0, kWingsPart);
}

void Fighter::onDestroy()
{
    Enemy::onDestroy();
    const eng::Vector2f p = getPosition();
    playSoundAt(Sound::PlaneDie, p);
    // The sound plays even without a room; only the explosion needs one.
    if (!currentRoom)
        return;
    std::shared_ptr<FxExplosion> blast = currentRoom->create<FxExplosion>(0.0f, 0.0f);
    blast->setup("explode_medium");
    const eng::Vector2f d = rng().nextDirection2();
    // The explosion sits one step ahead plus a random 2-unit offset, and keeps drifting with the
    // fighter's velocity plus that offset.
    const eng::Vector2f at = p + velocity + 2.0f * d;
    blast->setPosition(at.x(), at.y());
    blast->velocity = velocity + 2.0f * d;
}

} // namespace vo
