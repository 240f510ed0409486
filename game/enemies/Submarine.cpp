/*
 * Drives the submarine and supplies two helpers it shares with its boss: the sea-line splash and
 * the clamp for alarm intervals. The submarine's timeline is a chain of alarms. Surfacing stops it
 * and starts the salvo, each missile rearms the missile alarm, and when the salvo is spent the
 * dive starts the escape alarm. onDestroy tells a sinking from an escape by the remaining health.
 * Every value comes from the content's SubmarineData, or a static default when there is no
 * content.
 */
#include "game/enemies/Submarine.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "game/enemies/Missile.h"
#include "game/enemies/SubmarineSink.h"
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

constexpr float kSubmarineDepth = 0.503f;
// Both the submarine and its boss start this far under the sea line.
constexpr float kStartDepth = 40.0f;
// Both velocity components at or below this count as resting, so no splash is made.
constexpr float kRestingSpeed = 1e-5f;

const eng::Hash kSubmarineHull("submarine");

const SubmarineData& submarineRecord()
{
    // A static default, so the reference returned outlives any call even without game content.
    static const SubmarineData none;
    return gameContent ? gameContent->submarineData : none;
}

} // namespace

int subAlarmSteps(int count)
{
    return std::clamp(count, 1, 1000000);
}

void subSplash(const eng::Vector2f& at, const eng::Vector2f& velocity, bool heightFirst)
{
    if (projectorDown)
        return;
    if (std::fabs(velocity.x()) <= kRestingSpeed && std::fabs(velocity.y()) <= kRestingSpeed)
        return;
    eng::Random& r = rng();
    float sx, sy;
    // The order of the two draws decides which random value goes to which coordinate, so the two
    // callers get different splashes from the same generator state.
    if (heightFirst) {
        sy = r.nextUnit() * 2.0f;
        sx = at.x() + r.nextSigned() * 90.0f;
    } else {
        sx = at.x() + r.nextSigned() * 90.0f;
        sy = r.nextUnit() * 2.0f;
    }
    createParticle(eng::Vector2f(sx, sy), "splashSub", ParticleStart::AtPoint, eng::Vector2f(velocity.x() * -0.5f, 0.0f));
    for (int i = 0; i < 2; ++i) {
        const float x0 = sx + r.nextSigned() * 20.0f;
        // Each drop leans away from the splash by an eighth of its offset (16 units right gives x
        // speed 2). It starts one step along that velocity from the sea line.
        const eng::Vector2f w((x0 - sx) * 0.125f, -3.0f - r.nextUnit());
        createParticle(eng::Vector2f(x0, 0.0f) + w, "drip", ParticleStart::AtPoint, w);
    }
}

Submarine::Submarine() : Enemy(ObjectType::Submarine) {}

void Submarine::onCreate()
{
    Enemy::onCreate();
    const SubmarineData& data = submarineRecord();
    eng::Random& r = rng();
    setSprite(data.sprite, kSubmarineHull);
    depth = kSubmarineDepth;
    health = data.health;
    velocity = eng::Vector2f(0.0f, data.initvelocity);
    // A coin flip mirrors the hull horizontally.
    if (r.nextSigned() > 0.0f)
        setScale(-1.0f, 1.0f);
    missilesLeft = data.bulletspersalvo;
    // The x is drawn across the view plus 300 on each side. Example: left 1000 and width 600 give
    // 700 up to 1900.
    setPosition(viewLeft() - 300.0f + r.nextUnit() * (viewWidth() + 600.0f), kStartDepth);
    setAlarm(AlarmSurfaced, subAlarmSteps(data.surfacetimer));
}

void Submarine::step()
{
    if (health <= 0.0f)
        destroy();

    // Once more than 1200 past one edge of the view, the sub reappears 1000 to 1150 past the other
    // edge.
    setPosition(wrapNearView(getPosition().x(), viewLeft(), viewWidth(), 1200.0f, 1000.0f), getPosition().y());

    subSplash(getPosition(), velocity, false);
    drawSprite(0, kSubmarineHull);
}

void Submarine::onAlarm(int index)
{
    const SubmarineData& data = submarineRecord();
    switch (index) {
    case AlarmSurfaced:
        velocity = eng::Vector2f(0.0f, 0.0f);
        setAlarm(AlarmMissile, subAlarmSteps(data.firesalvotimer));
        break;
    case AlarmMissile:
        if (missilesLeft > 0) {
            // Spent on time even without a target, so that the dive is never late.
            --missilesLeft;
            // The next missile alarm is set before the launch, so a missing room or target never
            // breaks the chain.
            setAlarm(AlarmMissile, subAlarmSteps(data.projectilefireinterval));
            if (!target.expired() && currentRoom) {
                const eng::Vector2f deck = getPosition() + eng::Vector2f(0.0f, -16.0f);
                std::shared_ptr<Missile> missile = currentRoom->create<Missile>(deck);
                missile->setTarget(target);
            }
        } else {
            // The dive reverses the initial velocity, so the sub leaves the way it came. The
            // surfacing time is reused for its length.
            velocity.y() = -data.initvelocity;
            setAlarm(AlarmEscape, subAlarmSteps(data.surfacetimer));
        }
        break;
    case AlarmEscape:
        // Gone with its health above 0: an escape, neither wreck nor score.
        destroy();
        break;
    default: break;
    }
}

void Submarine::onDestroy()
{
    Enemy::onDestroy();
    // Positive health means the escape alarm ended it, so there are no effects and no wreck.
    if (health > 0.0f)
        return;
    eng::Random& r = rng();
    const eng::Vector2f p = getPosition();
    for (int i = 0; i < 6; ++i) {
        // The big blast is chosen when the low two bits of the draw are zero, which is 1 in 4.
        const char* name = (r.next() & 3u) == 0u ? "explode_big" : "explode_medium";
        const eng::Vector2f offset(r.nextSigned() * 90.0f, r.nextUnit() * -30.0f);
        const float f = r.nextUnit() * 4.0f + 1.0f;
        eng::Vector2f e = r.nextDirection2() * f;
        e.y() -= 3.0f;
        if (std::shared_ptr<FxExplosion> blast = createExplosion(p + offset + e, name))
            blast->velocity = velocity + e;
    }
    for (int i = 0; i < 4; ++i) {
        std::shared_ptr<FxParticle> part = createParticle(p, "planepart");
        if (!part)
            continue;
        eng::Vector2f w = part->velocity;
        // Adds along the debris's own direction, scaling its speed by 1 to 7. Example: speed 2
        // with a draw of 0.5 becomes 8. The piece is then moved one step along its new velocity.
        w += normalised(w) * (w.norm() * r.nextUnit() * 6.0f);
        part->velocity = w;
        const eng::Vector2f at = p + w;
        part->setPosition(at.x(), at.y());
    }
    if (currentRoom) {
        currentRoom->create<DramaCamera>(p);
        std::shared_ptr<SubmarineSink> wreck = currentRoom->create<SubmarineSink>(p);
        // The wreck keeps the sub's facing, so it sinks turned the same way.
        wreck->setDirection(getDirection().x(), getDirection().y());
    }
}

} // namespace vo
