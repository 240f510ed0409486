#include "engine/render/Animation.h"

namespace eng {

Animation::Animation(std::weak_ptr<Group> parent, const std::string& debugName)
    : Component(std::move(parent), debugName)
{
}

} // namespace eng
