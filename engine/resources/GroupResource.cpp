/*
 * Rewinds the cached file so takeContents hands every byte over, moved into the group's stream.
 */
#include "engine/resources/GroupResource.h"

#include "engine/resources/FileCache.h"

namespace eng {

void GroupResource::loadFile(CachedFile& file)
{
    std::istream& in = file.stream();
    in.clear();
    in.seekg(0);
    m_stream.setBytes(file.takeContents());
}

} // namespace eng
