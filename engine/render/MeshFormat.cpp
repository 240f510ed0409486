/*
 * Turns the mesh's per-vertex arrays into GPU attribute data and keeps the arrays in step.
 * Attribute types 0 to 5 map, through parallel switches and tables, to a source array, a pixel
 * format and an element size. writeAttribute copies an array into a caller's buffer, either byte
 * for byte or converted to four floats per element. The resize helpers bring the eight arrays to
 * one length, transform moves positions, and the joint count check only logs.
 */
#include "engine/render/MeshFormat.h"

#include <algorithm>
#include <cstring>

#include "engine/Log.h"

namespace eng {

namespace {

// Pixel format values of the attribute table (the engine's pixel format numbering).
constexpr int formatInvalid = 0;
constexpr int formatRg32f = 22;
constexpr int formatRgb32f = 23;
constexpr int formatRgba32f = 24;

// Guards every table lookup below; the tables have vertexAttributeCount entries.
bool validType(int type) { return type >= 0 && type < vertexAttributeCount; }

template <class Vec>
void copyBytes(const MeshFormat::Array<Vec>& from, uint8_t* buffer, size_t size)
{
    // Example: 100 positions are 1200 bytes, so a 600-byte buffer gets the first 50 and no more.
    const size_t bytes = std::min(size, from.size() * sizeof(Vec));
    if (bytes > 0)
        std::memcpy(buffer, from.data(), bytes);
}

// Four floats per element, whole elements only.
template <class Vec>
void copyFourFloats(const MeshFormat::Array<Vec>& from, uint8_t* buffer, size_t size)
{
    // Example: a 40-byte buffer takes two elements, and its last 8 bytes are left unwritten.
    const size_t count = std::min(from.size(), size / 16);
    for (size_t i = 0; i < count; ++i) {
        float values[4];
        for (int c = 0; c < 4; ++c)
            values[c] = static_cast<float>(from[i][c]);
        std::memcpy(buffer + i * 16, values, 16);
    }
}

template <class T>
void resizeZero(MeshFormat::Array<T>& array, size_t n)
{
    // Only new elements are set to zero; existing ones keep their values.
    array.resize(n, T::Zero());
}

} // namespace

size_t MeshFormat::attributeCount(int type) const
{
    switch (type) {
    case 0: return m_positions.size();
    case 1: return m_texCoords.size();
    case 2: return m_normals.size();
    case 3: return m_tangents.size();
    case 4: return m_jointIds.size();
    case 5: return m_weights.size();
    default: return 0;
    }
}

PixelFormat MeshFormat::attributeFormat(int type) const
{
    static const int formats[vertexAttributeCount] = {formatRgb32f, formatRg32f, formatRgb32f,
                                                      formatRgba32f, formatRgba32f, formatRgba32f};
    return static_cast<PixelFormat>(validType(type) ? formats[type] : formatInvalid);
}

size_t MeshFormat::attributeSize(int type) const
{
    static const size_t sizes[vertexAttributeCount] = {12, 8, 12, 16, 16, 16};
    return validType(type) ? sizes[type] : 1;
}

void MeshFormat::writeAttribute(int type, uint8_t* buffer, size_t size) const
{
    if (!buffer)
        return;
    switch (type) {
    case 0: copyBytes(m_positions, buffer, size); break;
    case 1: copyBytes(m_texCoords, buffer, size); break;
    case 2: copyBytes(m_normals, buffer, size); break;
    case 3: copyFourFloats(m_tangents, buffer, size); break;
    case 4: copyFourFloats(m_jointIds, buffer, size); break;
    case 5: copyFourFloats(m_weights, buffer, size); break;
    default: break;
    }
}

void MeshFormat::resize(size_t n)
{
    resizeZero(m_positions, n);
    resizeZero(m_normals, n);
    resizeZero(m_tangents, n);
    resizeZero(m_bitangents, n);
    resizeZero(m_texCoords, n);
    resizeZero(m_texCoords2, n);
    resizeZero(m_jointIds, n);
    resizeZero(m_weights, n);
}

void MeshFormat::growToLargest()
{
    const size_t n = std::max({m_positions.size(), m_normals.size(), m_tangents.size(), m_bitangents.size(),
                               m_texCoords.size(), m_texCoords2.size(), m_jointIds.size(), m_weights.size()});
    resize(n);
}

size_t MeshFormat::transform(const Matrix4f& m)
{
    for (Vector3f& p : m_positions)
        p = (m * p.homogeneous()).head<3>();
    return m_positions.size();
}

bool MeshFormat::isConsistent() const
{
    const size_t n = m_positions.size();
    // Bitangents may differ in length and still pass.
    return m_normals.size() == n && m_jointIds.size() == n && m_tangents.size() == n && m_weights.size() == n &&
           m_texCoords.size() == n && m_texCoords2.size() == n;
}

void MeshFormat::checkJointCount(const Pose& other) const
{
    // Only logs; a mismatch changes nothing and is not reported to the caller.
    if (jointCount() == other.jointCount())
        return;
    defaultLog << LogLevel::Debug << "Comparison failed. Sizes: " << static_cast<uint64_t>(jointCount()) << " "
               << static_cast<uint64_t>(other.jointCount()) << LogEnd;
}

} // namespace eng
