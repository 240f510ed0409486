/*
 * Sets up and runs named explosions from the explosion table. setup reads the entry, places the
 * sprite, shakes the camera and, for "explode_big", scatters plane parts. step plays one frame per
 * step, scatters sub-sprites on the first step, splashes under the sea, may spawn child explosions
 * and a fade explosion, and ends when the frames run out. A colliding player plane close enough is
 * set burning. "explode_big" instances are counted in bigExplosionCount while they live.
 */
#include "game/world/FxExplosion.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "game/framework/GameContent.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/framework/Sound.h"
#include "game/player/Player.h"
#include "game/world/CameraBehaviour.h"
#include "game/world/Effects.h"
#include "game/world/FxParticle.h"

namespace vo {

namespace {

const eng::Hash kExplosionKey("");
const eng::Hash kBigHash("explode_big");
const eng::Hash kPartHash("PartFX");
constexpr int kPlayerBit = ObjectType::Player;

} // namespace

// Falls back to a function-local static table while gameContent is null.
FxExplosionTable& explosionTable()
{
    static FxExplosionTable own;
    if (gameContent)
        return gameContent->getExplosionDefinitions();
    return own;
}

FxExplosion::FxExplosion() : Object(ObjectType::FxExplosion) {}

FxExplosion::~FxExplosion()
{
    // countedBig makes sure only an instance that added itself to the count takes itself off.
    if (countedBig)
        --bigExplosionCount;
}

void FxExplosion::setup(const std::string& name)
{
    const eng::Vector2f p = getPosition();
    if (name == "explode_medium") {
        playSoundAt(Sound::Explosion, p);
        collisionMask.set(kPlayerBit);
    }
    nameHash = eng::Hash(name);
    // A repeated setup with the big name adds to the count only once.
    if (nameHash == kBigHash) {
        collisionMask.set(kPlayerBit);
        if (!countedBig) {
            countedBig = true;
            ++bigExplosionCount;
        }
        for (int i = 0; i < 3; ++i) {
            std::shared_ptr<FxParticle> part = createParticle(p, "planepart");
            // Stops at the first part that can't be made, which happens with no current room.
            if (!part)
                break;
            const float s = rng().nextSigned();
            const eng::Vector2f dir = rng().nextDirection2();
            // The part is offset by up to 32 units along a random direction, with the sign and
            // length set by s.
            const eng::Vector2f at = part->getPosition() + dir * s * 32.0f;
            part->setPosition(at.x(), at.y());
            eng::Vector2f out = at - p;
            // A zero offset (s = 0) falls back to the direction, or to +x, so the part never gets
            // a zero heading.
            if (out.squaredNorm() <= 0.0f)
                out = dir.squaredNorm() > 0.0f ? dir : eng::Vector2f(1.0f, 0.0f);
            const float u1 = rng().nextUnit();
            const float u2 = rng().nextUnit();
            // The speed is 2 plus 4·u1·u2, within 2 to 6 and weighted toward the low end by the
            // product.
            part->velocity = normalised(out) * (2.0f + 4.0f * u1 * u2);
        }
    }
    definition = explosionDefinition(explosionTable(), name);
    setSprite(definition.spritename, kExplosionKey);
    setDepth(definition.depth);
    if (gameCamera)
        gameCamera->shake += definition.shake;
    if (definition.imageanglerand != 0.0f) {
        // imageanglerand is in degrees and converted here; an entry of 360 allows any heading.
        const float a = rng().nextUnit() * definition.imageanglerand / kDegreesPerRadian;
        setDirection(std::cos(a), std::sin(a));
    }
    // The sub-sprite scatter waits for the first step, so a velocity set after setup still
    // applies.
    fresh = true;
}

void FxExplosion::step()
{
    const eng::Vector2f p = getPosition();
    if (fresh) {
        // Sub-sprites land within ±10 vertically and ±initsubspritesrandpos horizontally of the
        // explosion.
        for (int i = 0; i < definition.numinitsubsprites; ++i) {
            const float dy = rng().nextSigned() * 10.0f;
            const float dx = rng().nextSigned() * definition.initsubspritesrandpos;
            createParticle(p + eng::Vector2f(dx, dy), definition.initsubspritename);
        }
        fresh = false;
    }
    // Splashes only below the sea line, each step with chance splashchance, on the water at the
    // same x.
    if (p.y() > 0.0f && definition.splashchance > rng().nextUnit())
        createParticle(eng::Vector2f(p.x(), 0.0f), definition.splashspritename);
    if (definition.randspawn > rng().nextUnit() && currentRoom) {
        std::shared_ptr<FxExplosion> child = currentRoom->create<FxExplosion>(p);
        const float s = rng().nextSigned();
        const eng::Vector2f dir = rng().nextDirection2();
        // The child inherits this explosion's velocity plus up to 3 units in a random direction.
        // Its velocity is set before its setup so its own spawns see it.
        child->velocity = velocity + dir * s * 3.0f;
        child->setup(definition.randspawnspritename);
    }

    const int frames = getSpriteFrameCount(kExplosionKey);
    // Nothing to show without frames: the explosion goes in its first step.
    if (frames > 0)
        drawSprite(frame, kExplosionKey);
    ++frame;
    // With 5 frames, frames 0 to 4 are drawn and the step that draws frame 4 ends the explosion.
    if (frame < frames)
        return;
    // A zero fadespawnchance skips the draw, leaving the random sequence untouched.
    if (definition.fadespawnchance != 0.0f && definition.fadespawnchance > rng().nextUnit())
        createExplosion(p, definition.fadespawnspritename);
    destroy();
    // A "PartFX" explosion has a 1-in-8 chance to leave an "explode_tiny" within ±5 units of its
    // point.
    if (nameHash == kPartHash && rng().nextUnit() * 8.0f < 1.0f) {
        const float u1 = rng().nextUnit();
        const float u2 = rng().nextUnit();
        createExplosion(eng::Vector2f(p.x() + u2 * 10.0f - 5.0f, p.y() + u1 * 10.0f - 5.0f), "explode_tiny");
    }
}

void FxExplosion::onCollision(const std::shared_ptr<Object>& other, eng::Hash, eng::Hash)
{
    if (!other || other->type != ObjectType::Player)
        return;
    // 625 is 25 squared, so only planes within 25 units catch fire.
    if ((other->getPosition() - getPosition()).squaredNorm() >= kBurnDistanceSquared)
        return;
    if (Player* plane = dynamic_cast<Player*>(other.get()))
        plane->burnCounter = std::max(plane->burnCounter, kBurnSteps);
}

std::shared_ptr<FxExplosion> createExplosion(const eng::Vector2f& point, const std::string& name)
{
    if (!currentRoom)
        return nullptr;
    // setup runs right after creation, so the sprite and definition are set before the first step.
    std::shared_ptr<FxExplosion> explosion = currentRoom->create<FxExplosion>(point);
    explosion->setup(name);
    return explosion;
}

} // namespace vo
