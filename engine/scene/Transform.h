#pragma once
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "engine/scene/Component.h"

namespace eng {

// A group's local 4 x 4 matrix (column after column, translation in elements 12-14).
class Transform : public Component {
public:
    Transform(std::weak_ptr<Group> parent, const std::string& debugName);

    static int staticType() { return static_cast<int>(ComponentType::Transform); }
    static int staticResourceType() { return static_cast<int>(ResourceType::TransformResource); }

    int getType() const override { return staticType(); }
    int getResourceType() const override { return staticResourceType(); }
    void setResource(std::shared_ptr<Resource> newResource) override;
    void link(const ComponentList&) override {}
    void writePayload(std::ostream& out) const override;
    void onActiveChanged(bool) override {}
    void update(const float&) override {}
    void propagateTransform(const Matrix4f&) override {}
    void registerSelf() override;

    Matrix4f getMatrix() const { return matrix; }
    void setMatrix(const Matrix4f& value) { matrix = value; }
    Matrix4f& localMatrix() { return matrix; }

private:
    Matrix4f matrix = Matrix4f::Identity();
};

// The "MAT4" record: 4-byte tag, unsigned 32-bit count 1, 16 floats column after column.
constexpr size_t transformRecordSize = 72;
void writeTransformRecord(std::ostream& out, const Matrix4f& matrix);
// Reads one "MAT4" record. A missing tag, a count other than 1 or fewer than 72 bytes leave
// `matrix` unchanged, log one Error naming `what`, and answer false.
bool readTransformRecord(std::istream& in, Matrix4f& matrix, const std::string& what = "");

// Helpers on weak handles to groups. Expired handles, non-groups and groups without a
// Transform child give zero vectors and identity matrices; the setters then do nothing.
Vector3f getPosition(const std::weak_ptr<Component>& handle);
void setPosition(const std::weak_ptr<Component>& handle, const Vector3f& position);
Matrix4f getTransform(const std::weak_ptr<Component>& handle);
void setTransform(const std::weak_ptr<Component>& handle, const Matrix4f& matrix);
Vector3f getScale(const std::weak_ptr<Component>& handle);
void setScale(const std::weak_ptr<Component>& handle, const Vector3f& scale);
void applyScale(const std::weak_ptr<Component>& handle, const Vector3f& scale);
// Product of the local matrices from the root down; a component stands where its group
// stands, and a group without a Transform counts as the identity.
Matrix4f getWorldTransform(const std::weak_ptr<Component>& handle);
void lookAt(const std::weak_ptr<Component>& handle, const Vector3f& target, const Vector3f& up);

} // namespace eng
