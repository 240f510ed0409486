#include "engine/render/SamplerName.h"

namespace eng {

SamplerName::SamplerName(std::weak_ptr<Group> parent, const std::string& debugName)
    : Component(std::move(parent), debugName)
{
}

} // namespace eng
