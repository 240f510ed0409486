#include "engine/render/RenderPipelineResource.h"

#include "engine/resources/FileCache.h"

namespace eng {

void RenderPipelineResource::loadFile(CachedFile& file)
{
    m_content = file.contents();
}

} // namespace eng
