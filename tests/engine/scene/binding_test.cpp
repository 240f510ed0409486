// Components bound to resources through the manager: the slave set, applying loaded
// content, group and transform files, and component records that name resources.
#include "SceneFixture.h"

#include <sstream>

#include "engine/Hash.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/TransformResource.h"
#include "engine/scene/Transform.h"

using namespace scenetest;

namespace {

// A 32-bit value in little-endian byte order, as component records store it. For example,
// 0x01020304 becomes the bytes 04 03 02 01.
std::string le32(uint32_t v)
{
    return std::string{static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                       static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
}

// Identity with only the translation column set, which is what getPosition reads back later.
eng::Matrix4f moved(float x, float y, float z)
{
    eng::Matrix4f m = eng::Matrix4f::Identity();
    m.block<3, 1>(0, 3) = eng::Vector3f(x, y, z);
    return m;
}

// Serializes through the engine's own transform record writer, so the test files have exactly the
// layout the resource loader reads.
std::string mat4(const eng::Matrix4f& m)
{
    std::ostringstream out;
    eng::writeTransformRecord(out, m);
    return out.str();
}

} // namespace

class Binding : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // The manager reads from the same temp root, so the files written below are found by their
        // relative paths.
        manager = std::make_shared<eng::ResourceManager>(core, eng::Path(dataRoot));
        testenv::writeFile(dataRoot + "gfx/a.mat4", mat4(moved(1, 2, 3)));
        testenv::writeFile(dataRoot + "gfx/b.mat4", mat4(moved(4, 5, 6)));
        group = scene->addComponent<eng::Group>(scene->getRootGroup(), "g");
        // Type 20 is Transform in the component type table, and the cast relies on that.
        transform = std::static_pointer_cast<eng::Transform>(group->addComponent(20, "t"));
        captured.str("");
    }
    void TearDown() override
    {
        // The test's own references are dropped before the scene is cleared and before the manager
        // is released.
        group.reset();
        transform.reset();
        scene->clear(false);
        manager.reset();
        SceneFixture::TearDown();
    }
    std::shared_ptr<eng::ResourceManager> manager;
    std::shared_ptr<eng::Group> group;
    std::shared_ptr<eng::Transform> transform;
};

TEST_F(Binding, LoadResourceAppliesTheFileAndJoinsTheSlaveSet)
{
    transform->loadResource(manager, eng::Path("gfx/a.mat4"));
    auto a = transform->getResource();
    ASSERT_TRUE(a);
    EXPECT_EQ(transform->getMatrix(), moved(1, 2, 3));
    // The slave set is keyed by raw component pointer. A count of one shows that the transform
    // joined the resource it loaded.
    EXPECT_EQ(a->getSlaves().count(transform.get()), 1u);

    std::ostringstream record;
    transform->write(record);
    // The record is one type byte followed by the path's hash as a little-endian 32-bit field. The
    // matrix itself is not written.
    EXPECT_EQ(record.str(), std::string(1, 20) + le32(eng::hashText("gfx/a.mat4")));

    // Rebinding leaves the old set; destruction leaves the new one.
    transform->loadResource(manager, eng::Path("gfx/b.mat4"));
    auto b = transform->getResource();
    EXPECT_TRUE(a->getSlaves().empty());
    EXPECT_EQ(b->getSlaves().count(transform.get()), 1u);
    EXPECT_EQ(transform->getMatrix(), moved(4, 5, 6));
    // Detaching removes the group list's reference, so the reset drops the last one, and the
    // destructor takes the transform out of b's slave set.
    transform->detachFromParent();
    transform.reset();
    EXPECT_TRUE(b->getSlaves().empty());
}

TEST_F(Binding, MissingFilesAndGoneManagersBindNothing)
{
    transform->loadResource(manager, eng::Path("gfx/missing.mat4"));
    EXPECT_FALSE(transform->getResource());
    transform->loadResource(std::weak_ptr<eng::ResourceManager>(), eng::Path("gfx/a.mat4"));
    EXPECT_FALSE(transform->getResource());
    // Neither failed load touched the matrix, so it is still the identity it started as.
    EXPECT_EQ(transform->getMatrix(), eng::Matrix4f::Identity());
}

TEST_F(Binding, BindWaitsForTheLoadBeforeApplying)
{
    auto pending = std::make_shared<eng::TransformResource>(eng::Path("gfx/pending.mat4"));
    // bind only attaches the resource and joins its slave set. The matrix stays identity because
    // the resource has no loaded content to apply.
    transform->bind(pending);
    EXPECT_EQ(transform->getResource(), pending);
    EXPECT_EQ(pending->getSlaves().count(transform.get()), 1u);
    EXPECT_EQ(transform->getMatrix(), eng::Matrix4f::Identity());
}

TEST_F(Binding, RecordsNameResourcesByHashAndRebindOnRead)
{
    transform->loadResource(manager, eng::Path("gfx/a.mat4"));
    // A component of type 13 with no resource writes a zero hash into the group record.
    group->addComponent(13, "unbound model");
    std::ostringstream out;
    group->write(out);

    auto copy = scene->addComponent<eng::Group>(scene->getRootGroup(), "copy");
    std::istringstream in(out.str());
    // read resolves each hash through the manager. The copy's transform comes back bound to the
    // same resource object, with its content applied.
    copy->read(in, manager);
    auto readTransform = copy->getComponent<eng::Transform>();
    ASSERT_TRUE(readTransform);
    EXPECT_EQ(readTransform->getResource(), transform->getResource());
    EXPECT_EQ(readTransform->getMatrix(), moved(1, 2, 3));
    EXPECT_FALSE(copy->getComponent(13)->getResource());
    // The unbound model's zero hash is unknown to the manager.
    EXPECT_EQ(countLines("Warning: Unhashing failed! 0"), 1);
}

TEST_F(Binding, GroupFileBuildsChildrenEachTimeItIsApplied)
{
    // Hand-built group record of type bytes, each followed by a 32-bit little-endian field. It
    // carries the Transform's hash of gfx/b.mat4 and a Model entry whose hash is zero.
    const std::string record = std::string(1, 4) + le32(2) + std::string(1, 20) + le32(eng::hashText("gfx/b.mat4")) +
                               std::string(1, 4) + le32(1) + std::string(1, 13) + le32(0);
    // The Transform's file must be known to the manager for its hash to resolve.
    manager->getResource(eng::Path("gfx/b.mat4"), 18);
    testenv::writeFile(dataRoot + "dat/thing.grp", record);

    auto holder = scene->addComponent<eng::Group>(scene->getRootGroup(), "holder");
    holder->loadResource(manager, eng::Path("dat/thing.grp"));
    // Applying the file built both children. The transform's content reached the holder, so its
    // position is 4, 5, 6.
    ASSERT_EQ(holder->getComponentCount(), 2u);
    EXPECT_EQ(eng::getPosition(holder), eng::Vector3f(4, 5, 6));
    EXPECT_EQ(countLevel("Warning"), 1); // the zero hash of the Model

    captured.str("");
    // Applying the same resource again adds the children a second time rather than replacing them,
    // so the count goes from 2 to 4 and a warning is logged.
    holder->setResource(holder->getResource());
    EXPECT_EQ(holder->getComponentCount(), 4u);
    EXPECT_EQ(countLines("Warning: Reloading Group, will cause problems."), 1);
}

TEST_F(Binding, CopyFromTakesResourceAndRecord)
{
    transform->loadResource(manager, eng::Path("gfx/a.mat4"));
    auto other = std::static_pointer_cast<eng::Transform>(group->addComponent(20, "other"));
    // copyFrom shares the source's resource object and applies its content, so the matrix matches
    // without reading the file again.
    other->copyFrom(transform);
    EXPECT_EQ(other->getResource(), transform->getResource());
    EXPECT_EQ(other->getMatrix(), moved(1, 2, 3));
}
