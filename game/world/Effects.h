#pragma once
// Small helpers shared by the plane, its shots and the effects: sounds by id at a point and
// the angle conversions of the game code.
#include <cmath>
#include <memory>

#include "engine/Math.h"
#include "game/framework/Object.h"

namespace vo {

class FxParticle;

// The sea line and the space ceiling the player's shots leave the world through.
constexpr float kShotSeaLine = 0.0f;
constexpr float kShotCeiling = -1300.0f;
// Draw depth of the player's shots (layer -7).
constexpr float kShotDepth = 0.5035f;

// A "poof" particle on the ceiling at x whose vertical speed becomes 1 to 5 downward.
std::shared_ptr<FxParticle> ceilingPoof(float x);

void playSoundAt(int id, const eng::Vector2f& at, bool loop = false);
void stopSound(int id);
bool isSoundPlaying(int id);

// Degrees from +x toward +y of a direction.
inline float angleDegrees(const eng::Vector2f& direction)
{
    return std::atan2(direction.y(), direction.x()) * kDegreesPerRadian;
}

inline eng::Vector2f fromDegrees(float degrees)
{
    const float radians = degrees / kDegreesPerRadian;
    return eng::Vector2f(std::cos(radians), std::sin(radians));
}

// The unit vector along v; (0, 0) for a vanished v.
inline eng::Vector2f normalised(const eng::Vector2f& v)
{
    const float length = v.norm();
    return length > 0.0f ? eng::Vector2f(v / length) : eng::Vector2f(0.0f, 0.0f);
}

} // namespace vo
