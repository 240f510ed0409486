#include "engine/render/ParticleEmitter.h"

namespace eng {

ParticleEmitter::ParticleEmitter(std::weak_ptr<Group> parent, const std::string& debugName)
    : Component(std::move(parent), debugName)
{
}

} // namespace eng
