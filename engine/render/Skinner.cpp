#include "engine/render/Skinner.h"

namespace eng {

Skinner::Skinner(std::weak_ptr<Group> parent, const std::string& debugName)
    : Component(std::move(parent), debugName)
{
}

} // namespace eng
