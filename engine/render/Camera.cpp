/*
 * Implements the camera component. It stores perspective or orthographic settings and copies the
 * perspective values into its CameraState record. From the group's current world matrix it derives
 * the projection, view-projection, frustum planes, picking rays and screen positions. Each update
 * moves the audio listener through CameraAudioImpl, while propagateTransform only records the
 * parent's world matrix in the state. Two free helpers build perspective matrices from near-plane
 * bounds or from an angle in degrees.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <Eigen/LU>

#include "engine/Log.h"
#include "engine/render/CameraResource.h"
#include "engine/scene/Group.h"
#include "engine/scene/Transform.h"

namespace eng {

Camera::Camera(std::weak_ptr<Group> parent, const std::string& debugName)
    : KindComponent(std::move(parent), debugName),
      state(std::make_unique<CameraState>(this)),
      audio(std::make_unique<CameraAudioImpl>(this))
{
}

Camera::~Camera()
{
    audio.reset();
    state.reset();
}

void Camera::update(const float&) { audio->placeListener(); }

void Camera::propagateTransform(const Matrix4f& parentWorld) { state->world = parentWorld; }

void Camera::setOrthographic(const Vector2f& offset, const Vector2f& size, float nearValue, float farValue)
{
    orthographic = true;
    orthoOffset = offset;
    orthoSize = size;
    nearPlane = nearValue;
    farPlane = farValue;
}

void Camera::setPerspective(float aspectValue, const float& fovYDegrees, float nearValue, float farValue)
{
    aspect = aspectValue;
    // Kept in radians as the half of the vertical opening, which the frustum, picking ray and
    // tangent read directly.
    fovY = fovYDegrees * Radian::DegreeFactor;
    nearPlane = nearValue;
    farPlane = farValue;
    state->setPerspective(aspect, nearPlane, farPlane, Radian(fovY));
}

void Camera::setAspect(float value)
{
    aspect = value;
    state->setAspect(value);
}

void Camera::applyResource(const CameraResource& resource)
{
    if (!resource.hasPerspective()) {
        defaultLog << LogLevel::Warning << "Camera resource holds no perspective: " << resource.getPath().toString()
                   << LogEnd;
        return;
    }
    setPerspective(resource.aspect, resource.fovYDegrees, resource.nearPlane, resource.farPlane);
}

Matrix4f Camera::getProjection(float viewAspect) const
{
    if (orthographic) {
        Matrix4f scale = Matrix4f::Identity();
        // A size of 4 by 2 gives scales 0.5 and 1; the offset is added first, because translate is
        // the right-hand factor.
        scale(0, 0) = 2.0f / orthoSize.x();
        scale(1, 1) = 2.0f / orthoSize.y();
        Matrix4f translate = Matrix4f::Identity();
        translate(0, 3) = orthoOffset.x();
        translate(1, 3) = orthoOffset.y();
        return scale * translate;
    }
    // Uses the caller's viewAspect, not the stored aspect.
    return perspectiveMatrix(fovY, viewAspect, nearPlane, farPlane);
}

Matrix4f Camera::getViewProjection() const { return getProjection(1.0f) * getPlacement().inverse(); }

Frustum Camera::getFrustum() const
{
    const float c = std::cos(fovY);
    const float s = std::sin(fovY);
    // The horizontal half-angle is taken as fovY times aspect.
    const float ch = std::cos(fovY * aspect);
    const float sh = std::sin(fovY * aspect);
    const Vector3f normals[6] = {Vector3f(0, 0, 1),   Vector3f(0, 0, -1), Vector3f(0, -c, s),
                                 Vector3f(0, c, s),   Vector3f(ch, 0, sh), Vector3f(-ch, 0, sh)};
    // Each normal times its distance gives a point on its plane: (0, 0, -near) for the near plane,
    // (0, 0, -far) for the far one, and the camera's origin for the four sides.
    const float distances[6] = {-nearPlane, farPlane, 0, 0, 0, 0};
    const Matrix4f world = getPlacement();
    Vector4f planes[6];
    for (int i = 0; i < 6; ++i) {
        // w = 0, so the normal is rotated by the world matrix but not moved.
        const Vector3f n = (world * Vector4f(normals[i].x(), normals[i].y(), normals[i].z(), 0.0f)).head<3>();
        const Vector3f p = (world * (normals[i] * distances[i]).homogeneous()).head<3>();
        // With identity placement and near 0.1, the near plane becomes (0, 0, 1, -0.1).
        planes[i] = Vector4f(n.x(), n.y(), n.z(), n.dot(p));
    }
    return Frustum(planes[0], planes[1], planes[2], planes[3], planes[4], planes[5]);
}

Ray Camera::getPickingRay(float x, float y) const
{
    const float s = std::sin(fovY);
    const Matrix4f world = getPlacement();
    // Maps x and y from 0..1 to -1..1, flipping y; the screen centre (0.5, 0.5) gives the local
    // direction (0, 0, -1).
    const Vector4f local(aspect * (2.0f * x - 1.0f) * s, -(2.0f * y - 1.0f) * s, -1.0f, 0.0f);
    const Vector3f direction = (world * local).head<3>().normalized();
    // The ray starts at the translation column of the placement.
    return Ray(world.block<3, 1>(0, 3), direction);
}

Vector3f Camera::worldToScreen(const Vector3f& p) const
{
    const Vector4f q = getPlacement().inverse() * p.homogeneous();
    // Divides by camera-space depth and reads viewAspect and fovY from the state record, not from
    // this camera's own fields.
    const float a = q.x() / q.z() / state->viewAspect;
    const float b = q.y() / q.z();
    const float k = -2.0f * std::sin(state->fovY);
    return Vector3f(k * a, k * b, k * q.z());
}

float Camera::getTanFovY() const { return std::tan(fovY); }

Matrix4f Camera::getPlacement() const
{
    const std::shared_ptr<Group> group = getParent();
    // A camera whose group is gone stands at the identity.
    return group ? getWorldTransform(group) : Matrix4f::Identity();
}

// Near 1 and far 3 give m(2,2) = -2 and m(2,3) = -3; a symmetric frustum (l = -r, b = -t) leaves
// m(0,2) and m(1,2) at 0.
Matrix4f frustumMatrix(float l, float r, float b, float t, float n, float f)
{
    Matrix4f m = Matrix4f::Zero();
    m(0, 0) = 2.0f * n / (r - l);
    m(1, 1) = 2.0f * n / (t - b);
    m(0, 2) = (r + l) / (r - l);
    m(1, 2) = (t + b) / (t - b);
    m(2, 2) = -(f + n) / (f - n);
    m(3, 2) = -1.0f;
    m(2, 3) = -2.0f * f * n / (f - n);
    return m;
}

Matrix4f perspectiveDegreesMatrix(float angleDegrees, float aspect, float n, float f)
{
    // Half the opening angle gives the top edge at the near distance: 90 degrees and near 1 give
    // top = tan 45° = 1.
    const float top = n * std::tan(angleDegrees * 0.5f * Radian::DegreeFactor);
    const float right = top * aspect;
    return frustumMatrix(-right, right, -top, top, n, f);
}

} // namespace eng
