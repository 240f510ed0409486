// Transforms: world matrices through nested groups, the helpers on weak group handles and
// the "MAT4" record.
#include "SceneFixture.h"

#include <cstring>
#include <set>
#include <sstream>

#include "engine/render/Camera.h"
#include "engine/render/Model.h"
#include "engine/scene/Transform.h"

using namespace scenetest;

namespace {

eng::Matrix4f translation(float x, float y, float z)
{
    eng::Matrix4f m = eng::Matrix4f::Identity();
    m.block<3, 1>(0, 3) = eng::Vector3f(x, y, z);
    return m;
}

eng::Matrix4f diagonal(float a, float b, float c)
{
    eng::Matrix4f m = eng::Matrix4f::Identity();
    m(0, 0) = a;
    m(1, 1) = b;
    m(2, 2) = c;
    return m;
}

} // namespace

class WorldMatrices : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        root = scene->getRootGroup();
        eng::setTransform(root, translation(1, 0, 0));
        outer = scene->addComponent<eng::Group>(root, "outer");
        outer->addComponent(20, "outer transform");
        // Translation times scale scales first and then moves, so a point at (0,0,3) in inner's
        // frame lands at 2*(0,0,3)+(0,2,0) = (0,2,6) in the root's frame, and the root's own
        // offset then makes it (1,2,6).
        eng::setTransform(outer, translation(0, 2, 0) * diagonal(2, 2, 2));
        // Bare has no matrix of its own, so everything below it sees outer's world matrix
        // unchanged.
        bare = scene->addComponent<eng::Group>(outer, "bare"); // no Transform
        inner = scene->addComponent<eng::Group>(bare, "inner");
        inner->addComponent(20, "inner transform");
        eng::setTransform(inner, translation(0, 0, 3));
        model = scene->addComponent<eng::Model>(inner, "model");
        // The camera hangs under bare, not under inner, so its world matrix is root times outer
        // and never includes inner's offset.
        camera = std::static_pointer_cast<eng::Camera>(bare->addComponent(1, "camera"));
    }
    std::shared_ptr<eng::Group> root, outer, bare, inner;
    std::shared_ptr<eng::Model> model;
    std::shared_ptr<eng::Camera> camera;
};

TEST_F(WorldMatrices, ProductFromRootDownWithBareGroupsAsIdentity)
{
    const eng::Matrix4f rootLocal = translation(1, 0, 0);
    const eng::Matrix4f outerLocal = translation(0, 2, 0) * diagonal(2, 2, 2);
    const eng::Matrix4f innerLocal = translation(0, 0, 3);
    // Local matrices multiply from the root downwards, with the parent on the left; the reverse
    // order would apply the scale to the root's offset as well.
    const eng::Matrix4f expectedModel = rootLocal * outerLocal * innerLocal;

    EXPECT_TRUE(eng::getWorldTransform(model).isApprox(expectedModel));
    EXPECT_TRUE(eng::getWorldTransform(inner).isApprox(expectedModel));
    EXPECT_TRUE(eng::getWorldTransform(bare).isApprox(rootLocal * outerLocal));
    EXPECT_TRUE(eng::getWorldTransform(camera).isApprox(rootLocal * outerLocal));
    EXPECT_TRUE(eng::getWorldTransform(root).isApprox(rootLocal));
    // (1,0,0) + 2 * (0,0,3) + (0,2,0)
    EXPECT_TRUE(eng::Vector3f(eng::getWorldTransform(model).col(3).head(3)).isApprox(eng::Vector3f(1, 2, 6)));

    // getWorldTransform walks up the parents on every call, while getWorldMatrix returns the value
    // the last propagateTransform pass stored, so this pass must run before those reads.
    root->propagateTransform(eng::Matrix4f::Identity());
    EXPECT_TRUE(model->getWorldMatrix().isApprox(expectedModel));
    EXPECT_TRUE(camera->getWorldMatrix().isApprox(rootLocal * outerLocal));
}

TEST_F(WorldMatrices, FirstTransformWinsAndPropagationCanBeSwitchedOff)
{
    // The second component is added after the fixture's one, and getComponent and the position
    // helper still answer from the first, so its large translation never reaches the world matrix.
    auto second = inner->addComponent(20, "second transform");
    std::static_pointer_cast<eng::Transform>(second)->setMatrix(translation(100, 100, 100));
    EXPECT_EQ(inner->getComponent<eng::Transform>()->getDebugName(), "inner transform");
    EXPECT_EQ(inner->countComponents(20), 2);
    EXPECT_TRUE(eng::getPosition(inner).isApprox(eng::Vector3f(0, 0, 3)));

    const eng::Matrix4f expected = translation(1, 0, 0) * translation(0, 2, 0) * diagonal(2, 2, 2) * translation(0, 0, 3);
    root->propagateTransform(eng::Matrix4f::Identity());
    EXPECT_TRUE(model->getWorldMatrix().isApprox(expected));

    // With propagation off at inner, the next pass stops there: the model keeps the matrix from
    // the identity pass above, while the camera under bare picks up the new offset of 50.
    inner->setPropagate(false);
    root->propagateTransform(translation(50, 0, 0));
    EXPECT_TRUE(model->getWorldMatrix().isApprox(expected));
    EXPECT_TRUE(camera->getWorldMatrix().isApprox(translation(50, 0, 0) * translation(1, 0, 0) * translation(0, 2, 0) *
                                                  diagonal(2, 2, 2)));
}

// requireComponent leaves inner's existing component alone, but on bare it appends a new one under
// that name as bare's last child.
TEST_F(WorldMatrices, RequireComponentAddsOnlyWhenMissing)
{
    inner->requireComponent(20);
    EXPECT_EQ(inner->countComponents(20), 1);
    bare->requireComponent(20);
    ASSERT_EQ(bare->countComponents(20), 1);
    EXPECT_EQ(bare->getComponent(20)->getDebugName(), "Required component");
    EXPECT_EQ(bare->getChildren().back(), bare->getComponent(20));
}

TEST_F(WorldMatrices, HelpersReadAndWriteTheLocalMatrix)
{
    // getScale reads the diagonal here, and applyScale multiplies it element-wise: (2,3,4) times 2
    // gives (4,6,8), and setScale(1,1,1) after setPosition leaves a pure translation.
    eng::setTransform(inner, diagonal(2, 3, 4));
    EXPECT_TRUE(eng::getScale(inner).isApprox(eng::Vector3f(2, 3, 4)));
    eng::applyScale(inner, eng::Vector3f(2, 2, 2));
    EXPECT_TRUE(eng::getTransform(inner).isApprox(diagonal(4, 6, 8)));
    eng::setPosition(inner, eng::Vector3f(5, 6, 7));
    eng::setScale(inner, eng::Vector3f(1, 1, 1));
    EXPECT_TRUE(eng::getTransform(inner).isApprox(translation(5, 6, 7)));
    EXPECT_TRUE(eng::getPosition(inner).isApprox(eng::Vector3f(5, 6, 7)));

    // The local z axis points away from the target.
    eng::setTransform(inner, eng::Matrix4f::Identity());
    // Looking from the origin at (1,0,0) with y up puts local z at (-1,0,0), and up crossed with z
    // gives x = (0,0,1), which are the expected columns.
    eng::lookAt(inner, eng::Vector3f(1, 0, 0), eng::Vector3f(0, 1, 0));
    eng::Matrix4f expected = eng::Matrix4f::Zero();
    expected.col(0) << 0, 0, 1, 0;
    expected.col(1) << 0, 1, 0, 0;
    expected.col(2) << -1, 0, 0, 0;
    expected.col(3) << 0, 0, 0, 1;
    EXPECT_TRUE(eng::getTransform(inner).isApprox(expected));
}

TEST_F(WorldMatrices, HelpersOnUnusableHandlesGiveNeutralValues)
{
    std::weak_ptr<eng::Component> expired;
    {
        // The group's only shared owner goes out of scope after the detach, so the weak handle has
        // expired by the time it is used.
        auto gone = scene->addComponent<eng::Group>(root, "gone");
        gone->addComponent(20, "t");
        expired = gone;
        gone->detachFromParent();
    }
    const std::pair<const char*, std::weak_ptr<eng::Component>> handles[] = {
        {"expired", expired}, {"not a group", model}, {"group without Transform", bare}, {"empty", {}}};
    // Each setter must do nothing on these handles, and each getter must fall back to zero vectors
    // or identity; getScale gives zero here, not one.
    for (const auto& handle : handles) {
        SCOPED_TRACE(handle.first);
        eng::setPosition(handle.second, eng::Vector3f(9, 9, 9));
        eng::setTransform(handle.second, diagonal(9, 9, 9));
        eng::applyScale(handle.second, eng::Vector3f(9, 9, 9));
        eng::setScale(handle.second, eng::Vector3f(9, 9, 9));
        eng::lookAt(handle.second, eng::Vector3f(1, 1, 1), eng::Vector3f(0, 1, 0));
        EXPECT_EQ(eng::getPosition(handle.second), eng::Vector3f::Zero());
        EXPECT_EQ(eng::getScale(handle.second), eng::Vector3f::Zero());
        EXPECT_EQ(eng::getTransform(handle.second), eng::Matrix4f::Identity());
    }
    // The setters must not have added a matrix component to bare.
    EXPECT_FALSE(bare->hasComponent(20));
    EXPECT_EQ(eng::getWorldTransform(expired), eng::Matrix4f::Identity());
}

TEST(TransformRecord, WritesAndReadsTheSeventyTwoBytes)
{
    // The values run from -3 to 4.5 in steps of 0.5, all distinct and exact in float, so the exact
    // EXPECT_EQ comparisons hold.
    eng::Matrix4f matrix;
    for (int i = 0; i < 16; ++i)
        matrix.data()[i] = 0.5f * static_cast<float>(i) - 3.0f;
    std::stringstream stream;
    eng::writeTransformRecord(stream, matrix);
    const std::string bytes = stream.str();
    // The record is a 4-byte tag, a 4-byte little-endian count of 1, and 16 floats, which makes 8
    // + 64 = 72 bytes.
    ASSERT_EQ(bytes.size(), 72u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("MAT4\x01\0\0\0", 8));
    float twelfth;
    // Storage is column-major, so element 12 is row 0 of column 3, and its value is 0.5*12-3 = 3.
    std::memcpy(&twelfth, bytes.data() + 8 + 4 * 12, 4); // element 12: translation x
    EXPECT_EQ(twelfth, matrix(0, 3));

    eng::Matrix4f back = eng::Matrix4f::Identity();
    // Writing left the stringstream's read position at the start, so the same stream reads the
    // record back.
    EXPECT_TRUE(eng::readTransformRecord(stream, back));
    EXPECT_EQ(back, matrix);

    eng::Transform transform{std::weak_ptr<eng::Group>(), "t"};
    transform.setMatrix(matrix);
    std::ostringstream payload;
    transform.writePayload(payload);
    // writePayload must produce exactly the bytes of the free writer.
    EXPECT_EQ(payload.str(), bytes);
}

class BadTransformRecords : public testenv::TempDirTest {};

TEST_F(BadTransformRecords, KeepTheMatrixAndLogOnce)
{
    eng::Core core{eng::Path(dataRoot)};
    std::ostringstream captured;
    eng::Log::setConsoleThreshold(5);
    eng::Log::addStream(&captured);

    std::ostringstream goodStream;
    eng::writeTransformRecord(goodStream, translation(1, 2, 3));
    const std::string good = goodStream.str();
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"tag only", good.substr(0, 4)},
        {"one byte short", good.substr(0, 71)},
        {"wrong tag", "MAT3" + good.substr(4)},
        {"count 2", good.substr(0, 4) + std::string("\x02\0\0\0", 4) + good.substr(8)},
        {"count 0", good.substr(0, 4) + std::string("\0\0\0\0", 4) + good.substr(8)},
        {"count 256", good.substr(0, 4) + std::string("\0\x01\0\0", 4) + good.substr(8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the captured text before each case lets the count of lines below check that
        // each rejection logs exactly one line.
        captured.str("");
        std::istringstream in(c.bytes);
        eng::Matrix4f matrix = eng::Matrix4f::Identity();
        EXPECT_FALSE(eng::readTransformRecord(in, matrix, "gfx/t.mat4"));
        // A refused record must leave the caller's matrix untouched.
        EXPECT_EQ(matrix, eng::Matrix4f::Identity());
        const std::string text = captured.str();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
        EXPECT_EQ(text.rfind("Error: Transform record rejected", 0), 0u) << text;
        EXPECT_NE(text.find("gfx/t.mat4"), std::string::npos);
    }
    // A longer stream is fine: the record is read and the rest left in place.
    std::istringstream longer(good + "tail");
    eng::Matrix4f matrix = eng::Matrix4f::Identity();
    // The trailing "tail" stays unread, and only the first 72 bytes fill the matrix.
    EXPECT_TRUE(eng::readTransformRecord(longer, matrix));
    EXPECT_EQ(matrix, translation(1, 2, 3));
    // The log holds a pointer to the captured stream, which is destroyed when the test ends.
    eng::Log::clearStreams();
}

TEST_F(WorldMatrices, GroupsWithinRadiusUseWorldTranslation)
{
    // World translations: outer (1,2,0), bare (1,2,0), inner (1,2,6); the root is in no set.
    auto near = scene->getGroupsWithinRadius(1.0f, 1, 2, 0.5f);
    std::set<std::shared_ptr<eng::Group>> found;
    for (const auto& g : near)
        found.insert(g.lock());
    EXPECT_EQ(found, (std::set<std::shared_ptr<eng::Group>>{outer, bare}));
    // Inner lies exactly 6 from (1,2,0) and is left out, because the test is strictly closer;
    // radius 6.01 takes it in.
    EXPECT_TRUE(scene->getGroupsWithinRadius(6.0f, 1, 2, 0).size() == 2u); // strictly closer
    EXPECT_EQ(scene->getGroupsWithinRadius(6.01f, 1, 2, 0).size(), 3u);
}
