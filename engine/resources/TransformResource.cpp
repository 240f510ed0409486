#include "engine/resources/TransformResource.h"

#include "engine/Log.h"
#include "engine/resources/FileCache.h"
#include "engine/resources/StreamRead.h"

namespace eng {

void TransformResource::setData(std::vector<uint8_t> bytes, std::shared_ptr<ResourceManager> manager)
{
    Resource::setData(std::move(bytes), std::move(manager));
    m_matrix = Matrix4f::Identity();
}

void TransformResource::loadFile(CachedFile& file)
{
    std::istream& in = file.stream();
    char tag[4];
    uint32_t count = 0;
    float values[16];
    // Tag and count are not checked; the matrix is taken only when all of it is there.
    if (!readTag(in, tag) || !readU32(in, count) || !readBytes(in, values, sizeof values)) {
        defaultLog << LogLevel::Warning << "Transform file is too short: " << getPath().toString() << LogEnd;
        return;
    }
    for (int i = 0; i < 16; ++i)
        m_matrix.data()[i] = values[i];
}

} // namespace eng
