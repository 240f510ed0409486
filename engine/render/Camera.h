#pragma once
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/Math.h"
#include "engine/render/CameraAudioImpl.h"
#include "engine/render/CameraState.h"
#include "engine/scene/KindComponent.h"

namespace eng {

class CameraResource;

// The component through which a scene is seen and heard. Its group's world matrix places
// it; it looks along its -z axis. It keeps a perspective (vertical half-angle, aspect, near,
// far) or an orthographic setting (offset and size), gives the pipeline its projection, and
// every update moves the audio listener to where it stands.
class Camera : public KindComponent<ComponentType::Camera, ResourceType::CameraResource> {
public:
    Camera(std::weak_ptr<Group> parent, const std::string& debugName);
    ~Camera() override;

    // Places the audio listener.
    void update(const float& step) override;
    // Keeps the world matrix in the state record.
    void propagateTransform(const Matrix4f& parentWorld) override;

    // Switches to the orthographic projection: view-space x and y move by the offset, then
    // the size maps onto the range 2, centred on the camera.
    void setOrthographic(const Vector2f& offset, const Vector2f& size, float nearValue, float farValue);
    // Stores a perspective (the half-angle in degrees) here and in the state record; the
    // projection kind stays as it is.
    void setPerspective(float aspectValue, const float& fovYDegrees, float nearValue, float farValue);
    void setAspect(float value);
    // Takes the resource's perspective as setPerspective does. A resource whose file was
    // refused leaves the camera unchanged.
    void applyResource(const CameraResource& resource);

    // Orthographic: scale (2 / size) after the offset, z passes through, y not flipped.
    // Perspective: perspectiveMatrix with the half-angle and the given aspect.
    Matrix4f getProjection(float viewAspect) const;
    // The projection for aspect 1 times the inverse of the group's world matrix.
    Matrix4f getViewProjection() const;
    // The six planes of the perspective view volume in world space (near, far, bottom, top,
    // right, left).
    Frustum getFrustum() const;
    // A ray from the camera through the screen point (x, y in 0..1, y downward).
    Ray getPickingRay(float x, float y) const;
    Ray getPickingRay(const Vector2f& point) const { return getPickingRay(point.x(), point.y()); }
    Vector3f worldToScreen(const Vector3f& p) const;

    float getAspect() const { return aspect; }
    float getFovY() const { return fovY; }
    float getTanFovY() const;
    float getNearPlane() const { return nearPlane; }
    float getFarPlane() const { return farPlane; }
    bool isOrthographic() const { return orthographic; }
    const Vector2f& getOrthoOffset() const { return orthoOffset; }
    const Vector2f& getOrthoSize() const { return orthoSize; }
    const CameraState& getState() const { return *state; }
    CameraState& getState() { return *state; }
    // The world matrix of the last transform pass.
    Matrix4f getWorldMatrix() const { return state->world; }

    // The world matrix of the camera's group as it stands now (not the stored one).
    Matrix4f getPlacement() const;

private:

    std::unique_ptr<CameraState> state;
    std::unique_ptr<CameraAudioImpl> audio;
    float aspect = 2.0f;
    float fovY = 30.0f * Radian::DegreeFactor;
    float nearPlane = 0.1f;
    float farPlane = 10000.0f;
    Vector2f orthoOffset = Vector2f::Zero();
    Vector2f orthoSize = Vector2f::Ones();
    bool orthographic = false;
};

// Off-centre perspective frustum matrix (column order) from the side planes at the near
// distance.
Matrix4f frustumMatrix(float left, float right, float bottom, float top, float nearValue, float farValue);
// Perspective matrix from the full vertical opening angle in degrees.
Matrix4f perspectiveDegreesMatrix(float angleDegrees, float aspect, float nearValue, float farValue);

} // namespace eng
