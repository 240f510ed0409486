#include "engine/render/AnimationResource.h"

#include "engine/resources/FileCache.h"

namespace eng {

void AnimationResource::loadFile(CachedFile& file)
{
    m_content = file.contents();
}

} // namespace eng
