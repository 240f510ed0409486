/*
 * A one-shot splash probe. It waits until it is below the sea line (y > 0), throws two mirrored
 * "boostsplash" particles along the water and destroys itself. It also goes at once if it moves
 * upward, or after eight steps through its alarm.
 */
#include "game/world/FxBoost.h"

#include <algorithm>
#include <cmath>

#include "game/world/FxParticle.h"

namespace vo {

FxBoost::FxBoost() : Object(ObjectType::Generic) {}

void FxBoost::onCreate()
{
    setAlarm(AlarmGone, 8);
}

void FxBoost::onAlarm(int index)
{
    if (index == AlarmGone)
        destroy();
}

void FxBoost::step()
{
    if (getDirection().y() < 0.0f) {
        destroy();
        return;
    }
    if (getPosition().y() <= 0.0f)
        return;

    const float speed = getSpeed();
    // f is three times the x share of the motion, clamped to [-1, 1]. It picks the frames: f = 1
    // gives -4 for the right splash (wrapped by setImageIndex) and 4 for the left. A still probe
    // counts as f = -1.
    const float f = speed > 0.0f ? std::clamp(3.0f * (velocity.x() / speed), -1.0f, 1.0f) : -1.0f;
    const eng::Vector2f point(getPosition().x(), 0.0f);

    if (std::shared_ptr<FxParticle> right = createParticle(point, "boostsplash")) {
        right->setImageIndex(std::min(4.0f * std::floor(0.5f - f), 4.0f));
        right->velocity = eng::Vector2f(4.0f, 0.0f);
    }
    if (std::shared_ptr<FxParticle> left = createParticle(point, "boostsplash")) {
        left->setImageIndex(std::min(4.0f * std::floor(f + 0.5f), 4.0f));
        left->velocity = eng::Vector2f(-4.0f, 0.0f);
        left->setScale(-1.0f, 1.0f);
    }
    destroy();
}

} // namespace vo
