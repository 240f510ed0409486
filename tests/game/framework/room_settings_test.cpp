// The room's view (camera group and view origin) and its settings file "res/room.json".
#include <gtest/gtest.h>

#include "engine/resources/ResourceManager.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/framework/Globals.h"
#include "game/framework/JsonPropertyTree.h"
#include "RoomFixture.h"

namespace {

class ViewRoom : public roomtest::BareRoom {
public:
    // Sets the room's camera transform directly, so a test can place the camera without a game
    // scene.
    void bindCamera(const std::shared_ptr<eng::Transform>& transform) { cameraTransform = transform; }
};

class RoomSettingsTest : public roomtest::RoomTest {
protected:
    void SetUp() override
    {
        RoomTest::SetUp();
        vo::resourceManager = std::make_shared<eng::ResourceManager>(core, eng::Path(dataRoot));
        vo::resourceManager->addAllocator(std::make_shared<vo::JsonPropertyTreeResourceAllocator>(),
                                          vo::kJsonPropertyTreeType);
        vo::scene = std::make_shared<eng::Scene>(256);
        vo::scene->initialize(core);
        vo::scene->registerCreator(std::make_shared<vo::JsonPropertyTreeCreator>(), vo::kJsonPropertyTreeType);
        view = std::make_shared<ViewRoom>();
    }

    // Teardown runs in reverse order: the room, then the camera group, then the scene's
    // components, then the loaded resources, and finally the base fixture.
    void TearDown() override
    {
        view.reset();
        vo::cameraGroup.reset();
        vo::scene->clear(false);
        vo::scene.reset();
        vo::resourceManager->releaseAll();
        vo::resourceManager.reset();
        RoomTest::TearDown();
    }

    std::shared_ptr<ViewRoom> view;
};

TEST_F(RoomSettingsTest, TheViewOriginMovesTheCameraGroupToWholeUnits)
{
    auto group = vo::scene->addComponent<eng::Group>(vo::scene->getRootGroup(), "cameraGroup");
    ASSERT_TRUE(group);
    auto transform = vo::scene->addComponent<eng::Transform>(group, "UNSPECIFIED");
    ASSERT_TRUE(transform);
    vo::cameraGroup = group;
    // Half the view size is 300 by 200; the camera position is the view origin plus that half,
    // floored to whole units.
    view->setViewSize(600, 400);
    view->bindCamera(transform);

    struct Case {
        eng::Vector2f origin;
        eng::Vector2f camera;
    };
    // Worked cases: -300.5 + 300 = -0.5 floors to -1, and 10 + 200 gives 210; 12.75 + 300 floors
    // to 312, and -0.25 + 200 = 199.75 floors to 199. Reading the origin back gives the camera
    // position minus the half, so -300.5 reads back as -301.
    const Case cases[] = {
        {{-300.5f, 10.0f}, {-1, 210}},
        {{0, 0}, {300, 200}},
        {{12.75f, -0.25f}, {312, 199}},
    };
    for (const Case& c : cases) {
        view->setViewOrigin(c.origin);
        EXPECT_EQ(view->getCameraPosition(), c.camera) << c.origin.transpose();
        EXPECT_EQ(eng::getPosition(group), eng::Vector3f(c.camera.x(), c.camera.y(), 0.0f));
        EXPECT_EQ(view->getViewOrigin(), c.camera - eng::Vector2f(300, 200));
    }

    // An odd view size halves by integer division.
    view->setViewSize(601, 401);
    view->setViewOrigin(eng::Vector2f(0, 0));
    // 601 / 2 and 401 / 2 in integers give the same 300 and 200 as the even size.
    EXPECT_EQ(view->getCameraPosition(), eng::Vector2f(300, 200));

    // Without a camera the view stays put and reads from the origin.
    vo::cameraGroup.reset();
    view->bindCamera(nullptr);
    view->setViewOrigin(eng::Vector2f(50, 50));
    // With no camera group and no transform, the position reads 0, 0, whatever origin was asked
    // for.
    EXPECT_EQ(view->getCameraPosition(), eng::Vector2f(0, 0));
}

TEST_F(RoomSettingsTest, LevelsComeFromTheSettingsSection)
{
    struct Case {
        const char* what;
        const char* file; // nullptr: no file at all
        eng::Vector2f expected;
        const char* logged;
    };
    // A key that is missing, an empty array or null leaves the passed value as it is, without a
    // message. A text value, or a settings entry that is not an object, is logged and drops both
    // levels, even the valid spacelevel of -9.
    const Case cases[] = {
        {"both levels", R"({"settings": {"sealevel": 0, "spacelevel": -1300}, "other": 1})", {0, -1300}, nullptr},
        {"no space level", R"({"settings": {"sealevel": 12.5}})", {12.5f, 7}, nullptr},
        {"empty values", R"({"settings": {"sealevel": [], "spacelevel": null}})", {5, 7}, nullptr},
        {"no section", R"({"levels": 3})", {5, 7}, nullptr},
        {"a text level", R"({"settings": {"sealevel": "deep", "spacelevel": -9}})", {5, 7}, "Bad value in res/room.json"},
        {"settings not an object", R"({"settings": 4})", {5, 7}, "Bad value in res/room.json"},
        {"not json", "{{{", {5, 7}, "failed parsing json file: res/room.json"},
        {"no file", nullptr, {5, 7}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh manager per case: one tree per path for the rest of a manager's life.
        vo::resourceManager->releaseAll();
        vo::resourceManager = std::make_shared<eng::ResourceManager>(core, eng::Path(dataRoot));
        vo::resourceManager->addAllocator(std::make_shared<vo::JsonPropertyTreeResourceAllocator>(),
                                          vo::kJsonPropertyTreeType);
        // The file is removed before each case, so the "no file" case finds none and no file is
        // carried over from the case before.
        std::remove((dataRoot + "res/room.json").c_str());
        if (c.file)
            testenv::writeFile(dataRoot + "res/room.json", c.file);
        // The captured log is emptied so that the expected message can only come from this case's
        // load.
        captured.str("");
        auto room = std::make_shared<ViewRoom>();
        room->loadSettings();
        // 5 and 7 are preset so the test can tell which levels the settings file actually
        // replaced.
        eng::Vector2f levels(5, 7);
        room->getLevels(levels);
        EXPECT_EQ(levels, c.expected);
        if (c.logged) {
            EXPECT_NE(capturedText().find(c.logged), std::string::npos) << capturedText();
        }
    }
}

TEST_F(RoomSettingsTest, LevelsAskedOfARoomWithoutSettingsStayAsPassed)
{
    eng::Vector2f levels(1, 2);
    view->getLevels(levels);
    EXPECT_EQ(levels, eng::Vector2f(1, 2));
    // Asking for levels before loadSettings leaves them as passed and logs the reason once.
    EXPECT_EQ(countCaptured("Room levels asked before res/room.json was bound"), 1) << capturedText();

    // Without the scene the settings cannot be bound; that is said, not crashed on.
    auto keptScene = vo::scene;
    vo::scene.reset();
    // loadSettings without the scene logs and binds nothing; the scene is put back before the next
    // query, and the room still has no settings bound, so the values stay.
    view->loadSettings();
    vo::scene = keptScene;
    view->getLevels(levels);
    EXPECT_EQ(levels, eng::Vector2f(1, 2));
    EXPECT_EQ(countCaptured("without a scene or a resource manager"), 1) << capturedText();
}

} // namespace
