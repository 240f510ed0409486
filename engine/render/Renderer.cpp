#include "engine/render/Renderer.h"

namespace eng {

Renderer::Renderer(std::weak_ptr<Group> parent, const std::string& debugName)
    : Component(std::move(parent), debugName)
{
}

} // namespace eng
