#pragma once
// The pipeline's particle update command.

namespace eng {

class Scene;

// Runs the update pass of every active particle emitter of the scene, in the scene's order.
void runParticleUpdate(Scene& scene);

} // namespace eng
