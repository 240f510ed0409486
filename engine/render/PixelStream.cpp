#include "engine/render/PixelStream.h"

namespace eng {

PixelStream::PixelStream(std::weak_ptr<Group> parent, const std::string& debugName)
    : Component(std::move(parent), debugName)
{
}

} // namespace eng
