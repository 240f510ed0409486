/*
 * Loads a skeleton as a list of joints, each a parent index and a name, and applies it to poses.
 * inflate turns local joint matrices into global ones by walking the parents in file order.
 * shiftPose moves each matrix on by one joint index. loadFile clears the list before readJoints
 * fills it, so a reload never mixes in joints from an earlier load.
 */
#include "engine/render/SkinnerResource.h"

#include <cstring>

#include "engine/Log.h"
#include "engine/resources/FileCache.h"

namespace eng {

void SkinnerResource::loadFile(CachedFile& file)
{
    clearJoints();
    readJoints(file.takeContents());
}

bool SkinnerResource::readJoints(const std::string& bytes)
{
    size_t at = 0;
    while (at < bytes.size()) {
        // Fewer than four bytes left cannot hold a parent index. The loop stops, and the check
        // after it reports the leftover bytes.
        if (bytes.size() - at < 4) {
            break;
        }
        const uint8_t* p = reinterpret_cast<const uint8_t*>(bytes.data() + at);
        // The parent index is read little-endian: bytes 02 00 00 00 give 2, and FF FF FF FF gives
        // -1.
        const int32_t parent = static_cast<int32_t>(uint32_t(p[0]) | (uint32_t(p[1]) << 8) |
                                                    (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
        const size_t nameStart = at + 4;
        const size_t end = bytes.find('\0', nameStart);
        if (end == std::string::npos)
            break;
        const int32_t index = static_cast<int32_t>(m_joints.size());
        // The root (index 0) may have any parent. Every later joint must name an earlier one; for
        // example, joint 3 accepts parents 0 to 2. This order lets inflate work in a single
        // forward pass.
        if (index > 0 && (parent < 0 || parent >= index)) {
            defaultLog << LogLevel::Error << "Skeleton file refused: joint " << index << " has parent " << parent
                       << ", not an earlier joint: " << getPath().toString() << LogEnd;
            m_joints.clear();
            return false;
        }
        SkinnerJoint joint;
        joint.parent = parent;
        joint.name = bytes.substr(nameStart, end - nameStart);
        defaultLog << "Skinner resource: Joint name " << joint.name << " parent " << parent << LogEnd;
        m_joints.push_back(std::move(joint));
        // Moves past the name and its ending zero byte.
        at = end + 1;
    }
    // Leftover bytes mean a partial index or a name without its zero byte. Joints read before them
    // are kept.
    if (at < bytes.size()) {
        defaultLog << LogLevel::Error << "Skeleton file ends inside a joint record after " << static_cast<int>(m_joints.size())
                   << " joints: " << getPath().toString() << LogEnd;
        return false;
    }
    return true;
}

void SkinnerResource::inflate(Pose& pose) const
{
    if (m_joints.empty() || pose.jointCount() == 0)
        return;
    // A pose with fewer joints than the skeleton is inflated over its own joints only.
    if (pose.jointCount() > m_joints.size()) {
        defaultLog << LogLevel::Error << "Not inflating: the pose has " << static_cast<int>(pose.jointCount())
                   << " joints, the skeleton " << static_cast<int>(m_joints.size()) << ": " << getPath().toString()
                   << LogEnd;
        return;
    }
    Pose::Matrices& m = pose.matrices();
    // Parents come before their joints (checked at load), so every parent is global already.
    for (size_t i = 1; i < m.size(); ++i)
        m[i] = (m[static_cast<size_t>(m_joints[i].parent)] * m[i]).eval();
}

Pose SkinnerResource::shiftPose(const Pose& pose) const
{
    if (m_joints.empty() || pose.jointCount() == 0)
        return Pose();
    Pose result(pose.jointCount());
    // With 3 joints and a 3-joint pose, matrices 0, 1 and 2 go to slots 1, 2 and 0.
    for (size_t i = 0; i < pose.jointCount(); ++i)
        result.setJoint((i + 1) % m_joints.size(), pose.getJoint(i));
    return result;
}

} // namespace eng
