#pragma once
// Keeps a craft that only drifts with the sea within reach of the moving view.

namespace vo {

// The x a craft at x is moved to: more than `beyond` past one edge of the view that starts at
// `left` and is `width` wide, it comes back `back` to `back` + 150 past the other edge (one
// draw of the shared generator); anywhere else it stays at x.
float wrapNearView(float x, float left, float width, float beyond, float back);

} // namespace vo
