// Components: membership in the scene's sets and in group child lists, the component record,
// debug printing and the type names.
#include "SceneFixture.h"

#include <algorithm>
#include <sstream>

#include "engine/scene/Transform.h"

using namespace scenetest;

TEST(ComponentTypeNames, NamesAndLookupsAgree)
{
    const struct {
        int id;
        const char* name;
    } names[] = {{0, "Invalid"},          {1, "Camera"},      {2, "Removed_2"},         {4, "Group"},
                 {8, "Removed_8"},        {11, "DesignationString"}, {20, "Transform"}, {21, "NativeBehavior"},
                 {25, "PixelStream"},     {26, "Invalid"},    {-1, "Invalid"},          {1000, "Invalid"}};
    // Known ids map to their names. Negative, out-of-range and unnamed ids such as 26 all give
    // "Invalid".
    for (const auto& entry : names)
        EXPECT_EQ(eng::componentTypeName(entry.id), entry.name) << entry.id;
    // Every id below 26 round-trips through its name, including the Removed_ placeholders and 0
    // through "Invalid". The loop stops before 26, whose name "Invalid" maps back to 0.
    for (int id = 0; id < 26; ++id)
        EXPECT_EQ(eng::componentTypeFromName(eng::componentTypeName(id)), id);
    // Lookup is exact and case-sensitive. Unknown text, including a trailing space or the empty
    // string, gives 0, and so does "Invalid".
    for (const char* unknown : {"transform", "Transform ", "", "Invalid", "Camera2"})
        EXPECT_EQ(eng::componentTypeFromName(unknown), 0) << unknown;
}

// Two sibling groups under the root for membership tests. Right already holds a Transform, so it
// is not empty, but it has no kind-30 child.
class Membership : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        addProbeKind(30);
        left = scene->addComponent<eng::Group>(scene->getRootGroup(), "left");
        right = scene->addComponent<eng::Group>(scene->getRootGroup(), "right");
        right->addComponent(20, "right transform");
    }
    std::shared_ptr<eng::Group> left;
    std::shared_ptr<eng::Group> right;
};

TEST_F(Membership, NewComponentIsActiveAndLastChild)
{
    auto first = addProbe(30, left, "first");
    auto second = addProbe(30, left, "second");
    // Children are kept in the order they were added.
    EXPECT_EQ(left->getChildren(), (eng::ComponentList{first, second}));
    EXPECT_TRUE(first->isActive(scene));
    EXPECT_TRUE(second->isActive(scene));
    EXPECT_EQ(second->getScene(), scene);
    // getComponents lists only the type's active set. Once a probe is deactivated it drops out of
    // this list.
    EXPECT_EQ(scene->getComponents(30).size(), 2u);
}

TEST_F(Membership, SetActiveMovesBetweenSetsAndSkipsNoChange)
{
    auto probe = addProbe(30, left);
    // setActive with the state the component already has makes no onActiveChanged call and changes
    // no set.
    probe->setActive(true); // already active
    EXPECT_TRUE(record.activeChanges.empty());

    probe->setActive(false);
    EXPECT_FALSE(isActiveIn(probe));
    EXPECT_TRUE(isInactiveIn(probe));
    EXPECT_TRUE(scene->getComponents(30).empty());
    // update reaches only active components, so the deactivated probe records nothing.
    scene->update();
    EXPECT_TRUE(record.updates.empty());

    probe->setActive(false); // already inactive
    probe->setActive(true);
    EXPECT_TRUE(isActiveIn(probe));
    EXPECT_FALSE(isInactiveIn(probe));
    // The repeated setActive(false) added no entry, so the record holds only real changes.
    EXPECT_EQ(record.activeChanges, (std::vector<bool>{false, true}));
    scene->update();
    EXPECT_EQ(record.updates.size(), 1u);

    // Registering an inactive component makes it active: it leaves the inactive set.
    probe->setActive(false);
    probe->registerWithScene(30);
    EXPECT_TRUE(isActiveIn(probe));
    EXPECT_FALSE(isInactiveIn(probe));
}

TEST_F(Membership, GroupCanNotBePlacedUnderItselfOrItsDescendants)
{
    auto inner = scene->addComponent<eng::Group>(left, "inner");
    auto innermost = scene->addComponent<eng::Group>(inner, "innermost");
    struct Case {
        const char* what;
        std::shared_ptr<eng::Group> target;
    };
    const Case cases[] = {{"itself", left}, {"its child", inner}, {"a deeper descendant", innermost}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        captured.str("");
        // Each rejected move logs exactly one error and leaves the whole tree as it was: left
        // stays under the root with its descendants intact, and no cycle forms.
        left->setParent(c.target);
        EXPECT_EQ(left->getParent(), scene->getRootGroup());
        EXPECT_EQ(scene->getRootGroup()->countComponents(4), 2); // left and right stay
        EXPECT_EQ(left->getChildren(), eng::ComponentList{inner});
        EXPECT_EQ(inner->getChildren(), eng::ComponentList{innermost});
        EXPECT_TRUE(innermost->getChildren().empty());
        EXPECT_EQ(countLevel("Error"), 1) << captured.str();
        // Walks up and down the tree still end.
        EXPECT_EQ(eng::getWorldTransform(innermost), eng::Matrix4f::Identity());
        scene->getRootGroup()->propagateTransform(eng::Matrix4f::Identity());
    }
    // Moving a descendant up is still fine.
    innermost->setParent(right);
    // A valid move appends the component at the end of its new group's child list.
    EXPECT_EQ(right->getChildren().back(), innermost);
}

TEST_F(Membership, DetachLeavesSetsAndListAndPointsAtRoot)
{
    auto probe = addProbe(30, left);
    // Detaching removes the component from both scene sets and from its group's list. The parent
    // pointer falls back to the root group, so the scene is still reachable.
    probe->detachFromParent();
    EXPECT_FALSE(isActiveIn(probe));
    EXPECT_FALSE(isInactiveIn(probe));
    EXPECT_TRUE(left->getChildren().empty());
    EXPECT_EQ(probe->getParent(), scene->getRootGroup());
    EXPECT_EQ(scene->getRootGroup()->countComponents(30), 0);
    EXPECT_EQ(probe->getScene(), scene);

    // From neither set, setActive inserts into the set asked for.
    probe->setActive(false);
    EXPECT_TRUE(isInactiveIn(probe));
    probe->detachFromParent(); // parent is the root, which does not hold it
    probe->setActive(true);
    EXPECT_TRUE(isActiveIn(probe));
}

TEST_F(Membership, ReparentMovesToEndAndLeavesItUnregistered)
{
    auto probe = addProbe(30, left);
    auto other = addProbe(30, left);
    // setParent moves the component to the end of the new group's list and takes it out of both
    // scene sets. It gets no update until it is registered again.
    probe->setParent(right);
    EXPECT_EQ(left->getChildren(), eng::ComponentList{other});
    EXPECT_EQ(right->getChildren().back(), probe);
    EXPECT_EQ(right->countComponents(30), 1);
    EXPECT_EQ(probe->getParent(), right);
    EXPECT_FALSE(isActiveIn(probe));
    EXPECT_FALSE(isInactiveIn(probe));
    scene->update();
    ASSERT_EQ(record.updates.size(), 1u); // only `other`

    probe->registerWithScene(30);
    record.updates.clear();
    scene->update();
    // After registerWithScene both probes are active again, so one update produces two records.
    EXPECT_EQ(record.updates.size(), 2u);

    // An expired or empty group changes nothing.
    probe->setParent(std::weak_ptr<eng::Group>());
    EXPECT_EQ(probe->getParent(), right);
}

TEST_F(Membership, RemoveComponentUnregistersEvenWhenNotAChild)
{
    auto inLeft = addProbe(30, left);
    // removeComponent on a group that does not hold the child still takes it out of the scene
    // sets. Its child list and parent stay unchanged.
    right->removeComponent(inLeft);
    EXPECT_EQ(left->getChildren(), eng::ComponentList{inLeft});
    EXPECT_FALSE(isActiveIn(inLeft));
    EXPECT_EQ(inLeft->getParent(), left);
}

TEST_F(Membership, RemoveAllWarnsOnceForEachChildStillHeld)
{
    auto held = addProbe(30, left, "kept");
    std::weak_ptr<eng::Component> released = addProbe(30, left, "dropped");
    held->setActive(false);
    // removeAllComponents empties the list and both scene sets for every child, including the
    // inactive one. The released child expires once the list lets it go.
    left->removeAllComponents();
    EXPECT_TRUE(left->getChildren().empty());
    EXPECT_TRUE(released.expired());
    EXPECT_FALSE(isActiveIn(held));
    EXPECT_FALSE(isInactiveIn(held));
    // Only the child still referenced outside the group is reported, with one warning line. The
    // released one produces no line.
    EXPECT_EQ(logLines(), std::vector<std::string>{"Warning: Component of type Invalid, debug name kept is not expired."});
}

TEST_F(Membership, ExpiredEntriesAreSkippedAndReportedOnceByClear)
{
    auto survivor = addProbe(30, left, "survivor");
    {
        auto doomed = addProbe(30, left, "doomed");
        doomed->detachFromParent();
        doomed->setActive(true); // back in a set, no longer owned by a group
        auto model = left->addComponent(13, "model");
        model->detachFromParent();
        model->setActive(false);
    }
    // The expired doomed entry is listed as nullptr, so callers of getComponents must skip null
    // entries.
    auto listed = scene->getComponents(30);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), nullptr), 1);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), survivor), 1);

    // update skips the expired entry and calls only survivor.
    scene->update();
    EXPECT_EQ(record.updates.size(), 1u);

    // Every test handle is released before clear(true), so the log shows only what clear itself
    // finds.
    listed.clear();
    survivor.reset();
    left.reset();
    right.reset();
    scene->clear(true);
    // Two dead entries: the Model's under engine type 13 is reported; clear does not look at
    // the sets of program types such as the probe's 30.
    EXPECT_EQ(countLines("Warning: Scene::clear() found expired Group!"), 1);
    EXPECT_EQ(countLevel("Warning"), 1);
    EXPECT_TRUE(scene->getComponents(13).empty());
}

TEST_F(SceneFixture, ComponentRecordAndDebugPrint)
{
    auto transform = scene->addComponent<eng::Transform>(scene->getRootGroup(), "t");
    std::ostringstream record;
    transform->write(record);
    // An unbound Transform writes its type byte, 0x14 (20), followed by a zero 32-bit hash.
    EXPECT_EQ(record.str(), std::string("\x14\0\0\0\0", 5));

    std::ostringstream printed;
    transform->debugPrint(printed, 2);
    // Indentation is two dashes per level, and level 0 prints none.
    EXPECT_EQ(printed.str(), "----Transform : t\n");
    std::ostringstream top;
    transform->debugPrint(top, 0);
    EXPECT_EQ(top.str(), "Transform : t\n");

    EXPECT_EQ(transform->hasDebugName() != 0, true);
    // A component named "UNSPECIFIED" counts as having no debug name.
    EXPECT_EQ(scene->addComponent<eng::Transform>(scene->getRootGroup(), "UNSPECIFIED")->hasDebugName(), 0);
}

TEST_F(SceneFixture, GroupDebugPrintIndentsChildren)
{
    auto group = scene->addComponent<eng::Group>(scene->getRootGroup(), "g");
    group->addComponent(13, "m");
    std::ostringstream printed;
    group->debugPrint(printed, 1);
    // A group prints itself at the given level and each child one level deeper.
    EXPECT_EQ(printed.str(), "--Group : g\n----Model : m\n");
}

TEST_F(SceneFixture, ComponentWithoutLiveParentIgnoresSceneOperations)
{
    // With an empty parent there is no scene. Registration, setActive and detach change nothing,
    // and getGroupMatrix returns null.
    auto loose = std::make_shared<eng::Transform>(std::weak_ptr<eng::Group>(), "loose");
    loose->registerWithScene(20);
    loose->setActive(true);
    loose->detachFromParent();
    EXPECT_FALSE(loose->getScene());
    EXPECT_FALSE(loose->isActive(scene));
    EXPECT_FALSE(loose->getGroupMatrix());
}
