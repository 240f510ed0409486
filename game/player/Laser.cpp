/*
 * Runs one step of the laser beam. The weapon calls traceBeam, which draws the beam, places its
 * sea splash or ceiling puff, and damages enemies kind by kind in laserTurn order. Mask kinds go
 * through hitTypeByPixels and hitByPixels, which walk the beam's chord through each enemy's bounds
 * and stop at the first mask pixel hit. The other kinds go through hitByRadius, a distance test
 * from the line. damageEnemy adds the spark and hit sound, and step destroys the beam on its next
 * step.
 */
#include "game/player/Laser.h"

#include <algorithm>
#include <cmath>

#include "engine/Geometry.h"
#include "game/enemies/Enemy.h"
#include "game/framework/EnemyKind.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/world/Effects.h"
#include "game/world/FxParticle.h"

namespace vo {

namespace {

const eng::Hash kDefaultKey("");

// The kinds the beam tests, in their laser turns.
const std::vector<const EnemyKind*>& beamKinds()
{
    // The list is built once, on first use. Only kinds with a positive laserTurn are tested, and
    // stable_sort keeps table order among kinds with equal turns.
    static const std::vector<const EnemyKind*> kinds = [] {
        std::vector<const EnemyKind*> tested;
        for (const EnemyKind& kind : enemyKinds())
            if (kind.laserTurn > 0)
                tested.push_back(&kind);
        std::stable_sort(tested.begin(), tested.end(),
                         [](const EnemyKind* a, const EnemyKind* b) { return a->laserTurn < b->laserTurn; });
        return tested;
    }();
    return kinds;
}

} // namespace

Laser::Laser() : PlayerProjectile(ObjectType::Laser)
{
    damage = 1.0f;
}

void Laser::onCreate()
{
    setSprite("projectile_laser", kDefaultKey);
    depth = 0.5025f;
}

void Laser::step()
{
    destroy();
}

void Laser::hit(const eng::Vector2f&) {}

void Laser::traceBeam(const eng::Vector2f& o, const eng::Vector2f& d)
{
    // The sprite is stretched to the full 50000 units and placed at the beam's far end, o + d *
    // kLength.
    setSpriteScale(kDefaultKey, kLength, 1.0f);
    const eng::Vector2f end = o + d * kLength;
    setPosition(end.x(), end.y());
    setDirection(d.x(), d.y());
    drawSprite(0, kDefaultKey);

    // The line meets y = 0 where t = -o.y / d.y: from (100, -50) along (0.6, 0.8), t = 62.5 and x
    // = 137.5. The ceiling point uses t = (kShotCeiling - o.y) / d.y. A horizontal beam makes
    // neither effect.
    if (d.y() > 0.0f)
        splashAtSea(eng::Vector2f(o.x() + d.x() * (-o.y()) / d.y(), 0.0f));
    else if (d.y() < 0.0f)
        poofAtCeiling(eng::Vector2f(o.x() + d.x() * (kShotCeiling - o.y()) / d.y(), kShotCeiling));

    if (!currentRoom)
        return;
    for (const EnemyKind* kind : beamKinds()) {
        // A mask kind with no mask sprite is skipped entirely; it is not tested by radius instead.
        if (kind->shot == ShotTest::Mask) {
            if (kind->maskSprite)
                hitTypeByPixels(kind->type, kind->maskSprite, o, d);
            continue;
        }
        // The room's list is shared by every caller: copy it before damage code runs.
        const std::vector<std::weak_ptr<Object>> objects = currentRoom->getObjectsOfType(kind->type);
        hitByRadius(objects, kind->laserRadius, o, d);
    }
}

void Laser::hitByRadius(const std::vector<std::weak_ptr<Object>>& objects, float radius, const eng::Vector2f& o,
                        const eng::Vector2f& d)
{
    for (const std::weak_ptr<Object>& entry : objects) {
        std::shared_ptr<Object> object = entry.lock();
        std::shared_ptr<Enemy> enemy = asEnemy(object);
        if (!enemy)
            continue;
        const eng::Vector2f rel = enemy->getPosition() - o;
        // e is how far along the beam the enemy's projection lies, and only enemies ahead of the
        // origin count. d * e - rel is the offset from the line. With rel (30, 4) and d (1, 0), e
        // = 30 and the offset is (0, -4), a hit when radius exceeds 4. d must be a unit vector for
        // e to be a distance.
        const float e = rel.dot(d);
        if (e > 0.0f && (d * e - rel).squaredNorm() < radius * radius) {
            // Health drops before the feedback here, so hitSoundFor sees the health after this
            // hit.
            enemy->health -= damage;
            damageEnemy(enemy->getPosition(), object);
        }
    }
}

void Laser::hitTypeByPixels(int type, const std::string& name, const eng::Vector2f& o, const eng::Vector2f& d)
{
    if (!currentRoom)
        return;
    // The room's list is copied, as in traceBeam, before any damage code runs.
    const std::vector<std::weak_ptr<Object>> objects = currentRoom->getObjectsOfType(type);
    for (const std::weak_ptr<Object>& entry : objects)
        if (std::shared_ptr<Object> object = entry.lock())
            hitByPixels(object, name, o, d);
}

void Laser::hitByPixels(const std::shared_ptr<Object>& object, const std::string& name, const eng::Vector2f& o,
                        const eng::Vector2f& d)
{
    std::shared_ptr<Enemy> enemy = asEnemy(object);
    if (!enemy)
        return;
    const Rect bounds = enemy->getWorldBounds();
    const eng::Vector2f far = o + d * kLength;
    // The crossings of the beam's segment with the bounds' edges; anything but exactly two points
    // skips the enemy.
    const std::vector<eng::Vector2f> points = eng::segmentRectangleIntersections(
        bounds.min().x(), bounds.min().y(), bounds.max().x(), bounds.max().y(), o, far);
    if (points.size() != 2)
        return;
    // The walk starts from the crossing nearer the beam's origin, so the first pixel found is the
    // first one the beam meets.
    const bool firstNearer = (points[0] - o).squaredNorm() < (points[1] - o).squaredNorm();
    const eng::Vector2f start = firstNearer ? points[0] : points[1];
    const eng::Vector2f end = firstNearer ? points[1] : points[0];
    const float length = (end - start).norm();
    // The chord lies on the beam, so it is at most the beam's length; a rectangle of
    // unbounded size is refused here rather than walked.
    if (!(length > 0.0f) || !std::isfinite(length))
        return;
    const eng::ImageFormat* mask = getSpriteMask(name);
    if (!mask)
        return;
    // An enemy moving right is tested against the mirrored mask.
    const bool mirrored = enemy->velocity.x() > 0.0f;
    // Samples every 2 units along the chord: a chord 7 long tests t = 0, 2, 4 and 6. The first hit
    // returns, so each enemy takes damage at most once per beam.
    for (float t = 0.0f; t < length; t += kSampleStep) {
        const eng::Vector2f p = start + (end - start) * t / length;
        if (spritePixelHit(mask, bounds, p, kMaskReferencePixel, mirrored)) {
            // The feedback runs before the health drops here, so hitSoundFor sees the health from
            // before this hit.
            damageEnemy(p, object);
            enemy->health -= damage;
            return;
        }
    }
}

void Laser::damageEnemy(const eng::Vector2f& point, const std::shared_ptr<Object>& object)
{
    // With no room there is no spark, but the sound still plays. It plays at the laser's own
    // position, the beam's far end, not at the hit point.
    std::shared_ptr<FxParticle> spark = currentRoom ? currentRoom->create<FxParticle>(point) : nullptr;
    if (std::shared_ptr<Enemy> enemy = asEnemy(object))
        playSoundAt(hitSoundFor(enemy->type, enemy->health), getPosition());
    if (spark)
        spark->setup("bullet_hit");
}

void Laser::splashAtSea(const eng::Vector2f& point)
{
    // Only the point's x is used; the splash always sits on the sea line.
    createParticle(eng::Vector2f(point.x(), kShotSeaLine), "lasersplash");
}

void Laser::poofAtCeiling(const eng::Vector2f& point)
{
    createParticle(eng::Vector2f(point.x(), kShotCeiling), "poof");
}

} // namespace vo
