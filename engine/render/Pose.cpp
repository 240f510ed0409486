#include "engine/render/Pose.h"

#include <Eigen/LU>

namespace eng {

Pose::Pose(size_t jointCount) : joints(jointCount, Matrix4f::Identity()) {}

Matrix4f Pose::getJoint(size_t i) const
{
    return i < joints.size() ? joints[i] : Matrix4f::Identity();
}

void Pose::setJoint(size_t i, const Matrix4f& matrix)
{
    if (i < joints.size())
        joints[i] = matrix;
}

void Pose::resize(size_t jointCount)
{
    joints.resize(jointCount, Matrix4f::Identity());
}

void Pose::invert()
{
    for (Matrix4f& m : joints)
        m = m.inverse().eval();
}

} // namespace eng
