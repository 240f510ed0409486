/*
 * Holds a group's local matrix in a Transform component, reads and writes it as a fixed 72-byte
 * record, and offers helpers that reach a group's Transform through a weak handle. Each helper
 * goes through localMatrix, which locks the handle, requires a Group and fetches its Transform,
 * keeping it alive while the matrix is read or changed. getWorldTransform multiplies these local
 * matrices from the root down, and lookAt rebuilds the rotation columns while keeping the position
 * and scale.
 */
#include "engine/scene/Transform.h"

#include "engine/Log.h"
#include "engine/resources/TransformResource.h"
#include "engine/scene/Group.h"

#include <cmath>
#include <cstring>


namespace eng {

Transform::Transform(std::weak_ptr<Group> parent, const std::string& debugName)
    : Component(std::move(parent), debugName)
{
}

void Transform::registerSelf()
{
    registerWithScene(staticType());
}

void Transform::setResource(std::shared_ptr<Resource> newResource)
{
    Component::setResource(newResource);
    // Resources of any other kind leave the matrix as it was.
    if (TransformResource* source = dynamic_cast<TransformResource*>(newResource.get()))
        matrix = source->getMatrix();
}

void Transform::writePayload(std::ostream& out) const
{
    writeTransformRecord(out, matrix);
}

void writeTransformRecord(std::ostream& out, const Matrix4f& matrix)
{
    // 72 bytes are the 8-byte header plus 16 floats of 4 bytes each.
    unsigned char bytes[transformRecordSize] = {'M', 'A', 'T', '4', 1, 0, 0, 0};
    for (int i = 0; i < 16; ++i) {
        uint32_t bits;
        const float value = matrix.data()[i];
        std::memcpy(&bits, &value, sizeof bits);
        for (int b = 0; b < 4; ++b)
            bytes[8 + 4 * i + b] = static_cast<unsigned char>((bits >> (8 * b)) & 0xff);
    }
    out.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

bool readTransformRecord(std::istream& in, Matrix4f& matrix, const std::string& what)
{
    unsigned char bytes[transformRecordSize];
    in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    const std::streamsize got = in.gcount();
    const char* problem = nullptr;
    // Checks run in order, so a wrong tag is reported before the count, and a read of fewer than 4
    // bytes, or a good header with only 40 bytes, reports the short length.
    if (got >= 4 && std::memcmp(bytes, "MAT4", 4) != 0)
        problem = "the tag is not MAT4";
    else if (got >= 8 && (bytes[4] != 1 || bytes[5] != 0 || bytes[6] != 0 || bytes[7] != 0))
        problem = "the count is not 1";
    else if (got != static_cast<std::streamsize>(transformRecordSize))
        problem = "the record is shorter than 72 bytes";
    if (problem) {
        defaultLog << LogLevel::Error << "Transform record rejected (" << problem << "), matrix kept"
                   << (what.empty() ? std::string(".") : ": " + what) << LogEnd;
        return false;
    }
    // The matrix is written only after every check has passed.
    for (int i = 0; i < 16; ++i) {
        const unsigned char* at = bytes + 8 + 4 * i;
        // Rebuilds the bits lowest byte first, mirroring writeTransformRecord.
        const uint32_t bits = static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                              static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
        float value;
        std::memcpy(&value, &bits, sizeof value);
        matrix.data()[i] = value;
    }
    return true;
}

namespace {

// The local matrix of the handle's group, or nullptr when the handle is gone, is not a group
// or the group has no Transform. `keep` holds the Transform alive while the caller uses it.
Matrix4f* localMatrix(const std::weak_ptr<Component>& handle, std::shared_ptr<Transform>& keep)
{
    std::shared_ptr<Group> group = std::dynamic_pointer_cast<Group>(handle.lock());
    if (!group)
        return nullptr;
    keep = group->getComponent<Transform>();
    return keep ? &keep->localMatrix() : nullptr;
}

} // namespace

Vector3f getPosition(const std::weak_ptr<Component>& handle)
{
    std::shared_ptr<Transform> keep;
    const Matrix4f* matrix = localMatrix(handle, keep);
    // The translation is the top three rows of the last column.
    return matrix ? Vector3f(matrix->block<3, 1>(0, 3)) : Vector3f::Zero();
}

void setPosition(const std::weak_ptr<Component>& handle, const Vector3f& position)
{
    std::shared_ptr<Transform> keep;
    if (Matrix4f* matrix = localMatrix(handle, keep))
        matrix->block<3, 1>(0, 3) = position;
}

Matrix4f getTransform(const std::weak_ptr<Component>& handle)
{
    std::shared_ptr<Transform> keep;
    const Matrix4f* matrix = localMatrix(handle, keep);
    return matrix ? *matrix : Matrix4f::Identity();
}

void setTransform(const std::weak_ptr<Component>& handle, const Matrix4f& value)
{
    std::shared_ptr<Transform> keep;
    if (Matrix4f* matrix = localMatrix(handle, keep))
        *matrix = value;
}

Vector3f getScale(const std::weak_ptr<Component>& handle)
{
    std::shared_ptr<Transform> keep;
    const Matrix4f* matrix = localMatrix(handle, keep);
    if (!matrix)
        return Vector3f::Zero();
    // Column lengths give the scale, which rotation leaves untouched: columns (2,0,0), (0,3,0) and
    // (0,0,1) give (2,3,1).
    return Vector3f(matrix->block<3, 1>(0, 0).norm(), matrix->block<3, 1>(0, 1).norm(),
                    matrix->block<3, 1>(0, 2).norm());
}

void setScale(const std::weak_ptr<Component>& handle, const Vector3f& scale)
{
    std::shared_ptr<Transform> keep;
    Matrix4f* matrix = localMatrix(handle, keep);
    if (!matrix)
        return;
    for (int i = 0; i < 3; ++i) {
        const float length = matrix->block<3, 1>(0, i).norm();
        if (length == 0.0f)
            continue; // a collapsed axis has no direction to keep
        // The axis keeps its direction and takes the new length: a column (0,4,0) with scale 2
        // becomes (0,2,0).
        matrix->block<3, 1>(0, i) = matrix->block<3, 1>(0, i) / length * scale[i];
    }
}

void applyScale(const std::weak_ptr<Component>& handle, const Vector3f& scale)
{
    std::shared_ptr<Transform> keep;
    Matrix4f* matrix = localMatrix(handle, keep);
    if (!matrix)
        return;
    // Unlike setScale, this multiplies the current length: (0,4,0) with scale 2 becomes (0,8,0).
    for (int i = 0; i < 3; ++i)
        matrix->block<3, 1>(0, i) *= scale[i];
}

Matrix4f getWorldTransform(const std::weak_ptr<Component>& handle)
{
    std::shared_ptr<Component> component = handle.lock();
    if (!component)
        return Matrix4f::Identity();
    std::shared_ptr<Group> group = std::dynamic_pointer_cast<Group>(component);
    std::shared_ptr<Group> parent = component->getParent();
    // A non-group takes its parent's world transform and adds nothing of its own.
    if (parent && !group)
        return getWorldTransform(parent);
    // For a non-group without a parent, getTransform answers the identity.
    const Matrix4f local = getTransform(component);
    // The parent's world matrix goes on the left, so the local matrix applies first.
    if (parent)
        return getWorldTransform(parent) * local;
    return local;
}

void lookAt(const std::weak_ptr<Component>& handle, const Vector3f& target, const Vector3f& up)
{
    std::shared_ptr<Transform> keep;
    // Handles that reach no Transform are left alone before any vector maths.
    if (!localMatrix(handle, keep))
        return;
    const Vector3f scale = getScale(handle);
    const Vector3f position = getPosition(handle);
    // z points away from the target, and x and y complete a right-handed basis with it.
    const Vector3f z = -(target - position).normalized();
    const Vector3f x = up.cross(z).normalized();
    const Vector3f y = z.cross(x);
    // Starting from the current matrix keeps the translation column and bottom row.
    Matrix4f matrix = getTransform(handle);
    matrix.block<3, 1>(0, 0) = x * scale[0];
    matrix.block<3, 1>(0, 1) = y * scale[1];
    matrix.block<3, 1>(0, 2) = z * scale[2];
    setTransform(handle, matrix);
}

} // namespace eng
