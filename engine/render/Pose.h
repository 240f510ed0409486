#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include <Eigen/StdVector>

#include "engine/Math.h"

namespace eng {

class Skinner;

// A skeleton's state: one 4 x 4 matrix per joint (column order, translation in the last
// column). A joint's index is its place in the list.
class Pose {
public:
    using Matrices = std::vector<Matrix4f, Eigen::aligned_allocator<Matrix4f>>;

    Pose() = default;
    // n joints, each the identity until written.
    explicit Pose(size_t jointCount);
    Pose(const Pose& other) = default;
    Pose& operator=(const Pose& other) = default;
    virtual ~Pose() = default;

    size_t jointCount() const { return joints.size(); }
    // A copy of matrix i; the identity for an index outside the list.
    Matrix4f getJoint(size_t i) const;
    // Replaces matrix i; an index outside the list changes nothing.
    void setJoint(size_t i, const Matrix4f& matrix);
    // Joints added by growing start as the identity.
    void resize(size_t jointCount);
    // Every matrix becomes its inverse.
    void invert();

    // This pose blended toward the other by t, joint by joint: translations linearly,
    // rotations by spherical interpolation along the shorter arc. The result has as many
    // joints as this pose; scale does not survive. Joints the other pose lacks count as
    // the identity.
    Pose interpolate(const Pose& other, float t) const;
    // Matrix i of the result is this[i] x other[i]. No joints when either pose has none,
    // or (logged) when the other pose has fewer joints than this one.
    Pose multiply(const Pose& other) const;
    // Local to global through the joint hierarchy of the skinner's skeleton; logged and
    // left as it is while the skinner has no skeleton.
    void inflate(const std::weak_ptr<Skinner>& skinner);
    // One Debug message per joint with its translation.
    void debugPrint() const;

    const Matrices& matrices() const { return joints; }
    Matrices& matrices() { return joints; }

private:
    Matrices joints;
};

} // namespace eng
