#pragma once
// Base of the player's shots and of the plane: the damage it deals and the rules by which a
// touching enemy is hit, by its kind's ShotTest: the squared distance for the fighter, the box
// overlap for most kinds and the pixels of the sprite's mask for the four large ones. Also the hit feedback (the hit
// sound by the enemy's remaining health, the bomb marker) and the list of all live enemies.
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "engine/Math.h"
#include "game/framework/Object.h"

namespace eng {
class ImageFormat;
}

namespace vo {

class Enemy;
struct SpriteDefinition;

// Mask pixels equal to this one (its first n bytes for an n-byte pixel) are empty.
constexpr std::array<uint8_t, 4> kMaskReferencePixel{{0, 0, 0, 255}};

class PlayerProjectile : public Object {
public:
    // Squared distance below which a fighter is hit.
    static constexpr float kFighterHitSquared = 296.0f;

    explicit PlayerProjectile(int type);

    // The projectile's own reaction to a hit at the point; the damage is already applied.
    virtual void hit(const eng::Vector2f& point) = 0;
    // Decides whether a touch of the other object is a hit by the enemy kind's rule and, on a
    // hit, subtracts `damage`, calls hit and plays the feedback. False for anything that is
    // no live enemy.
    bool hitEnemy(const std::shared_ptr<Object>& other);
    // The feedback of a landed hit: the bomb marker and the hit sound.
    void onEnemyHit(const std::shared_ptr<Object>& other);
    // The pixel-exact rule for the large kinds, with the named sprite's mask.
    bool pixelHitEnemy(const std::shared_ptr<Object>& other, const std::string& name);
    // The mask of the named sprite of the game sheet, cut from the collision-mask image on
    // first use and kept in the sprite's definition; null for an unknown sprite, a sprite
    // without frames or while no mask image is loaded.
    static const eng::ImageFormat* getSpriteMask(const std::string& name);

    float damage = 0.0f;

protected:
    // The world's edges for a shot: below the sea line a "splashS" at (x, 0), above the
    // ceiling one "poof" sinking from it; either way the shot is marked destroyed.
    void leaveWorld();
};

// The pixel test: is the world point p over a solid pixel of the mask laid over the bounds
// (mirrored left to right when asked)? Points outside the bounds, a null mask and pixel
// formats of other than 1 to 4 bytes answer false.
bool spritePixelHit(const eng::ImageFormat* mask, const Rect& bounds, const eng::Vector2f& p,
                    const std::array<uint8_t, 4>& reference, bool mirrored);
// The rectangle of frame 0 of the sprite cut out of the sheet image; null for a sprite
// without frames or with an empty frame size.
std::shared_ptr<eng::ImageFormat> cutSpriteMask(const eng::ImageFormat& sheet, const SpriteDefinition& sprite);
// The hit sound for an enemy of the type at the health: 24 above half its kind's full health,
// 25 above a quarter, 26 above an eighth, else 27.
int hitSoundFor(int type, float health);

// Every enemy (every kind of the enemy kind table) of the current room, destroyed ones
// included, by address.
std::set<std::shared_ptr<Object>> getAllEnemies();

// The enemy behind a game object of an enemy kind, or empty.
std::shared_ptr<Enemy> asEnemy(const std::shared_ptr<Object>& other);

} // namespace vo
