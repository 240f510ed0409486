#include "engine/render/Texture.h"

namespace eng {

Texture::Texture(std::weak_ptr<Group> parent, const std::string& debugName)
    : Component(std::move(parent), debugName)
{
}

} // namespace eng
