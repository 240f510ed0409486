#include "engine/render/Light.h"

namespace eng {

Light::Light(std::weak_ptr<Group> parent, const std::string& debugName)
    : Component(std::move(parent), debugName)
{
}

} // namespace eng
