// Cameras: the orthographic mapping of the game's view, perspective projection, the view
// frustum, picking rays, the screen mapping, camera files and the audio listener.
#include "engine/scene/SceneFixture.h"

#include <SFML/Audio/Listener.hpp>
#include <cmath>

#include "engine/Geometry.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraResource.h"
#include "engine/resources/FileCache.h"
#include "engine/resources/ResourceAllocator.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Transform.h"

using eng::Matrix4f;
using eng::Vector2f;
using eng::Vector3f;
using eng::Vector4f;

namespace {

// Converts degrees into the unit that getFovY() and CameraState::fovY hold. Those fields are
// compared with 30.0f * kDegree, while setPerspective and camera files take plain degrees such as
// 45.
const float kDegree = eng::Radian::DegreeFactor;

// Multiplies the projection by the point with w = 1 and returns clip coordinates before the divide
// by w. The perspective checks divide by w themselves; the orthographic ones expect w to stay 1.
Vector4f clip(const Matrix4f& projection, const Vector3f& p) { return projection * p.homogeneous(); }

// Copies SFML's listener vector into the engine's vector type so the listener checks can compare
// whole vectors with EXPECT_EQ.
Vector3f fromListener(const sf::Vector3f& v) { return Vector3f(v.x, v.y, v.z); }

// Keeps the rotation's upper 3x3 and its bottom row, and writes the position into the top three
// entries of column 3. With the default identity it is a pure translation: placed((1,2,3)) moves
// the origin to (1,2,3).
Matrix4f placed(const Vector3f& position, const Matrix4f& rotation = Matrix4f::Identity())
{
    Matrix4f m = rotation;
    m.block<3, 1>(0, 3) = position;
    return m;
}

} // namespace

// Each test gets a fresh group under the root that holds a transform component and the camera, so
// the tests place the camera by passing the group to eng::setTransform.
class CameraTest : public scenetest::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        group = scene->addComponent<eng::Group>(scene->getRootGroup(), "cameraGroup");
        // The group needs this transform component for eng::setTransform(group, ...) in the tests
        // to have a matrix to write.
        group->addComponent(static_cast<int>(eng::ComponentType::Transform), "cameraTransform");
        camera = scene->addComponent<eng::Camera>(group, "defaultcamera");
    }
    void TearDown() override
    {
        // Drops the test's own shared references, camera before group, before the scene fixture
        // tears its scene down.
        camera.reset();
        group.reset();
        SceneFixture::TearDown();
    }

    std::shared_ptr<eng::Group> group;
    std::shared_ptr<eng::Camera> camera;
};

TEST_F(CameraTest, NewCameraHoldsItsDefaults)
{
    EXPECT_EQ(camera->getType(), 1);
    EXPECT_EQ(camera->getResourceType(), 2);
    EXPECT_FALSE(camera->isOrthographic());
    // A new camera reports aspect 2 here while state.aspect below is 1. setPerspective and
    // setAspect in a later test write both, after which the two agree.
    EXPECT_EQ(camera->getAspect(), 2.0f);
    EXPECT_EQ(camera->getFovY(), 30.0f * kDegree);
    EXPECT_EQ(camera->getNearPlane(), 0.1f);
    EXPECT_EQ(camera->getFarPlane(), 10000.0f);
    EXPECT_FLOAT_EQ(camera->getTanFovY(), std::tan(30.0f * kDegree));
    const eng::CameraState& state = camera->getState();
    EXPECT_EQ(state.camera, camera.get());
    EXPECT_EQ(state.aspect, 1.0f);
    EXPECT_EQ(state.viewAspect, 2.0f);
    EXPECT_EQ(state.fovY, 30.0f * kDegree);
}

TEST_F(CameraTest, OrthographicMapsTheGameViewOntoClipSpace)
{
    // Offset (0,0) and size 600x400 map x by 2x/600 and y by 2y/400, so (150,-100) goes to
    // (0.5,-0.5). Near -1 and far 1 leave z as given, as the cases expect.
    camera->setOrthographic(Vector2f(0, 0), Vector2f(600, 400), -1.0f, 1.0f);
    EXPECT_TRUE(camera->isOrthographic());
    EXPECT_EQ(camera->getNearPlane(), -1.0f);
    EXPECT_EQ(camera->getFarPlane(), 1.0f);
    struct Case {
        Vector3f view;
        Vector3f expected;
    };
    // Centred on the camera, y upward as in view space, z unchanged.
    const Case cases[] = {
        {{-300, -200, 0}, {-1, -1, 0}},  {{300, 200, 0}, {1, 1, 0}},     {{0, 0, 0.75f}, {0, 0, 0.75f}},
        {{0, 200, -0.5f}, {0, 1, -0.5f}}, {{150, -100, 0}, {0.5f, -0.5f, 0}},
    };
    // The caller's aspect does not enter an orthographic projection.
    for (const float aspect : {1.0f, 1.5f}) {
        const Matrix4f projection = camera->getProjection(aspect);
        for (const Case& c : cases) {
            const Vector4f out = clip(projection, c.view);
            // isApprox scales its tolerance by the vectors' norms. The absolute distance under
            // 1e-6 is accepted as an alternative for results close to zero.
            EXPECT_TRUE(out.head<3>().isApprox(c.expected) || (out.head<3>() - c.expected).norm() < 1e-6f)
                << "view " << c.view.transpose() << "\nexpected " << c.expected.transpose() << "\nactual   "
                << out.transpose();
            // An orthographic projection leaves w at 1, so clip coordinates need no divide.
            EXPECT_EQ(out.w(), 1.0f);
        }
    }
}

TEST_F(CameraTest, OrthographicOffsetMovesBeforeTheScale)
{
    // With offset (-300,-200), x' = 2(300 - 300)/600 = 0 for the point (300,200) and 2(600 -
    // 300)/600 = 1 for (600,400). y follows the same way with 400.
    camera->setOrthographic(Vector2f(-300, -200), Vector2f(600, 400), -1.0f, 1.0f);
    const Matrix4f projection = camera->getProjection(1.0f);
    // x' = 2 (x + offset.x) / size.x: the view's lower left corner is now the origin.
    EXPECT_TRUE(clip(projection, Vector3f(300, 200, 0)).isApprox(Vector4f(0, 0, 0, 1)));
    EXPECT_TRUE(clip(projection, Vector3f(600, 400, 0)).isApprox(Vector4f(1, 1, 0, 1)));
}

TEST_F(CameraTest, PerspectiveUsesTheHalfAngleAndTheCallersAspect)
{
    // The stored aspect is still the default 2, yet the matrix equals one built for 1.5: a
    // perspective projection takes its aspect from the caller.
    const Matrix4f projection = camera->getProjection(1.5f);
    EXPECT_TRUE(projection.isApprox(eng::perspectiveMatrix(30.0f * kDegree, 1.5f, 0.1f, 10000.0f)));
    // A point on the top edge at the near distance lands on y = 1, depth -1; one at the
    // right edge 1.5 times as far out sideways lands on x = 1.
    const float t = std::tan(30.0f * kDegree);
    // tan 30 degrees is about 0.577, so this point sits 0.0577 above the axis at distance 0.1,
    // which is exactly the top edge at the near plane.
    const Vector4f top = clip(projection, Vector3f(0, 0.1f * t, -0.1f));
    EXPECT_NEAR(top.y() / top.w(), 1.0f, 1e-5f);
    EXPECT_NEAR(top.z() / top.w(), -1.0f, 1e-5f);
    const Vector4f right = clip(projection, Vector3f(1.5f * 10.0f * t, 0, -10.0f));
    EXPECT_NEAR(right.x() / right.w(), 1.0f, 1e-5f);
    // The far plane at 10000 maps to depth +1. The tolerance is looser because a far to near ratio
    // of 100000 costs float precision at that depth.
    const Vector4f far = clip(projection, Vector3f(0, 0, -10000.0f));
    EXPECT_NEAR(far.z() / far.w(), 1.0f, 1e-4f);
    // The full-angle builder agrees with the half-angle one.
    EXPECT_TRUE(eng::perspectiveDegreesMatrix(60.0f, 1.5f, 0.1f, 10000.0f).isApprox(projection, 1e-5f));
    // A centred off-centre frustum is the same matrix.
    const float top01 = 0.1f * t;
    // Bounds of ±1.5 × 0.0577 sideways and ±0.0577 vertically at near 0.1 give the same 1.5 aspect
    // as the projection.
    EXPECT_TRUE(eng::frustumMatrix(-1.5f * top01, 1.5f * top01, -top01, top01, 0.1f, 10000.0f).isApprox(projection, 1e-5f));
    // With l = 0, r = 2, b = 0, t = 1, n = 1 and f = 3: (r + l)/(r - l) = 2/2 = 1, (t + b)/(t - b)
    // = 1/1 = 1, and -2fn/(f - n) = -6/2 = -3.
    const Matrix4f skewed = eng::frustumMatrix(0, 2, 0, 1, 1, 3);
    EXPECT_FLOAT_EQ(skewed(0, 2), 1.0f); // (r + l) / (r - l)
    EXPECT_FLOAT_EQ(skewed(1, 2), 1.0f);
    EXPECT_FLOAT_EQ(skewed(2, 3), -3.0f); // -2fn / (f - n)
}

TEST_F(CameraTest, SetPerspectiveAfterOrthographicKeepsTheOrthographicProjection)
{
    camera->setOrthographic(Vector2f(0, 0), Vector2f(600, 400), -1.0f, 1.0f);
    const Matrix4f ortho = camera->getProjection(1.0f);
    const float degrees = 45.0f;
    // The field of view goes in as degrees and is kept converted. The call stores all four values
    // but does not take the camera out of orthographic mode, so the projection stays as it was.
    camera->setPerspective(1.25f, degrees, 0.5f, 500.0f);
    EXPECT_TRUE(camera->isOrthographic());
    EXPECT_EQ(camera->getProjection(1.0f), ortho);
    EXPECT_EQ(camera->getAspect(), 1.25f);
    EXPECT_EQ(camera->getFovY(), 45.0f * kDegree);
    EXPECT_EQ(camera->getNearPlane(), 0.5f);
    EXPECT_EQ(camera->getFarPlane(), 500.0f);
    // Held by reference: the check after setAspect reads this same CameraState and sees 3, so
    // getState() gives the camera's live state rather than a snapshot.
    const eng::CameraState& state = camera->getState();
    EXPECT_EQ(state.aspect, 1.25f);
    EXPECT_EQ(state.fovY, 45.0f * kDegree);
    EXPECT_EQ(state.nearPlane, 0.5f);
    EXPECT_EQ(state.farPlane, 500.0f);
    camera->setAspect(3.0f);
    EXPECT_EQ(camera->getAspect(), 3.0f);
    EXPECT_EQ(state.aspect, 3.0f);
}

TEST_F(CameraTest, FrustumPlanesFollowTheCameraGroup)
{
    // Aspect 1: the side planes open by the same half-angle as top and bottom (30 degrees).
    camera->setAspect(1.0f);
    // A quarter turn about y, placed at (100,0,0). The expected points are built from the matrix's
    // own columns, so the cases hold whichever way rotationY turns.
    const Matrix4f where = placed(Vector3f(100, 0, 0), eng::rotationY(90.0f * kDegree));
    eng::setTransform(group, where);
    const eng::Frustum frustum = camera->getFrustum();
    const Vector3f forward = -where.block<3, 1>(0, 2); // the camera looks along its -z
    const Vector3f up = where.block<3, 1>(0, 1);
    const Vector3f side = where.block<3, 1>(0, 0);
    const Vector3f eye(100, 0, 0);
    struct Case {
        const char* what;
        Vector3f point;
        int outside; // bit of the plane the point is outside of; 0 inside
    };
    // Edge points sit 10 × tan 30 ≈ 5.77 from the axis at distance 10. The cases step 0.1 past
    // that edge, or 0.1 short of it.
    const float t = std::tan(30.0f * kDegree);
    // Near is 0.1, so a point 0.05 ahead is outside bit 0, and 20000 lies past the far plane at
    // 10000 (bit 1). Bits 2 to 5 are bottom, top, right and left.
    const Case cases[] = {
        {"ahead", eye + forward * 10, 0},
        {"behind the near plane", eye + forward * 0.05f, 1 << 0},
        {"beyond the far plane", eye + forward * 20000, 1 << 1},
        {"below", eye + forward * 10 - up * (10 * t + 0.1f), 1 << 2},
        {"above", eye + forward * 10 + up * (10 * t + 0.1f), 1 << 3},
        {"inside below the top", eye + forward * 10 + up * (10 * t - 0.1f), 0},
        {"right", eye + forward * 10 + side * (10 * t + 0.1f), 1 << 4},
        {"left", eye + forward * 10 - side * (10 * t + 0.1f), 1 << 5},
    };
    for (const Case& c : cases) {
        // outsidePlanes sets one bit per plane the point fails, and containsPoint must be true
        // exactly when that mask is zero.
        EXPECT_EQ(frustum.outsidePlanes(c.point), c.outside) << c.what << " at " << c.point.transpose();
        EXPECT_EQ(frustum.containsPoint(c.point), c.outside == 0) << c.what;
    }
    // Plane normals are turned with the group: the near plane's normal is the group's z.
    EXPECT_TRUE(frustum.planes[0].head<3>().isApprox(where.block<3, 1>(0, 2)));
    // The w term is the eye's dot product with the normal minus the near distance 0.1. With the
    // eye at (100,0,0), only the normal's x component enters, hence 100 × where(0,2).
    EXPECT_NEAR(frustum.planes[0].w(), 100.0f * where(0, 2) - 0.1f, 1e-4f);
}

TEST_F(CameraTest, PickingRaysStartAtTheCameraThroughTheScreenPoint)
{
    // The expected directions scale by sin 30 = 0.5, so the top right corner (1,0) at aspect 2
    // gives the local direction (1, 0.5, -1) before normalising.
    const float s = std::sin(30.0f * kDegree);
    struct Case {
        Vector2f screen;
        Vector3f local; // camera-space direction before normalising
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0, 0, -1}},
        {{1.0f, 0.0f}, {2.0f * s, s, -1}},    // aspect 2, top right; y points down the screen
        {{0.0f, 1.0f}, {-2.0f * s, -s, -1}},
    };
    // A quarter turn about y, placed at (1,2,3): the ray must start at the translation and be
    // turned by the upper 3x3.
    const Matrix4f where = placed(Vector3f(1, 2, 3), eng::rotationY(90.0f * kDegree));
    eng::setTransform(group, where);
    for (const Case& c : cases) {
        const eng::Ray ray = camera->getPickingRay(c.screen);
        const Vector3f expected = (where.block<3, 3>(0, 0) * c.local).normalized();
        EXPECT_TRUE(ray.origin.isApprox(Vector3f(1, 2, 3)));
        EXPECT_TRUE(ray.direction.isApprox(expected, 1e-5f)) << "screen " << c.screen.transpose() << "\nexpected "
                                                             << expected.transpose() << "\nactual   "
                                                             << ray.direction.transpose();
        EXPECT_NEAR(ray.direction.norm(), 1.0f, 1e-6f);
        // Compared exactly, not approximately, so the ray must store the element-wise reciprocal
        // of the very direction it holds.
        EXPECT_EQ(ray.inverseDirection, ray.direction.cwiseInverse());
    }
}

TEST_F(CameraTest, WorldToScreenAndViewProjection)
{
    // Camera at (0,0,5) with no rotation, so the world point (1,2,1) is (1,2,-4) in camera space,
    // the q of the comment below.
    eng::setTransform(group, placed(Vector3f(0, 0, 5)));
    // q = (1, 2, -4): a = 1 / -4 / 2, b = 2 / -4, k = -2 sin(30 degrees) = -1.
    const Vector3f screen = camera->worldToScreen(Vector3f(1, 2, 1));
    // Dividing a = -0.125 and b = -0.5 by k = -1 gives 0.125 and 0.5. The third value is -q.z = 4.
    EXPECT_TRUE(screen.isApprox(Vector3f(0.125f, 0.5f, 4.0f), 1e-5f)) << screen.transpose();

    const Matrix4f viewProjection = camera->getViewProjection();
    // The world point (0,0,-5) is 10 ahead of the camera at z = 5, so it must match (0,0,-10)
    // under the projection. The probe lies on the axis, so the aspect used does not show.
    const Vector4f expected = camera->getProjection(1.0f) * Vector4f(0, 0, -10, 1);
    EXPECT_TRUE((viewProjection * Vector4f(0, 0, -5, 1)).isApprox(expected));
}

TEST_F(CameraTest, TransformPassKeepsTheWorldMatrixInTheState)
{
    const Matrix4f where = placed(Vector3f(4, 5, 6));
    eng::setTransform(group, where);
    // Propagating from the root with an identity parent is what fills state.world here. Afterwards
    // both the state and getWorldMatrix() hold the group's matrix.
    scene->getRootGroup()->propagateTransform(Matrix4f::Identity());
    EXPECT_TRUE(camera->getState().world.isApprox(where));
    EXPECT_TRUE(camera->getWorldMatrix().isApprox(where));
}

TEST_F(CameraTest, UpdatePlacesTheAudioListener)
{
    // The group's z axis points along world x, scaled by 2.
    Matrix4f where = Matrix4f::Zero();
    where.block<3, 1>(0, 0) = Vector3f(0, 0, -2);
    where.block<3, 1>(0, 1) = Vector3f(0, 2, 0);
    where.block<3, 1>(0, 2) = Vector3f(2, 0, 0);
    where.block<4, 1>(0, 3) = Vector4f(3, 4, 5, 1);
    eng::setTransform(group, where);
    // The listener is global SFML state that outlives each test. Setting known values first means
    // the checks see what update() wrote.
    sf::Listener::setPosition(0, 0, 0);
    sf::Listener::setDirection(0, 0, -1);

    scene->update();
    // Position is the translation column. Direction is the group's z column as it stands, scaled
    // by 2 and not negated. Up comes out as (0,1,0), not the scaled y column (0,2,0).
    EXPECT_EQ(fromListener(sf::Listener::getPosition()), Vector3f(3, 4, 5));
    EXPECT_EQ(fromListener(sf::Listener::getDirection()), Vector3f(2, 0, 0));
    EXPECT_EQ(fromListener(sf::Listener::getUpVector()), Vector3f(0, 1, 0));

    // An inactive camera leaves the listener where it is.
    eng::setTransform(group, placed(Vector3f(-7, 0, 0)));
    // While the camera is inactive, update() leaves the listener at (3,4,5).
    camera->setActive(false);
    scene->update();
    EXPECT_EQ(fromListener(sf::Listener::getPosition()), Vector3f(3, 4, 5));
    // Reactivated, the pure translation to (-7,0,0) gives that position, and the identity's z axis
    // (0,0,1) becomes the direction.
    camera->setActive(true);
    scene->update();
    EXPECT_EQ(fromListener(sf::Listener::getPosition()), Vector3f(-7, 0, 0));
    EXPECT_EQ(fromListener(sf::Listener::getDirection()), Vector3f(0, 0, 1));
}

// Adds a resource manager rooted at the fixture's data directory with the engine's allocators
// registered. load() writes a file there, then asks the manager for it as a camera resource.
class CameraFileTest : public CameraTest {
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        manager = std::make_shared<eng::ResourceManager>(core, eng::Path(dataRoot));
        eng::registerResourceAllocators(*manager);
    }
    void TearDown() override
    {
        // The manager is released before the fixtures beneath it tear down.
        manager.reset();
        CameraTest::TearDown();
    }
    std::shared_ptr<eng::CameraResource> load(const std::string& path, const std::string& text)
    {
        testenv::writeFile(dataRoot + path, text);
        // dynamic_pointer_cast yields null if the manager returns a resource of another type,
        // which the tests' ASSERT_TRUE catches.
        return std::dynamic_pointer_cast<eng::CameraResource>(
            manager->getResource(eng::Path(path), eng::CameraResource::staticType()));
    }
    std::shared_ptr<eng::ResourceManager> manager;
};

TEST_F(CameraFileTest, ApplyResourceTakesTheFilesPerspective)
{
    // The text is a tag followed by the field of view in degrees, the aspect, near and far: here
    // 45, 1.5, 0.5 and 500.
    const auto resource = load("cams/a.cam", "CAM 45 1.5 0.5 500");
    ASSERT_TRUE(resource);
    ASSERT_TRUE(resource->hasPerspective());
    EXPECT_EQ(resource->fovYDegrees, 45.0f);
    EXPECT_EQ(resource->aspect, 1.5f);

    // Binding with setResource changes no value. Only applyResource copies the four values into
    // the getters and the state, and it leaves the camera perspective.
    camera->setResource(resource);
    EXPECT_EQ(camera->getFovY(), 30.0f * kDegree); // binding takes no values
    camera->applyResource(*resource);
    EXPECT_EQ(camera->getFovY(), 45.0f * kDegree);
    EXPECT_EQ(camera->getAspect(), 1.5f);
    EXPECT_EQ(camera->getNearPlane(), 0.5f);
    EXPECT_EQ(camera->getFarPlane(), 500.0f);
    EXPECT_EQ(camera->getState().fovY, 45.0f * kDegree);
    EXPECT_EQ(camera->getState().aspect, 1.5f);
    EXPECT_EQ(camera->getState().nearPlane, 0.5f);
    EXPECT_EQ(camera->getState().farPlane, 500.0f);
    EXPECT_FALSE(camera->isOrthographic());
}

TEST_F(CameraFileTest, RefusedFilesChangeNoCamera)
{
    // The cases are a wrong tag, too few numbers, a non-number, an empty file and a field of view
    // too large for a float. For each, the manager still returns a resource, but one without
    // perspective values.
    const char* const files[] = {"CAMERA 45 1.5 0.5 500", "CAM 45 1.5", "CAM 45 x 0.5 500", "", "CAM 1e99 1 1 1"};
    int n = 0;
    for (const char* text : files) {
        SCOPED_TRACE(text);
        // Empties the captured log so each file's warnings are counted on their own. Each case
        // also writes its own path, so the path-specific lines can be matched.
        captured.str("");
        const std::string path = "cams/bad" + std::to_string(n++) + ".cam";
        const auto resource = load(path, text);
        ASSERT_TRUE(resource);
        EXPECT_FALSE(resource->hasPerspective());
        EXPECT_EQ(countLines("Warning: Camera resource is invalid!"), 1);
        EXPECT_EQ(countLines("Warning: Refused camera file: " + path), 1);
        // Applying such a resource warns once and leaves the camera's 30-degree field of view and
        // 0.1 near plane in place.
        camera->applyResource(*resource);
        EXPECT_EQ(camera->getFovY(), 30.0f * kDegree);
        EXPECT_EQ(camera->getNearPlane(), 0.1f);
        EXPECT_EQ(countLines("Warning: Camera resource holds no perspective: " + path), 1);
    }
}
