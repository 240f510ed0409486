#pragma once
#include "engine/Math.h"

namespace vo {

// An axis-aligned rectangle: min x, min y, max x, max y.
class Rect {
public:
    Rect() : lo(0.0f, 0.0f), hi(0.0f, 0.0f) {}
    // The corners may be given in any order.
    Rect(const eng::Vector2f& a, const eng::Vector2f& b) : lo(a.cwiseMin(b)), hi(a.cwiseMax(b)) {}

    eng::Vector2f& min() { return lo; }
    eng::Vector2f& max() { return hi; }
    const eng::Vector2f& min() const { return lo; }
    const eng::Vector2f& max() const { return hi; }
    eng::Vector2f size() const { return hi - lo; }

    // Strict: rectangles that only touch do not intersect, and a point (a rectangle of zero
    // size) intersects only rectangles that strictly contain it.
    bool intersects(const Rect& other) const
    {
        return other.hi.x() > lo.x() && hi.x() > other.lo.x() && hi.y() > other.lo.y() && other.hi.y() > lo.y();
    }
    // The smallest rectangle containing both.
    Rect united(const Rect& other) const { return Rect(lo.cwiseMin(other.lo), hi.cwiseMax(other.hi)); }
    // The same rectangle moved by an offset.
    Rect translated(const eng::Vector2f& offset) const
    {
        Rect moved;
        moved.lo = lo + offset;
        moved.hi = hi + offset;
        return moved;
    }

private:
    eng::Vector2f lo;
    eng::Vector2f hi;
};

} // namespace vo
