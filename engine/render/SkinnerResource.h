#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Pose.h"
#include "engine/resources/Resource.h"
#include "engine/scene/Types.h"

namespace eng {

struct SkinnerJoint {
    int32_t parent = -1;
    std::string name;
};

// A skeleton: joint records in file order, each a signed 32-bit parent index and a
// zero-ended name; the first joint is the root.
class SkinnerResource : public Resource {
public:
    explicit SkinnerResource(const Path& path) : Resource(path) {}
    static int staticType() { return static_cast<int>(ResourceType::SkinnerResource); }
    int getType() const override { return staticType(); }
    void loadFile(CachedFile& file) override;

    // Reads joint records from the bytes; a record cut off by the end is dropped and
    // reported. A joint (other than the root) whose parent is not an earlier joint makes
    // the whole skeleton refused: the list is left empty. Answers false when the data was
    // not whole or was refused.
    bool readJoints(const std::string& bytes);

    const std::vector<SkinnerJoint>& getJoints() const { return m_joints; }
    size_t getJointCount() const { return m_joints.size(); }
    // The parent index of joint i; -1 outside the list.
    int32_t getParent(size_t i) const { return i < m_joints.size() ? m_joints[i].parent : -1; }
    void clearJoints() { m_joints.clear(); }

    // Local to global: G[0] = P[0], G[i] = G[parent(i)] x P[i]. A pose with more joints
    // than the skeleton is logged and left as it is.
    void inflate(Pose& pose) const;
    // Matrix i of the given pose placed at (i + 1) modulo the joint count.
    Pose shiftPose(const Pose& pose) const;

private:
    std::vector<SkinnerJoint> m_joints;
};

} // namespace eng
