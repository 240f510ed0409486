#include "engine/resources/GroupResource.h"

#include "engine/resources/FileCache.h"

namespace eng {

void GroupResource::loadFile(CachedFile& file)
{
    std::istream& in = file.stream();
    in.clear();
    in.seekg(0);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    m_stream.str(bytes.str());
    m_stream.clear();
    m_stream.seekg(0);
    m_stream.seekp(0, std::ios::end);
    in.clear();
}

} // namespace eng
