#include "engine/render/RendererResource.h"

#include "engine/resources/FileCache.h"

namespace eng {

void RendererResource::loadFile(CachedFile& file)
{
    m_content = file.contents();
}

} // namespace eng
