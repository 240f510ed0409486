#pragma once
// The shadow loop: a pipeline command that renders its renderers into every light's shadow map
// instead of its own target, and the light matrices it and the deferred light loop use.
#include "engine/Math.h"

namespace eng {

class LightRenderData;
class PipelineState;
class RenderPassBuffer;
class Scene;
struct RenderCommand;

// inverse(worldMatrix x projection) of the light: the matrix its shadow map is drawn through.
// False (and `out` zero) while that product cannot be inverted, e.g. before the light's first
// world transform.
bool lightViewMatrix(const LightRenderData& light, Matrix4f& out);
// Maps -1..1 to 0..1 on the first three axes.
Matrix4f shadowBiasMatrix();

// For every active light with a shadow target: bind its framebuffer, clear depth, set the
// viewport to the shadow size and draw the command through the light's view (lights off);
// the window's framebuffer is bound again after each light. `buffer` may be null.
void runShadowLoop(const RenderCommand& command, PipelineState& state, RenderPassBuffer* buffer, Scene& scene);

} // namespace eng
