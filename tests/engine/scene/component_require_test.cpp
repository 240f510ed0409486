// A component asks for a child kind of its group and gets the one there, or a new one named
// "required created child".
#include "SceneFixture.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

using namespace scenetest;

TEST_F(SceneFixture, RequireFindsOrAddsTheChildKindOnceInTheRightGroup)
{
    auto group = scene->addComponent<eng::Group>(scene->getRootGroup(), "g");
    ASSERT_TRUE(group);
    auto camera = scene->addComponent<eng::Camera>(group, "cam");
    ASSERT_TRUE(camera);

    // From a group: its own child.
    auto made = group->require<eng::Transform>();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getDebugName(), "required created child");
    EXPECT_EQ(made->getParent(), group);
    EXPECT_EQ(group->countComponents(eng::Transform::staticType()), 1);
    // From a member of the group: the same child, no second one.
    EXPECT_EQ(camera->require<eng::Transform>(), made);
    EXPECT_EQ(group->require<eng::Transform>(), made);
    EXPECT_EQ(group->countComponents(eng::Transform::staticType()), 1);

    // An existing child is kept whatever its name.
    auto other = scene->addComponent<eng::Group>(scene->getRootGroup(), "h");
    auto own = scene->addComponent<eng::Transform>(other, "mine");
    EXPECT_EQ(other->require<eng::Transform>(), own);

    // A component without a live group gets nothing.
    auto loose = std::make_shared<eng::Camera>(std::weak_ptr<eng::Group>(), "loose");
    EXPECT_FALSE(loose->require<eng::Transform>());
}
