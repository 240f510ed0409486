/*
 * Pulls a point beyond the view's margins back toward the view centre along the line joining them.
 */
#include "game/hud/ViewClamp.h"

#include <cmath>

namespace vo {

eng::Vector2f clampToView(const eng::Vector2f& point, const eng::Vector2f& viewOrigin, const eng::Vector2i& viewSize)
{
    const float width = static_cast<float>(viewSize.x());
    const float height = static_cast<float>(viewSize.y());
    const eng::Vector2f centre = viewOrigin + eng::Vector2f(width / 2.0f, height / 2.0f);
    const eng::Vector2f d = point - centre;
    const float length = d.norm();
    float ax = 0.0f, ay = 0.0f, tx = 0.0f, ty = 0.0f;
    // tx is the distance along d at which the horizontal distance becomes 270; for d (540, 0), tx
    // = 540·270/540 = 270, halving d.
    if (point.x() < viewOrigin.x() + 30.0f || point.x() > viewOrigin.x() + width - 30.0f) {
        ax = std::fabs(d.x());
        if (ax > 0.0f)
            tx = length * 270.0f / ax;
    }
    if (point.y() < viewOrigin.y() + 20.0f || point.y() > viewOrigin.y() + height - 20.0f) {
        ay = std::fabs(d.y());
        if (ay > 0.0f)
            ty = length * 180.0f / ay;
    }
    if (ax <= 0.00001f && ay <= 0.00001f)
        return point;
    // The horizontal scale applies only when ax exceeds 1.5·ay; otherwise the vertical one does,
    // except at exactly ax = 1.5·ay, where the point is returned unmoved.
    if (ax > 1.5f * ay)
        return centre + d * (tx / length);
    if (1.5f * ay > ax)
        return centre + d * (ty / length);
    return point;
}

} // namespace vo
