/*
 * Stores and combines per-joint matrices. Blending splits each matrix into a translation and a
 * rotation quaternion, then rebuilds it, while multiply takes plain per-joint matrix products.
 * inflate hands the pose to the skeleton resource of a loaded Skinner, which rewrites it in place.
 */
#include "engine/render/Pose.h"

#include <Eigen/Geometry>
#include <Eigen/LU>

#include "engine/Log.h"
#include "engine/render/Skinner.h"
#include "engine/render/SkinnerResource.h"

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
    // Existing joints keep their matrices, and shrinking drops joints from the end.
    joints.resize(jointCount, Matrix4f::Identity());
}

void Pose::invert()
{
    for (Matrix4f& m : joints)
        m = m.inverse().eval();
}

Pose Pose::interpolate(const Pose& other, float t) const
{
    Pose result(joints.size());
    for (size_t i = 0; i < joints.size(); ++i) {
        const Matrix4f& a = joints[i];
        // getJoint makes a shorter other pose count as the identity for the joints it lacks.
        const Matrix4f b = other.getJoint(i);
        // For t = 0.25 and translations (0,0,0) and (4,0,0), this gives (1,0,0).
        const Vector3f translation = a.block<3, 1>(0, 3) * (1.0f - t) + b.block<3, 1>(0, 3) * t;
        // Only the upper-left 3 x 3 block is read, so any scale or shear in it is lost when it
        // becomes a quaternion.
        const Quaternionf qa(Matrix3f(a.block<3, 3>(0, 0)));
        const Quaternionf qb(Matrix3f(b.block<3, 3>(0, 0)));
        // Shorter arc; nearly equal rotations are blended linearly.
        const Quaternionf q = qa.slerp(t, qb).normalized();
        // Starting from the identity keeps the bottom row at 0 0 0 1.
        Matrix4f m = Matrix4f::Identity();
        m.block<3, 3>(0, 0) = q.toRotationMatrix();
        m.block<3, 1>(0, 3) = translation;
        result.joints[i] = m;
    }
    return result;
}

Pose Pose::multiply(const Pose& other) const
{
    if (joints.empty() || other.joints.empty())
        return Pose();
    // A longer other pose is allowed; its extra joints are ignored.
    if (other.joints.size() < joints.size()) {
        defaultLog << LogLevel::Error << "Pose multiply: the other pose has " << static_cast<int>(other.joints.size())
                   << " joints, fewer than " << static_cast<int>(joints.size()) << LogEnd;
        return Pose();
    }
    Pose result(joints.size());
    for (size_t i = 0; i < joints.size(); ++i)
        result.joints[i] = joints[i] * other.joints[i];
    return result;
}

void Pose::inflate(const std::weak_ptr<Skinner>& skinner)
{
    // The lock fails once the Skinner is gone, which takes the same logged path as an unloaded
    // one.
    const std::shared_ptr<Skinner> owner = skinner.lock();
    // The cast yields null when the Skinner has no resource or a resource of another kind.
    std::shared_ptr<SkinnerResource> skeleton =
        owner ? std::dynamic_pointer_cast<SkinnerResource>(owner->getResource()) : nullptr;
    if (!skeleton) {
        defaultLog << "Not inflating: Skinner is not yet loaded!" << LogEnd;
        return;
    }
    skeleton->inflate(*this);
}

void Pose::debugPrint() const
{
    for (size_t i = 0; i < joints.size(); ++i) {
        const Matrix4f& m = joints[i];
        defaultLog << "Joint " << static_cast<int>(i) << " name " << "" << " pos " << m(0, 3) << "," << m(1, 3) << ","
                   << m(2, 3) << LogEnd;
    }
}

} // namespace eng
