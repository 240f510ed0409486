/*
 * Pins down the engine's free geometry functions, the Frustum class and Radian with table-driven
 * and hand-traced cases. Each test builds inputs, calls one family of functions and compares the
 * results, with a tolerance wherever float rounding matters. Several cases preload reference
 * outputs and check that they stay unwritten when a function reports no result. The expectPoints
 * helper and the unitCube fixture are shared across tests; no other state passes between them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Geometry.h"

namespace {

using eng::Vector2f;
using eng::Vector3f;
using eng::Vector4f;

// Single-precision pi for quarter and half turns; rounding in it is one reason rotation results
// are compared with a tolerance.
const float Pi = 3.14159265358979f;

// Compares two point lists in order with a 1e-5 tolerance per coordinate. A size mismatch returns
// from this helper before the loop, so indexing never runs past either vector.
void expectPoints(const std::vector<Vector2f>& actual, const std::vector<Vector2f>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x(), expected[i].x(), 1e-5f) << "point " << i;
        EXPECT_NEAR(actual[i].y(), expected[i].y(), 1e-5f) << "point " << i;
    }
}

TEST(Geometry, SmootherStepClampsAndPassesHalfWay)
{
    // With edges 2 and 4, inputs at or below 2 give 0, inputs at or above 4 give 1, and the
    // midpoint 3 gives exactly 0.5.
    const std::pair<float, float> cases[] = {{-1.0f, 0.0f}, {2.0f, 0.0f}, {3.0f, 0.5f},
                                             {4.0f, 1.0f},  {9.0f, 1.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(eng::smootherStep(c.first, 2.0f, 4.0f), c.second) << c.first;
}

TEST(Geometry, SolveQuadraticRootsAndNoRealRoot)
{
    // Both outputs start at 7 so the no-root call can be shown to leave them unwritten.
    float first = 7.0f;
    float second = 7.0f;
    // x² + 1 has discriminant 0 − 4 = −4, so there is no real root.
    EXPECT_FALSE(eng::solveQuadratic(1.0f, 0.0f, 1.0f, first, second));
    EXPECT_EQ(first, 7.0f);
    EXPECT_EQ(second, 7.0f);
    ASSERT_TRUE(eng::solveQuadratic(1.0f, -2.0f, 1.0f, first, second)); // d = 0
    EXPECT_FLOAT_EQ(first, 1.0f);
    EXPECT_FLOAT_EQ(second, 1.0f);
    // 2x² − 2x − 4 has discriminant 4 + 32 = 36, giving (2 ± 6) / 4 = 2 and −1; the expected order
    // puts the + root first.
    ASSERT_TRUE(eng::solveQuadratic(2.0f, -2.0f, -4.0f, first, second)); // roots 2, -1
    EXPECT_FLOAT_EQ(first, 2.0f);
    EXPECT_FLOAT_EQ(second, -1.0f);
}

TEST(Geometry, SegmentIntersectionCountsEndsButNotParallels)
{
    struct Case {
        Vector2f a0, a1, b0, b1;
        bool crosses;
        float u;
    };
    // u is the fraction along A where B crosses it: in the first case B is the line x = 1 on a
    // segment from 0 to 4, so u = 1/4. Touching ends count as crossings, while collinear overlap
    // and parallel segments do not.
    const Case cases[] = {
        {{0, 0}, {4, 0}, {1, -1}, {1, 1}, true, 0.25f},
        {{4, 0}, {0, 0}, {1, -1}, {1, 1}, true, 0.75f}, // den of the other sign
        {{0, 0}, {4, 0}, {0, -1}, {0, 1}, true, 0.0f},  // at A's start
        {{0, 0}, {4, 0}, {4, 0}, {4, 3}, true, 1.0f},   // end point to end point
        {{0, 0}, {4, 0}, {5, -1}, {5, 1}, false, 0.0f},
        {{0, 0}, {4, 0}, {1, 0.5f}, {1, 2}, false, 0.0f},
        {{0, 0}, {4, 0}, {1, 0}, {6, 0}, false, 0.0f},  // collinear overlap
        {{0, 0}, {4, 0}, {0, 1}, {4, 1}, false, 0.0f},  // parallel
    };
    for (const Case& c : cases) {
        // −9 is a sentinel: the check below expects it to survive every call that reports no
        // crossing.
        float u = -9.0f;
        const bool crosses = eng::segmentIntersection(c.a0, c.a1, c.b0, c.b1, u);
        EXPECT_EQ(crosses, c.crosses);
        EXPECT_FLOAT_EQ(u, c.crosses ? c.u : -9.0f);
    }
}

TEST(Geometry, SegmentAgainstRectangle)
{
    // Rectangle (0, 0) - (4, 2); edges bottom, left, top, right.
    struct Case {
        const char* what;
        Vector2f s, e;
        std::vector<Vector2f> points;
    };
    // Each hit list holds two points. When one end lies inside, that end stands in for the second
    // crossing, and a segment through the corner (0, 0) meets both the bottom and left edges
    // there, so the corner appears twice.
    const std::vector<Case> cases = {
        {"outside to outside, left to right", {-1, 1}, {5, 1}, {{0, 1}, {4, 1}}},
        {"outside to outside, top to bottom", {2, 3}, {2, -1}, {{2, 0}, {2, 2}}},
        {"inside to outside: crossing then start", {2, 1}, {6, 1}, {{4, 1}, {2, 1}}},
        {"outside to inside: crossing then end", {2, -2}, {2, 1}, {{2, 0}, {2, 1}}},
        {"wholly inside", {1, 1}, {3, 1}, {}},
        {"wholly outside", {-3, -3}, {-1, 5}, {}},
        {"touching a corner only", {-1, 1}, {1, -1}, {{0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectPoints(eng::segmentRectangleIntersections(0, 0, 4, 2, c.s, c.e), c.points);
    }
}

TEST(Geometry, PointInRectangleIsStrict)
{
    const Vector2f min(0, 0), max(4, 2);
    EXPECT_EQ(eng::pointInRectangle(min, max, {1, 1}), 1);
    // A point on an edge counts as outside: 1 only for the strict interior, 0 on the left edge x =
    // 0 and on the top edge y = 2.
    EXPECT_EQ(eng::pointInRectangle(min, max, {0, 1}), 0);
    EXPECT_EQ(eng::pointInRectangle(min, max, {1, 2}), 0);
}

TEST(Geometry, RotationsAreTransposesOfCounterClockwise)
{
    // The engine's rotations equal the transpose of Eigen's counter-clockwise ones, i.e. a turn by
    // −a. That puts +sin a at (0, 1) and sends the x axis onto −y at a quarter turn.
    const float a = 0.3f;
    const Eigen::Matrix3f ccwZ = Eigen::AngleAxisf(a, Vector3f::UnitZ()).toRotationMatrix();
    const Eigen::Matrix3f ccwX = Eigen::AngleAxisf(a, Vector3f::UnitX()).toRotationMatrix();
    const Eigen::Matrix3f ccwY = Eigen::AngleAxisf(a, Vector3f::UnitY()).toRotationMatrix();
    EXPECT_TRUE((eng::rotationZ(a).topLeftCorner(3, 3).isApprox(ccwZ.transpose())));
    EXPECT_TRUE((eng::rotationX(a).topLeftCorner(3, 3).isApprox(ccwX.transpose())));
    EXPECT_TRUE((eng::rotationY(a).topLeftCorner(3, 3).isApprox(ccwY.transpose())));
    EXPECT_FLOAT_EQ(eng::rotationZ(a)(0, 1), std::sin(a));

    const Vector4f turned = eng::rotationZ(Pi / 2) * Vector4f(1, 0, 0, 0);
    EXPECT_LT((turned - Vector4f(0, -1, 0, 0)).norm(), 1e-6f);
    // The bottom row is 0, 0, 0, 1, so w passes through the rotation unchanged.
    EXPECT_EQ(eng::rotationX(a)(3, 3), 1.0f);
    EXPECT_EQ(eng::rotationX(a).row(3).head<3>(), Eigen::RowVector3f::Zero());
}

TEST(Geometry, PerspectiveMatrix)
{
    // 15° in radians. The expectations take m(1, 1) as cot(a) itself, so the angle given is used
    // whole, not halved.
    const float a = 15.0f * eng::Radian::DegreeFactor;
    const eng::Matrix4f m = eng::perspectiveMatrix(a, 1.5f, 0.1f, 10000.0f);
    EXPECT_NEAR(m(1, 1), 1.0f / std::tan(a), 1e-3f);
    EXPECT_FLOAT_EQ(m(0, 0), m(1, 1) / 1.5f);
    EXPECT_FLOAT_EQ(m(2, 2), -(10000.0f + 0.1f) / (10000.0f - 0.1f));
    EXPECT_FLOAT_EQ(m(2, 3), -2.0f * 10000.0f * 0.1f / (10000.0f - 0.1f));
    EXPECT_EQ(m(3, 2), -1.0f);
    EXPECT_EQ(m(3, 3), 0.0f);
    // A point on the near plane straight ahead lands at depth -1.
    const Vector4f clip = m * Vector4f(0, 0, -0.1f, 1);
    EXPECT_NEAR(clip.z() / clip.w(), -1.0f, 1e-4f);
}

TEST(Geometry, MatrixBuildersPlaceTranslationInTheLastColumn)
{
    const eng::Matrix4f t = eng::translationMatrix({1, 2, 3});
    EXPECT_EQ(t.col(3), Vector4f(1, 2, 3, 1));
    const eng::Matrix4f s = eng::scaleMatrix({2, 3, 4});
    const eng::Matrix4f ts = eng::multiplyMatrices(t, s);
    // t · s scales first, then translates: (1, 1, 1) becomes (2, 3, 4) and then (3, 5, 7).
    EXPECT_EQ(ts * Vector4f(1, 1, 1, 1), Vector4f(3, 5, 7, 1));
    // The scale is recovered from the combined matrix with the translation present.
    EXPECT_TRUE(eng::matrixScale(ts).isApprox(Vector3f(2, 3, 4)));
    EXPECT_EQ(eng::zeroTransform(), (eng::Matrix4f() << 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1).finished());
    // Axes that send x onto y and y onto −x form a quarter turn about Z, which the extracted
    // quaternion must match to within 1e-5.
    const eng::Matrix4f axes = eng::axesMatrix({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
    EXPECT_TRUE(eng::rotationQuaternion(axes).isApprox(
        eng::Quaternionf(Eigen::AngleAxisf(Pi / 2, Vector3f::UnitZ())), 1e-5f));
}

TEST(Geometry, LookRotationScaleLooksDownMinusZ)
{
    // Forward −Z with up +Y is the identity orientation, so each column is just its axis times the
    // scale 1, 2 or 3.
    const eng::Matrix3f m = eng::lookRotationScale({0, 0, -1}, {0, 1, 0}, {1, 2, 3});
    EXPECT_TRUE(m.col(0).isApprox(Vector3f(1, 0, 0)));
    EXPECT_TRUE(m.col(1).isApprox(Vector3f(0, 2, 0)));
    EXPECT_TRUE(m.col(2).isApprox(Vector3f(0, 0, 3)));
}

TEST(Geometry, RaySphereFromOutsideInsideAndBehind)
{
    float t = -1.0f;
    // A ray from x = −5 along +x first meets the unit sphere at x = −1, four units away.
    ASSERT_TRUE(eng::raySphereIntersection(eng::Ray({-5, 0, 0}, {1, 0, 0}), 1.0f, t));
    EXPECT_FLOAT_EQ(t, 4.0f);
    ASSERT_TRUE(eng::raySphereIntersection(eng::Ray({-5, 0, 0}, {2, 0, 0}), 1.0f, t));
    EXPECT_FLOAT_EQ(t, 2.0f); // in units of the direction's length
    // The origin is inside the sphere of radius 2, so the entry lies behind the ray and the exit
    // at t = 2 is reported.
    ASSERT_TRUE(eng::raySphereIntersection(eng::Ray({0, 0, 0}, {0, 1, 0}), 2.0f, t));
    EXPECT_FLOAT_EQ(t, 2.0f); // the exit distance
    // Reset so the two misses can be shown to leave t unwritten: the sphere lies behind the first
    // ray, and the second passes at distance 3, beyond the radius 1.
    t = -1.0f;
    EXPECT_FALSE(eng::raySphereIntersection(eng::Ray({5, 0, 0}, {1, 0, 0}), 1.0f, t));
    EXPECT_FALSE(eng::raySphereIntersection(eng::Ray({-5, 3, 0}, {1, 0, 0}), 1.0f, t));
    EXPECT_EQ(t, -1.0f);
}

TEST(Geometry, SweptSpheres)
{
    float t = -1.0f;
    // Centres 1 apart with radii summing to 2 already overlap, so contact is at t = 0.
    EXPECT_TRUE(eng::sweptSphereContact(eng::Ray({0, 0, 0}, {0, 0, 0}), eng::Ray({1, 0, 0}, {0, 0, 0}), 1, 1, t));
    EXPECT_EQ(t, 0.0f);
    // The gap is 10 − 2t and contact needs it to reach 1 + 1 = 2, so t = 4.
    ASSERT_TRUE(eng::sweptSphereContact(eng::Ray({0, 0, 0}, {0, 0, 0}), eng::Ray({10, 0, 0}, {-2, 0, 0}), 1, 1, t));
    EXPECT_FLOAT_EQ(t, 4.0f);
    // An offset of 5 across the motion never closes below 5, which exceeds the radius sum 2.
    EXPECT_FALSE(eng::sweptSphereContact(eng::Ray({0, 0, 0}, {0, 0, 0}), eng::Ray({10, 5, 0}, {-2, 0, 0}), 1, 1, t));
}

TEST(Geometry, RayHelpers)
{
    const eng::Ray ray({0, 1, 0}, {1, 0, 0});
    // The direction's zero y component gives an infinite inverse component, from 1 divided by 0.
    EXPECT_TRUE(std::isinf(ray.inverseDirection.y()));
    // The ray lies on the line y = 1 and the point is at y = 4, so the distance is 3.
    EXPECT_FLOAT_EQ(eng::rayPointDistance(ray, {5, 4, 0}), 3.0f);
    // A point level with the origin, at projection 0 on the direction, counts as in front; a
    // negative projection does not.
    EXPECT_EQ(eng::pointInFrontOfRay(ray, {0, 5, 0}), 1);
    EXPECT_EQ(eng::pointInFrontOfRay(ray, {-1, 5, 0}), 0);
    const Vector3f hit = eng::rayPlaneIntersection(eng::Ray({0, 5, 0}, {0, -1, 0}), {0, 0, 0}, {0, 1, 0});
    EXPECT_LT(hit.norm(), 1e-6f);
    // The weights of the second and third corners: 0.25 · (1, 0, 0) + 0.5 · (0, 1, 0) is the
    // point.
    const eng::Vector2f vw = eng::barycentricCoordinates({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.25f, 0.5f, 0});
    EXPECT_FLOAT_EQ(vw.x(), 0.25f);
    EXPECT_FLOAT_EQ(vw.y(), 0.5f);
}

// A unit cube around the origin: planes n·X = 1 with outward normals.
eng::Frustum unitCube()
{
    // Planes in the order +x, −x, +y, −y, +z, −z; outsidePlanes sets bit i for plane i, so +x is
    // bit 0 and −z is bit 5.
    return eng::Frustum({1, 0, 0, 1}, {-1, 0, 0, 1}, {0, 1, 0, 1}, {0, -1, 0, 1}, {0, 0, 1, 1},
                        {0, 0, -1, 1});
}

TEST(Frustum, BoxTest)
{
    const eng::Frustum f = unitCube();
    struct Case {
        const char* what;
        Vector3f centre, half;
        // 0 for wholly outside, 1 for wholly inside, 2 for straddling at least one plane.
        int result;
    };
    // A box whose face lies on a plane still counts as inside. A box wholly beyond one plane
    // counts as outside even when it straddles others, including when that plane is the last one
    // tested.
    const Case cases[] = {
        {"inside", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, 1},
        {"touching a plane from inside", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f}, 1},
        {"straddling", {1, 0, 0}, {0.5f, 0.5f, 0.5f}, 2},
        {"beyond one plane", {3, 0, 0}, {0.5f, 0.5f, 0.5f}, 0},
        {"beyond the last plane while straddling others", {1, 1, -3}, {0.5f, 0.5f, 0.5f}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.testBox(c.centre, c.half), c.result) << c.what;
}

TEST(Frustum, PointsOnAPlaneAreNotOutside)
{
    const eng::Frustum f = unitCube();
    EXPECT_EQ(f.outsidePlanes({1, 0, 0}), 0);
    EXPECT_TRUE(f.containsPoint({1, 1, 1}));
    // (2, 0, −2) is beyond +x (bit 0) and −z (bit 5), which gives 0b100001.
    EXPECT_EQ(f.outsidePlanes({2, 0, -2}), 0b100001);
    EXPECT_FALSE(f.containsPoint({0, -1.5f, 0}));
}

TEST(Radian, ScaleAndDirection)
{
    // Multiplying by a float scales the stored angle value.
    const eng::Radian half = eng::Radian(Pi) * 0.5f;
    EXPECT_FLOAT_EQ(half.value, Pi / 2);
    // toVector gives (cos, sin): 60° becomes (0.5, √3/2).
    const eng::Vector2f v = eng::Radian(Pi / 3).toVector();
    EXPECT_FLOAT_EQ(v.x(), 0.5f);
    EXPECT_FLOAT_EQ(v.y(), std::sqrt(3.0f) / 2);
}

} // namespace
