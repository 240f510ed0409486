/*
 * Reaches the pipeline description through the bound resource.
 */
#include "engine/render/RenderPipeline.h"

#include "engine/render/RenderPipelineResource.h"

namespace eng {

PipelineDescription& RenderPipeline::getDescription()
{
    // The empty description is shared by every caller, so changes made to it persist.
    static PipelineDescription empty;
    if (auto pipeline = std::dynamic_pointer_cast<RenderPipelineResource>(resource))
        return pipeline->getDescription();
    return empty;
}

} // namespace eng
