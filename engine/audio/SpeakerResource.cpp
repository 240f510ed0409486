#include "engine/audio/SpeakerResource.h"

#include "engine/resources/FileCache.h"

namespace eng {

void SpeakerResource::loadFile(CachedFile& file)
{
    m_content = file.contents();
}

} // namespace eng
