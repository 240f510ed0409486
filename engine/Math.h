#pragma once
// Linear algebra types of the engine: column-major float matrices (translation in the last
// column), small float vectors and float quaternions.
#include <Eigen/Core>
#include <Eigen/Geometry>
#include <cstdint>

namespace eng {

using Matrix4f = Eigen::Matrix4f;
using Matrix3f = Eigen::Matrix3f;
using Vector2f = Eigen::Vector2f;
using Vector3f = Eigen::Vector3f;
using Vector4f = Eigen::Vector4f;
using Vector2i = Eigen::Vector2i;
using Vector3i = Eigen::Vector3i;
using Vector4i = Eigen::Vector4i;
using Vector4ub = Eigen::Matrix<uint8_t, 4, 1>;
using Quaternionf = Eigen::Quaternionf;

} // namespace eng
