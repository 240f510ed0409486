#include "engine/render/ShaderResource.h"

#include "engine/resources/FileCache.h"

namespace eng {

void ShaderResource::loadFile(CachedFile& file)
{
    m_content = file.contents();
}

} // namespace eng
