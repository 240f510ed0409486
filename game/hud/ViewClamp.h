#pragma once
#include "engine/Math.h"

namespace vo {

// Keeps a pop-up inside the view: a point beyond the side margins (30) is pulled along the line
// to the view centre until it is 270 from the centre horizontally, one beyond the top or bottom
// margin (20) until it is 180 from the centre vertically; past a corner the horizontal rule wins
// only while the horizontal distance exceeds 1.5 times the vertical one. Points inside the
// margins, and ties, stay where they are.
eng::Vector2f clampToView(const eng::Vector2f& point, const eng::Vector2f& viewOrigin, const eng::Vector2i& viewSize);

} // namespace vo
