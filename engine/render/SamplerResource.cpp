#include "engine/render/SamplerResource.h"

#include "engine/resources/FileCache.h"

namespace eng {

void SamplerResource::loadFile(CachedFile& file)
{
    m_content = file.contents();
}

} // namespace eng
