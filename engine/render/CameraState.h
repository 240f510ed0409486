#pragma once
#include "engine/Math.h"
#include "engine/Random.h"

namespace eng {

class Camera;

// Copies of a camera's settings and its world matrix, as the shader uniforms and the
// screen mapping read them.
class CameraState {
public:
    explicit CameraState(Camera* owner) : camera(owner) {}

    void setAspect(float value) { aspect = value; }
    void setPerspective(float aspectValue, float nearValue, float farValue, const Radian& halfAngle)
    {
        aspect = aspectValue;
        nearPlane = nearValue;
        farPlane = farValue;
        fovY = halfAngle.value;
    }

    Camera* camera;
    float aspect = 1.0f;
    float nearPlane = 0.1f;
    float farPlane = 10000.0f;
    // Half of the vertical opening angle, radians.
    float fovY = 30.0f * Radian::DegreeFactor;
    // Divisor of x in Camera::worldToScreen.
    float viewAspect = 2.0f;
    // The camera's world matrix as the last transform pass gave it (identity before).
    Matrix4f world = Matrix4f::Identity();
};

} // namespace eng
