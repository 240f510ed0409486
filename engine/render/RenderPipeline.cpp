#include "engine/render/RenderPipeline.h"

namespace eng {

RenderPipeline::RenderPipeline(std::weak_ptr<Group> parent, const std::string& debugName)
    : Component(std::move(parent), debugName)
{
}

} // namespace eng
