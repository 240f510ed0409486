/*
 * Decides when a player shot or the plane hits an enemy, and gives the feedback for it. The
 * constructor lets a projectile collide with every enemy kind; hitEnemy then picks the kind's
 * ShotTest and, on a landed hit, subtracts damage, calls the subclass's hit and runs onEnemyHit.
 * The mask rule reads pixels through getSpriteMask, which cuts and caches each sprite's mask from
 * the collision-mask sheet and then hands it to spritePixelHit. Free helpers find live enemies and
 * pick the hit sound.
 */
#include "game/player/PlayerProjectile.h"

#include "engine/render/ImageFormat.h"
#include "engine/render/PixelFormat.h"
#include "engine/render/SamplerResource.h"
#include "game/enemies/Enemy.h"
#include "game/framework/EnemyKind.h"
#include "game/framework/GameContent.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/framework/Sound.h"
#include "game/framework/SpriteDefinition.h"
#include "game/framework/SpriteSheet.h"
#include "game/world/Effects.h"
#include "game/world/FxParticle.h"

namespace vo {

PlayerProjectile::PlayerProjectile(int type) : Object(type)
{
    // One collision bit per kind in the enemy kind table, so collisions are reported with enemies
    // only.
    for (const EnemyKind& kind : enemyKinds())
        collisionMask.set(static_cast<size_t>(kind.type));
}

bool PlayerProjectile::hitEnemy(const std::shared_ptr<Object>& other)
{
    std::shared_ptr<Enemy> enemy = asEnemy(other);
    if (!enemy || enemy->health <= 0.0f)
        return false;
    const eng::Vector2f p = getPosition();
    const EnemyKind* kind = findEnemyKind(enemy->type);
    if (!kind)
        return false;
    bool landed = false;
    // Box needs no test of its own, since the reported collision already means the boxes overlap.
    switch (kind->shot) {
    case ShotTest::Centre: {
        const eng::Vector2f d = enemy->getPosition() - p;
        // 296 is about 17.2 units squared; the hit point is halfway between the shot and the
        // fighter.
        if (d.x() * d.x() + d.y() * d.y() < kFighterHitSquared) {
            enemy->health -= damage;
            hit(p + d * 0.5f);
            landed = true;
        }
        break;
    }
    case ShotTest::Box:
        enemy->health -= damage;
        hit(p);
        landed = true;
        break;
    case ShotTest::Mask:
        // A Mask kind without a mask sprite is never hit.
        landed = kind->maskSprite && pixelHitEnemy(other, kind->maskSprite);
        break;
    }
    if (landed)
        onEnemyHit(other);
    return landed;
}

void PlayerProjectile::leaveWorld()
{
    const eng::Vector2f p = getPosition();
    // The two edges are tested separately, each placing its own effect at the crossed line.
    if (p.y() > kShotSeaLine) {
        createParticle(eng::Vector2f(p.x(), kShotSeaLine), "splashS");
        destroy();
    }
    if (p.y() < kShotCeiling) {
        ceilingPoof(p.x());
        destroy();
    }
}

bool PlayerProjectile::pixelHitEnemy(const std::shared_ptr<Object>& other, const std::string& name)
{
    std::shared_ptr<Enemy> enemy = asEnemy(other);
    if (!enemy)
        return false;
    const eng::ImageFormat* mask = getSpriteMask(name);
    // The mask is read mirrored when the enemy moves right.
    const bool mirrored = enemy->velocity.x() > 0.0f;
    if (!spritePixelHit(mask, enemy->getWorldBounds(), getPosition(), kMaskReferencePixel, mirrored))
        return false;
    enemy->health -= damage;
    hit(getPosition());
    return true;
}

void PlayerProjectile::onEnemyHit(const std::shared_ptr<Object>& other)
{
    std::shared_ptr<Enemy> enemy = asEnemy(other);
    if (!enemy)
        return;
    enemy->hitByBomb = type == ObjectType::Bomb ? 1 : 0;
    playSoundAt(hitSoundFor(enemy->type, enemy->health), getPosition());
}

int hitSoundFor(int type, float health)
{
    // Without gameContent the full health is 0, so any positive health plays Hit1. Example: full
    // 100 and health 30 gives Hit2.
    const float full = gameContent ? gameContent->getEnemyData(type).health : 0.0f;
    if (health > full * 0.5f)
        return Sound::Hit1;
    if (health > full * 0.25f)
        return Sound::Hit2;
    if (health > full * 0.125f)
        return Sound::Hit3;
    return Sound::Hit4;
}

const eng::ImageFormat* PlayerProjectile::getSpriteMask(const std::string& name)
{
    if (!spriteSheet)
        return nullptr;
    std::shared_ptr<SpriteDefinition> sprite = spriteSheet->getSpriteByKey(eng::Hash(name));
    if (!sprite)
        return nullptr;
    // The cut mask is kept in the sprite's definition; while the sheet is missing or the cut
    // fails, the mask stays null and is tried again on the next call.
    if (!sprite->pixelMask) {
        std::shared_ptr<eng::SamplerResource> sheet = std::dynamic_pointer_cast<eng::SamplerResource>(collisionMaskSheet);
        if (!sheet)
            return nullptr;
        sprite->pixelMask = cutSpriteMask(sheet->image(), *sprite);
    }
    return sprite->pixelMask.get();
}

std::shared_ptr<eng::ImageFormat> cutSpriteMask(const eng::ImageFormat& sheet, const SpriteDefinition& sprite)
{
    if (sprite.frames.empty() || sprite.width <= 0 || sprite.height <= 0)
        return nullptr;
    const auto& [x, y] = sprite.frames.front();
    if (x < 0 || y < 0)
        return nullptr;
    const uint32_t left = static_cast<uint32_t>(x);
    const uint32_t top = static_cast<uint32_t>(y);
    // Example: frame 0 at (32, 64) with size 16×8 crops columns 32..48 and rows 64..72 of a single
    // layer.
    return std::make_shared<eng::ImageFormat>(
        sheet.crop(eng::ImageExtent{{left, top, 0, 0}},
                   eng::ImageExtent{{left + static_cast<uint32_t>(sprite.width), top + static_cast<uint32_t>(sprite.height), 1, 1}}));
}

bool spritePixelHit(const eng::ImageFormat* mask, const Rect& bounds, const eng::Vector2f& p,
                    const std::array<uint8_t, 4>& reference, bool mirrored)
{
    if (!mask)
        return false;
    const float width = static_cast<float>(mask->getExtent()[0]);
    const float height = static_cast<float>(mask->getExtent()[1]);
    // The point is taken relative to the bounds' top-left corner, in mask pixels.
    const eng::Vector2f l = p - bounds.min();
    // Written so that a NaN coordinate is outside as well.
    if (!(l.x() >= 0.0f && l.y() >= 0.0f && l.x() < width && l.y() < height))
        return false;
    // Mirrored at l.x = 0 the column is the width itself, one past the image: that reads as
    // the zero pixel.
    const uint32_t column = static_cast<uint32_t>(mirrored ? width - l.x() : l.x());
    const uint32_t row = static_cast<uint32_t>(l.y());
    const eng::ImageExtent at{{column, row, 0, 0}};
    std::array<uint8_t, 4> pixel{};
    const int n = eng::pixelFormatChannels(static_cast<int>(mask->getFormat()));
    switch (n) {
    case 1: { auto v = mask->getPixel8(at); std::copy(v.begin(), v.end(), pixel.begin()); break; }
    case 2: { auto v = mask->getPixel16(at); std::copy(v.begin(), v.end(), pixel.begin()); break; }
    case 3: { auto v = mask->getPixel24(at); std::copy(v.begin(), v.end(), pixel.begin()); break; }
    case 4: { auto v = mask->getPixel32(at); std::copy(v.begin(), v.end(), pixel.begin()); break; }
    default: return false;
    }
    // A pixel is solid when any of its n channels differs from the reference, so for a 1-byte mask
    // only the first reference byte counts.
    for (int i = 0; i < n; ++i)
        if (pixel[static_cast<size_t>(i)] != reference[static_cast<size_t>(i)])
            return true;
    return false;
}

std::set<std::shared_ptr<Object>> getAllEnemies()
{
    std::set<std::shared_ptr<Object>> enemies;
    if (!currentRoom)
        return enemies;
    // The set keeps each object once, even if it is listed under more than one kind.
    for (const EnemyKind& kind : enemyKinds())
        for (const std::weak_ptr<Object>& entry : currentRoom->getObjectsOfType(kind.type))
            if (std::shared_ptr<Object> object = entry.lock())
                enemies.insert(object);
    return enemies;
}

std::shared_ptr<Enemy> asEnemy(const std::shared_ptr<Object>& other)
{
    // The type check runs first, so the cast is only tried on enemy objects.
    if (!other || !ObjectType::isEnemy(other->type))
        return nullptr;
    return std::dynamic_pointer_cast<Enemy>(other);
}

} // namespace vo
