#include "engine/render/ModelResource.h"

#include "engine/resources/FileCache.h"

namespace eng {

void ModelResource::loadFile(CachedFile& file)
{
    m_content = file.contents();
}

} // namespace eng
