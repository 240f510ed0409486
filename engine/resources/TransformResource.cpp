#include "engine/resources/TransformResource.h"

#include "engine/Log.h"
#include "engine/resources/FileCache.h"
#include "engine/scene/Transform.h"

namespace eng {

void TransformResource::setData(std::vector<uint8_t> bytes, std::shared_ptr<ResourceManager> manager)
{
    Resource::setData(std::move(bytes), std::move(manager));
    m_matrix = Matrix4f::Identity();
}

void TransformResource::loadFile(CachedFile& file)
{
    // Only a whole "MAT4" record with a count of 1 replaces the identity.
    readTransformRecord(file.stream(), m_matrix, getPath().toString());
}

} // namespace eng
