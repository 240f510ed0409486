/*
 * Runs the graphics update pass of every particle emitter component the scene lists, skipping
 * components that are not a ParticleEmitter.
 */
#include "mod/gfx-gles/eng/ParticleUpdate.h"

#include <memory>

#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Scene.h"
#include "mod/gfx-gles/eng/ParticleEmitterGraphicsImpl.h"

namespace eng {

void runParticleUpdate(Scene& scene)
{
    for (const auto& component : scene.getComponents(static_cast<int>(ComponentType::ParticleEmitter))) {
        if (const auto emitter = std::dynamic_pointer_cast<ParticleEmitter>(component))
            emitter->getGraphics().update(scene);
    }
}

} // namespace eng
