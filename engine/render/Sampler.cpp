#include "engine/render/Sampler.h"

namespace eng {

Sampler::Sampler(std::weak_ptr<Group> parent, const std::string& debugName)
    : Component(std::move(parent), debugName)
{
}

} // namespace eng
