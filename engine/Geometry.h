#pragma once
// 2-D and 3-D geometry helpers: interpolation, segment and rectangle tests, a quadratic
// solver, projection, rotation, scale and translation matrices, rays and the view frustum.
// Single precision, no argument checks: a zero divisor gives IEEE infinity or NaN.
#include <cmath>
#include <vector>

#include "engine/Math.h"
#include "engine/Random.h"

namespace eng {

class Ray {
public:
    Ray(const Vector3f& origin, const Vector3f& direction);
    Ray(const Ray& other) = default;
    Ray& operator=(const Ray& other) = default;
    virtual ~Ray() = default;

    Vector3f origin;
    Vector3f direction;
    Vector3f inverseDirection;
};

// Six planes n·X = w with outward normals; a point is inside a plane when n·X < w.
class Frustum {
public:
    Frustum(const Vector4f& p0, const Vector4f& p1, const Vector4f& p2, const Vector4f& p3,
            const Vector4f& p4, const Vector4f& p5);
    virtual ~Frustum() = default;

    // 0 outside, 1 inside, 2 intersecting.
    int testBox(const Vector3f& centre, const Vector3f& halfExtents) const;
    // Bit i set when p lies strictly outside plane i.
    int outsidePlanes(const Vector3f& p) const;
    bool containsPoint(const Vector3f& p) const;

    Vector4f planes[6];
};

float smootherStep(float x, float edge0, float edge1);
// 1 when p lies strictly inside the rectangle, else 0.
int pointInRectangle(const Vector2f& min, const Vector2f& max, const Vector2f& p);
float cross2(const Vector2f& a, const Vector2f& b);
Vector2f lerp2(const Vector2f& a, const Vector2f& b, float t);
// False (outputs untouched) when there is no real root.
bool solveQuadratic(float a, float b, float c, float& first, float& second);
// Crossing of a0-a1 with b0-b1 (end points count); u places it on a0-a1. Parallel: false.
bool segmentIntersection(const Vector2f& a0, const Vector2f& a1, const Vector2f& b0,
                         const Vector2f& b1, float& u);
// Crossings of the segment s-e with the rectangle's edges (bottom, left, top, right); with
// exactly one crossing, the end that lies inside follows it.
std::vector<Vector2f> segmentRectangleIntersections(float x0, float y0, float x1, float y1,
                                                    const Vector2f& s, const Vector2f& e);

// (v, w): the weights of b and c.
Vector2f barycentricCoordinates(const Vector3f& a, const Vector3f& b, const Vector3f& c,
                                const Vector3f& p);
Vector3f triangleNormal(const Vector3f& o, const Vector3f& p, const Vector3f& q);
float planeDistance(const Vector3f& n, const Vector3f& q, const Vector3f& p);
Vector3f rayPlaneIntersection(const Ray& ray, const Vector3f& q, const Vector3f& n);
int pointInFrontOfRay(const Ray& ray, const Vector3f& p);
// Sphere of radius r at the origin; distance in units of the direction's length.
bool raySphereIntersection(const Ray& ray, float r, float& distance);
// Rays as moving centres (origin = position, direction = velocity).
bool sweptSphereContact(const Ray& a, const Ray& b, float ra, float rb, float& time);
float rayPointDistance(const Ray& ray, const Vector3f& c);

Matrix4f identityMatrix();
Matrix4f zeroTransform();
Matrix4f translationMatrix(const Vector3f& t);
Matrix4f scaleMatrix(const Vector3f& s);
Matrix4f axesMatrix(const Vector3f& x, const Vector3f& y, const Vector3f& z);
Matrix4f toMatrix4(const Matrix3f& m);
// Transposes of the common counter-clockwise rotations.
Matrix4f rotationX(float a);
Matrix4f rotationY(float a);
Matrix4f rotationZ(float a);
// a: half the vertical opening angle (radians); camera looks along -z.
Matrix4f perspectiveMatrix(float a, float aspect, float n, float f);
Matrix3f lookRotationScale(const Vector3f& d, const Vector3f& u, const Vector3f& s);
Vector3f matrixScale(const Matrix4f& m);
Quaternionf rotationQuaternion(const Matrix4f& m);
Matrix4f multiplyMatrices(const Matrix4f& a, const Matrix4f& b);

} // namespace eng
