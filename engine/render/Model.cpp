#include "engine/render/Model.h"

namespace eng {

Model::Model(std::weak_ptr<Group> parent, const std::string& debugName)
    : Component(std::move(parent), debugName)
{
}

} // namespace eng
