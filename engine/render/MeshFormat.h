#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <Eigen/StdVector>

#include "engine/Math.h"
#include "engine/render/Pose.h"

namespace eng {

// The engine's pixel formats (Rg32f 22, Rgb32f 23, Rgba32f 24), declared with their table.
enum class PixelFormat : int32_t;

// The vertex attributes that reach the GPU. Outside compatibility mode the value is the
// shader attribute slot; in compatibility mode position is the fixed-function vertex array
// and the others are the texture coordinate arrays of units 0 to 4.
enum class VertexAttribute : int32_t {
    position = 0,
    texCoords = 1,
    normal = 2,
    tangent = 3,
    jointId = 4,
    weight = 5,
};

constexpr int vertexAttributeCount = 6;

// One mesh in main memory: eight per-vertex arrays, a triangle index list and the inverse
// bind matrices of its skeleton. Filled by the geometry file reader or directly by the game.
class MeshFormat {
public:
    template <class T>
    using Array = std::vector<T, Eigen::aligned_allocator<T>>;

    MeshFormat() = default;
    MeshFormat(const MeshFormat&) = default;
    MeshFormat& operator=(const MeshFormat&) = default;
    MeshFormat(MeshFormat&&) = default;
    MeshFormat& operator=(MeshFormat&&) = default;
    ~MeshFormat() = default;

    Array<Vector3f>& positions() { return m_positions; }
    Array<Vector3f>& normals() { return m_normals; }
    // w is the handedness, +1 or -1.
    Array<Vector4f>& tangents() { return m_tangents; }
    // w is not used.
    Array<Vector4f>& bitangents() { return m_bitangents; }
    Array<Vector2f>& texCoords() { return m_texCoords; }
    Array<Vector2f>& texCoords2() { return m_texCoords2; }
    Array<Vector4ub>& jointIds() { return m_jointIds; }
    Array<Vector4f>& weights() { return m_weights; }
    std::vector<uint32_t>& indices() { return m_indices; }
    Pose& pose() { return m_pose; }

    const Array<Vector3f>& positions() const { return m_positions; }
    const Array<Vector3f>& normals() const { return m_normals; }
    const Array<Vector4f>& tangents() const { return m_tangents; }
    const Array<Vector4f>& bitangents() const { return m_bitangents; }
    const Array<Vector2f>& texCoords() const { return m_texCoords; }
    const Array<Vector2f>& texCoords2() const { return m_texCoords2; }
    const Array<Vector4ub>& jointIds() const { return m_jointIds; }
    const Array<Vector4f>& weights() const { return m_weights; }
    const std::vector<uint32_t>& indices() const { return m_indices; }
    const Pose& pose() const { return m_pose; }

    size_t vertexCount() const { return m_positions.size(); }
    size_t indexCount() const { return m_indices.size(); }
    size_t jointCount() const { return m_pose.jointCount(); }
    std::vector<uint32_t> copyIndices() const { return m_indices; }

    // Element count of the attribute's source array; 0 for a type outside 0-5.
    size_t attributeCount(int type) const;
    // Rgb32f, Rg32f, Rgb32f, Rgba32f, Rgba32f, Rgba32f for the types 0-5; InvalidFormat else.
    PixelFormat attributeFormat(int type) const;
    // Bytes per element of the attribute's format (12, 8, 12, 16, 16, 16); 1 outside 0-5.
    size_t attributeSize(int type) const;
    // Fills the buffer (meant to be attributeCount x attributeSize bytes) with the attribute:
    // positions, texture coordinates and normals as their bytes; tangents and weights as
    // four floats per vertex; joint ids widened to four floats 0-255 per vertex. Never writes
    // past `size` bytes; a type outside 0-5 writes nothing.
    void writeAttribute(int type, uint8_t* buffer, size_t size) const;
    void writeAttribute(int type, std::vector<uint8_t>& buffer) const
    {
        writeAttribute(type, buffer.data(), buffer.size());
    }

    // All eight attribute arrays to n elements; added elements are zero. Indices and pose
    // stay as they are.
    void resize(size_t n);
    // All eight attribute arrays to the largest element count among them.
    void growToLargest();
    // Every position p becomes the x, y, z of m x (p, 1) (no division by w). Answers the
    // number of positions.
    size_t transform(const Matrix4f& m);
    // Normals, joint ids, tangents, weights and both texture coordinate sets have one
    // element per position (bitangents are not checked).
    bool isConsistent() const;

    Matrix4f getInverseBindMatrix(size_t i) const { return m_pose.getJoint(i); }
    void invertJointMatrices() { m_pose.invert(); }
    void setJointCount(size_t n) { m_pose.resize(n); }
    // Logs the two joint counts at Debug when they differ.
    void checkJointCount(const Pose& other) const;

private:
    Array<Vector3f> m_positions;
    Array<Vector3f> m_normals;
    Array<Vector4f> m_tangents;
    Array<Vector4f> m_bitangents;
    Array<Vector2f> m_texCoords;
    Array<Vector2f> m_texCoords2;
    Array<Vector4ub> m_jointIds;
    Array<Vector4f> m_weights;
    std::vector<uint32_t> m_indices;
    Pose m_pose;
};

} // namespace eng
