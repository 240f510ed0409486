#include "engine/render/Camera.h"

namespace eng {

Camera::Camera(std::weak_ptr<Group> parent, const std::string& debugName)
    : Component(std::move(parent), debugName)
{
}

} // namespace eng
