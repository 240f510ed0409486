#include "game/enemies/TurnTowards.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "game/framework/Globals.h"
#include "game/world/Effects.h"

namespace vo {

eng::Vector2f turnTowards(const eng::Vector2f& from, const eng::Vector2f& to, float maxStep)
{
    const float a = std::atan2(from.y(), from.x()) * kDegreesPerRadian;
    const float b = std::atan2(to.y(), to.x()) * kDegreesPerRadian;
    const float diff = b - a;
    const float size = std::fabs(diff);
    // The angles are not wrapped: a difference beyond half a turn is shorter the other way.
    float sign = 1.0f;
    if ((diff > 0.0f && size > 180.0f) || (diff < 0.0f && size <= 180.0f))
        sign = -1.0f;
    const float step = std::min(size, maxStep);
    const float c = (a + sign * step) / kDegreesPerRadian;
    return eng::Vector2f(std::cos(c), std::sin(c));
}

bool coinFlip()
{
    return rng().nextSigned() > 0.0f;
}

} // namespace vo
