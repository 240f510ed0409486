#include "engine/render/SkinnerResource.h"

#include <cstring>

#include "engine/Log.h"
#include "engine/resources/FileCache.h"

namespace eng {

void SkinnerResource::loadFile(CachedFile& file)
{
    clearJoints();
    readJoints(file.contents());
}

bool SkinnerResource::readJoints(const std::string& bytes)
{
    size_t at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < 4) {
            break;
        }
        const uint8_t* p = reinterpret_cast<const uint8_t*>(bytes.data() + at);
        const int32_t parent = static_cast<int32_t>(uint32_t(p[0]) | (uint32_t(p[1]) << 8) |
                                                    (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
        const size_t nameStart = at + 4;
        const size_t end = bytes.find('\0', nameStart);
        if (end == std::string::npos)
            break;
        SkinnerJoint joint;
        joint.parent = parent;
        joint.name = bytes.substr(nameStart, end - nameStart);
        defaultLog << "Skinner resource: Joint name " << joint.name << " parent " << parent << LogEnd;
        m_joints.push_back(std::move(joint));
        at = end + 1;
    }
    if (at < bytes.size()) {
        defaultLog << LogLevel::Error << "Skeleton file ends inside a joint record after " << static_cast<int>(m_joints.size())
                   << " joints: " << getPath().toString() << LogEnd;
        return false;
    }
    return true;
}

} // namespace eng
