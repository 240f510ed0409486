#include "engine/audio/Speaker.h"

namespace eng {

Speaker::Speaker(std::weak_ptr<Group> parent, const std::string& debugName)
    : Component(std::move(parent), debugName)
{
}

} // namespace eng
