/*
 * Implements the geometry helpers on Eigen vectors and matrices. Ray caches the reciprocal of its
 * direction when it is constructed. Frustum tests boxes and points against its six planes.
 * segmentRectangleIntersections builds on segmentIntersection and pointInRectangle, and
 * sweptSphereContact builds on solveQuadratic. The matrix builders give 4x4 transforms with a 1 in
 * the bottom-right corner.
 */
#include "engine/Geometry.h"

#include <algorithm>
#include <utility>

namespace eng {

// The reciprocals are computed only here, so they no longer match if direction is reassigned
// later.
Ray::Ray(const Vector3f& origin_, const Vector3f& direction_)
    : origin(origin_),
      direction(direction_),
      inverseDirection(1.0f / direction_.x(), 1.0f / direction_.y(), 1.0f / direction_.z())
{
}

Frustum::Frustum(const Vector4f& p0, const Vector4f& p1, const Vector4f& p2, const Vector4f& p3,
                 const Vector4f& p4, const Vector4f& p5)
    : planes{p0, p1, p2, p3, p4, p5}
{
}

int Frustum::testBox(const Vector3f& c, const Vector3f& e) const
{
    int result = 1;
    for (const Vector4f& plane : planes) {
        const Vector3f n = plane.head<3>();
        // s is the centre's signed distance past the plane, and rho is the box's projected radius
        // along the normal. Example: normal (1,0,0), w 5, centre (7,0,0) and half extents (1,1,1)
        // give s 2 > rho 1, so the box is wholly outside.
        const float s = n.dot(c) - plane.w();
        const float rho = std::abs(n.x()) * e.x() + std::abs(n.y()) * e.y() + std::abs(n.z()) * e.z();
        if (s > rho)
            return 0;
        // Within rho of the plane the box straddles it. The result stays 2 even if later planes
        // find the box inside, but any later plane can still return 0.
        if (s > -rho)
            result = 2;
    }
    return result;
}

int Frustum::outsidePlanes(const Vector3f& p) const
{
    int mask = 0;
    for (int i = 0; i < 6; ++i) {
        const Vector3f n = planes[i].head<3>();
        // Subtracting w·n gives p's offset from the plane's point w·n, so the dot product is n·p −
        // w·|n|². This matches testBox's signed distance only for unit normals.
        if ((p - planes[i].w() * n).dot(n) > 0.0f)
            mask |= 1 << i;
    }
    return mask;
}

bool Frustum::containsPoint(const Vector3f& p) const { return outsidePlanes(p) == 0; }

float smootherStep(float x, float edge0, float edge1)
{
    // The position between the edges is clamped to [0,1] before the curve 6t⁵ − 15t⁴ + 10t³ is
    // applied; x 0.25 between 0 and 1 gives 0.103515625.
    float t = (x - edge0) / (edge1 - edge0);
    if (t > 1.0f)
        t = 1.0f;
    else if (t < 0.0f)
        t = 0.0f;
    return t * t * t * ((6.0f * t - 15.0f) * t + 10.0f);
}

int pointInRectangle(const Vector2f& min, const Vector2f& max, const Vector2f& p)
{
    return min.x() < p.x() && min.y() < p.y() && p.x() < max.x() && p.y() < max.y() ? 1 : 0;
}

float cross2(const Vector2f& a, const Vector2f& b) { return a.x() * b.y() - a.y() * b.x(); }

Vector2f lerp2(const Vector2f& a, const Vector2f& b, float t) { return a + (b - a) * t; }

bool solveQuadratic(float a, float b, float c, float& first, float& second)
{
    const float d = b * b - 4.0f * a * c;
    // Written as !(d >= 0) so that a NaN discriminant is also rejected.
    if (!(d >= 0.0f))
        return false;
    const float root = std::sqrt(d);
    const float inv = 1.0f / (2.0f * a);
    // first takes +sqrt and second −sqrt. Example: a 1, b −3, c 2 gives d 1, first 2 and second 1.
    first = (root - b) * inv;
    second = (-b - root) * inv;
    return true;
}

bool segmentIntersection(const Vector2f& a0, const Vector2f& a1, const Vector2f& b0,
                         const Vector2f& b1, float& u)
{
    const Vector2f r = a1 - a0;
    const Vector2f q = b1 - b0;
    // w runs from b1 to a1, so tn = den·(1 − t) and sn = den·(1 − s), where t and s are the
    // crossing's fractions along each segment.
    const Vector2f w = a1 - b1;
    const float den = cross2(r, q);
    if (std::abs(den) == 0.0f)
        return false;
    const float tn = cross2(w, q);
    const float sn = cross2(w, r);
    bool crosses;
    // Comparing the numerators with den in den's own sign checks that t and s lie in [0,1] without
    // dividing.
    if (den > 0.0f)
        crosses = 0.0f <= tn && tn <= den && 0.0f <= sn && sn <= den;
    else
        crosses = den <= tn && tn <= 0.0f && den <= sn && sn <= 0.0f;
    if (!crosses)
        return false;
    // Example: a from (0,0) to (2,0) and b from (1,−1) to (1,1) give den 4, tn 2, sn 2 and u 0.5,
    // a crossing at (1,0).
    u = 1.0f - tn / den;
    return true;
}

std::vector<Vector2f> segmentRectangleIntersections(float x0, float y0, float x1, float y1,
                                                    const Vector2f& s, const Vector2f& e)
{
    // A crossing exactly at a corner is found on both of that corner's edges, so it appears twice.
    const Vector2f edges[4][2] = {
        {{x0, y0}, {x1, y0}},
        {{x0, y0}, {x0, y1}},
        {{x1, y1}, {x0, y1}},
        {{x1, y1}, {x1, y0}},
    };
    std::vector<Vector2f> points;
    for (const auto& edge : edges) {
        float u = 0.0f;
        if (segmentIntersection(s, e, edge[0], edge[1], u))
            points.push_back(s + u * (e - s));
    }
    // With exactly one crossing, the inside end is added so that the result is a clipped segment.
    // pointInRectangle is strict, so an end lying on the boundary adds nothing.
    if (points.size() == 1) {
        const Vector2f min(x0, y0);
        const Vector2f max(x1, y1);
        if (pointInRectangle(min, max, s))
            points.push_back(s);
        else if (pointInRectangle(min, max, e))
            points.push_back(e);
    }
    return points;
}

Vector2f barycentricCoordinates(const Vector3f& a, const Vector3f& b, const Vector3f& c,
                                const Vector3f& p)
{
    const Vector3f e0 = b - a;
    const Vector3f e1 = c - a;
    const Vector3f e2 = p - a;
    const float d00 = e0.dot(e0);
    const float d01 = e1.dot(e0);
    const float d11 = e1.dot(e1);
    const float d20 = e2.dot(e0);
    const float d21 = e2.dot(e1);
    // den is |e0|²|e1|² − (e0·e1)², which is 0 for a degenerate triangle. Example: a at the
    // origin, b (1,0,0), c (0,1,0) and p (0.25,0.5,0) give (0.25, 0.5).
    const float den = d11 * d00 - d01 * d01;
    return Vector2f((d11 * d20 - d21 * d01) / den, (d21 * d00 - d20 * d01) / den);
}

Vector3f triangleNormal(const Vector3f& o, const Vector3f& p, const Vector3f& q)
{
    // This is (q−o)×(p−o), so for a given winding it points opposite to (p−o)×(q−o); the result is
    // not normalised.
    return (q - o).cross(p - o);
}

// The signed distance of p from the plane through q, scaled by the length of n.
float planeDistance(const Vector3f& n, const Vector3f& q, const Vector3f& p) { return (p - q).dot(n); }

Vector3f rayPlaneIntersection(const Ray& ray, const Vector3f& q, const Vector3f& n)
{
    const float t = n.dot(ray.origin - q) / n.dot(ray.direction);
    // Subtracting t·direction equals adding the usual ray parameter −t, so the point lies on the
    // plane whichever way the ray faces.
    return ray.origin - ray.direction * t;
}

int pointInFrontOfRay(const Ray& ray, const Vector3f& p)
{
    // A point level with the origin (dot product 0) counts as in front.
    return ray.direction.dot(p - ray.origin) >= 0.0f ? 1 : 0;
}

bool raySphereIntersection(const Ray& ray, float r, float& distance)
{
    const Vector3f& o = ray.origin;
    const Vector3f& d = ray.direction;
    const float a = d.dot(d);
    // The coefficients of |o + t·d|² = r² as a quadratic in t.
    const float b = 2.0f * d.dot(o);
    const float c = o.dot(o) - r * r;
    const float disc = b * b - 4.0f * a * c;
    if (disc < 0.0f)
        return false;
    const float root = std::sqrt(disc);
    // q is a root times a, and c/q gives the other root because the roots multiply to c/a.
    // Example: origin (0,0,−5), direction (0,0,1) and r 1 give b −10, c 24, disc 4, q 4, roots 4
    // and 6, distance 4.
    const float q = b < 0.0f ? (-b - root) / 2.0f : (root - b) / 2.0f;
    float t0 = q / a;
    float t1 = c / q;
    if (t0 > t1)
        std::swap(t0, t1);
    if (t1 < 0.0f)
        return false;
    // When the origin is inside the sphere, t0 is negative and the exit distance t1 is used
    // instead.
    distance = t0 >= 0.0f ? t0 : t1;
    return true;
}

bool sweptSphereContact(const Ray& a, const Ray& b, float ra, float rb, float& time)
{
    const Vector3f dp = b.origin - a.origin;
    const Vector3f dv = b.direction - a.direction;
    const float reach = ra + rb;
    const float c = dp.dot(dp) - reach * reach;
    // The spheres already touch or overlap at time 0.
    if (c <= 0.0f) {
        time = 0.0f;
        return true;
    }
    float first = 0.0f;
    float second = 0.0f;
    if (!solveQuadratic(dv.dot(dv), 2.0f * dp.dot(dv), c, first, second))
        return false;
    // Because c > 0, both roots share a sign, so a negative time means the closest approach lies
    // in the past.
    time = std::min(first, second);
    return true;
}

float rayPointDistance(const Ray& ray, const Vector3f& c)
{
    const Vector3f p = ray.origin - c;
    // Removes p's component along direction and takes the length of the rest; the result is a true
    // distance only for a unit direction.
    return (ray.direction * ray.direction.dot(p) - p).norm();
}

Matrix4f identityMatrix() { return Matrix4f::Identity(); }

Matrix4f zeroTransform()
{
    Matrix4f m = Matrix4f::Zero();
    // Only the homogeneous 1 is set, so this matrix maps every point to the origin.
    m(3, 3) = 1.0f;
    return m;
}

Matrix4f translationMatrix(const Vector3f& t)
{
    Matrix4f m = Matrix4f::Identity();
    // The translation goes in the last column, for column vectors multiplied on the right.
    m.block<3, 1>(0, 3) = t;
    return m;
}

Matrix4f scaleMatrix(const Vector3f& s)
{
    Matrix4f m = Matrix4f::Zero();
    m(0, 0) = s.x();
    m(1, 1) = s.y();
    m(2, 2) = s.z();
    m(3, 3) = 1.0f;
    return m;
}

Matrix4f axesMatrix(const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    Matrix4f m = Matrix4f::Zero();
    m.block<3, 1>(0, 0) = x;
    m.block<3, 1>(0, 1) = y;
    m.block<3, 1>(0, 2) = z;
    m(3, 3) = 1.0f;
    return m;
}

Matrix4f toMatrix4(const Matrix3f& m3)
{
    Matrix4f m = Matrix4f::Zero();
    m.block<3, 3>(0, 0) = m3;
    m(3, 3) = 1.0f;
    return m;
}

Matrix4f rotationX(float a)
{
    const float c = std::cos(a);
    const float s = std::sin(a);
    Matrix4f m;
    m << 1, 0, 0, 0,
         0, c, s, 0,
         0, -s, c, 0,
         0, 0, 0, 1;
    return m;
}

Matrix4f rotationY(float a)
{
    const float c = std::cos(a);
    const float s = std::sin(a);
    Matrix4f m;
    m << c, 0, -s, 0,
         0, 1, 0, 0,
         s, 0, c, 0,
         0, 0, 0, 1;
    return m;
}

Matrix4f rotationZ(float a)
{
    const float c = std::cos(a);
    const float s = std::sin(a);
    Matrix4f m;
    m << c, s, 0, 0,
         -s, c, 0, 0,
         0, 0, 1, 0,
         0, 0, 0, 1;
    return m;
}

Matrix4f perspectiveMatrix(float a, float aspect, float n, float f)
{
    const float top = n * std::tan(a);
    Matrix4f m = Matrix4f::Zero();
    // top is the near plane's half height, so this reduces to 1/tan(a); a = π/4 gives 1, and
    // aspect 2 then gives m(0,0) 0.5.
    m(1, 1) = 2.0f * n / (top - (-top));
    m(0, 0) = m(1, 1) / aspect;
    // After the divide by −z, depth −n maps to −1 and depth −f to +1, the OpenGL clip convention.
    m(2, 2) = -(f + n) / (f - n);
    m(3, 2) = -1.0f;
    m(2, 3) = -2.0f * f * n / (f - n);
    return m;
}

Matrix3f lookRotationScale(const Vector3f& d, const Vector3f& u, const Vector3f& s)
{
    // f points away from the look direction. r = u×f, normalised, and v = f×r complete the basis;
    // u must not be parallel to d, and d needs unit length for the columns to come out with
    // lengths s.
    const Vector3f f = -d;
    const Vector3f r = u.cross(f).normalized();
    const Vector3f v = f.cross(r);
    Matrix3f m;
    m.col(0) = r * s.x();
    m.col(1) = v * s.y();
    m.col(2) = f * s.z();
    return m;
}

Vector3f matrixScale(const Matrix4f& m)
{
    // The column lengths of the upper 3x3, which are the scale factors when that block is a
    // rotation times a scale.
    return Vector3f(m.col(0).norm(), m.col(1).norm(), m.col(2).norm());
}

Quaternionf rotationQuaternion(const Matrix4f& m)
{
    // Eigen converts this block as if it were a pure rotation, so any scale should be divided out
    // before the call.
    const Matrix3f r = m.block<3, 3>(0, 0);
    return Quaternionf(r);
}

Matrix4f multiplyMatrices(const Matrix4f& a, const Matrix4f& b) { return a * b; }

} // namespace eng
