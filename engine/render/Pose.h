#pragma once
#include <cstddef>
#include <vector>

#include <Eigen/StdVector>

#include "engine/Math.h"

namespace eng {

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

    const Matrices& matrices() const { return joints; }
    Matrices& matrices() { return joints; }

private:
    Matrices joints;
};

} // namespace eng
