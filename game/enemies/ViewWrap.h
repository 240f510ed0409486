#pragma once
// The moving view as the enemies see it: where it lies, and keeping a craft that only drifts
// with the sea within its reach.

namespace vo {

// The left edge and the width of the current room's view (0 and 600 without a room).
float viewLeft();
float viewWidth();

// The x a craft at x is moved to: more than `beyond` past one edge of the view that starts at
// `left` and is `width` wide, it comes back `back` to `back` + 150 past the other edge (one
// draw of the shared generator); anywhere else it stays at x.
float wrapNearView(float x, float left, float width, float beyond, float back);

} // namespace vo
