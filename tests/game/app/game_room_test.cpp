// The loading and game rooms without drawing: the scene parts they build and take down, the
// flight they set up, the opening cutscene, the shader clock and the post shader's values.
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderParameter.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/app/StartRoom.h"
#include "game/app/TestRoom.h"
#include "game/app/Volandros.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/JsonPropertyTree.h"
#include "game/framework/ObjectType.h"
#include "game/framework/RoomFixture.h"
#include "game/framework/SpriteBatch.h"
#include "game/framework/SpriteSheet.h"
#include "game/screens/Cutscenes.h"
#include "game/world/SpaceEdge.h"
#include "mod/gfx-gles/eng/ShaderGraphicsImpl.h"

namespace {

// Each test starts from a fresh resource manager, game data and palettes, and TearDown releases
// every global the rooms fill, because these globals outlive a single test.
class GameRoomTest : public roomtest::RoomTest {
protected:
    void SetUp() override
    {
        RoomTest::SetUp();
        // Later steps build on this manager: the JSON tree allocator is registered on it, and
        // GameData is constructed from it.
        vo::resourceManager = std::make_shared<eng::ResourceManager>(core, eng::Path(dataRoot));
        vo::resourceManager->addAllocator(std::make_shared<vo::JsonPropertyTreeResourceAllocator>(),
                                          vo::kJsonPropertyTreeType);
        vo::random = std::make_shared<eng::Random>(3);
        vo::gameData = std::make_shared<vo::GameData>(vo::resourceManager);
        // The clock is a global, so it is zeroed here; ShaderClockAndPostValues expects exactly
        // 1.0 after its 30 updates, counted from zero.
        vo::shaderTime = 0.0f;
        vo::Volandros::loadPalettes();
        vo::paused = false;
    }
    void TearDown() override
    {
        // The room is dropped before the scene is cleared and the resource manager released, so
        // anything it takes down on destruction still exists. The resource manager is released and
        // reset last.
        room.reset();
        vo::currentRoom.reset();
        vo::spriteBatch.reset();
        vo::menuSpriteBatch.reset();
        vo::menuSpriteSheet.reset();
        vo::gameData.reset();
        vo::random.reset();
        vo::cameraGroup.reset();
        vo::camera.reset();
        // The scene may never have been built if a test failed before entering a room, hence the
        // null check.
        if (vo::scene)
            vo::scene->clear(false);
        vo::scene.reset();
        vo::resourceManager->releaseAll();
        vo::resourceManager.reset();
        RoomTest::TearDown();
    }
    // The loading room, entered and then dropped, and the game room entered after it.
    void enterGameRoom()
    {
        // The loading room is entered first because it builds the scene, camera group and camera
        // that the game room uses. Dropping it removes its own render pipeline and JSON trees, as
        // the loading room test checks, and leaves the game room with exactly one pipeline.
        auto loading = std::make_shared<vo::StartRoom>();
        vo::currentRoom = loading;
        loading->enter();
        vo::currentRoom.reset();
        loading.reset();
        room = std::make_shared<vo::TestRoom>();
        vo::currentRoom = room;
        room->enter();
    }
    // Returns null when the camera group has expired, carries no Shader, or no parameter has been
    // set under that name. Lookups are keyed by the hash of the name.
    const eng::ShaderParameter* postParameter(const std::string& name) const
    {
        auto group = vo::cameraGroup.lock();
        auto shader = group ? group->getComponent<eng::Shader>() : nullptr;
        if (!shader)
            return nullptr;
        const auto& parameters = shader->graphics().getParameters();
        auto found = parameters.find(eng::Hash(name));
        return found == parameters.end() ? nullptr : &found->second;
    }
    std::shared_ptr<vo::TestRoom> room;
};

TEST_F(GameRoomTest, LoadingRoomBuildsTheSceneAndTakesItsPartsAway)
{
    auto loading = std::make_shared<vo::StartRoom>();
    vo::currentRoom = loading;
    loading->enter();
    ASSERT_TRUE(vo::scene);
    auto group = vo::cameraGroup.lock();
    ASSERT_TRUE(group);
    EXPECT_EQ(vo::scene->getGroupByName("defaultcamera"), group);
    auto cam = vo::camera.lock();
    ASSERT_TRUE(cam);
    EXPECT_EQ(cam->getParent(), group);
    EXPECT_EQ(vo::scene->countRenderPipelines(), 1);
    ASSERT_TRUE(vo::menuSpriteBatch);
    // The menu batch outlives the loading room, as the last check of this test shows.
    EXPECT_EQ(vo::menuSpriteBatch->sheetSize, eng::Vector4f(2048, 1024, 0, 1)) << "menus lie over the world";
    EXPECT_FALSE(vo::loadingScreenRef.expired());
    EXPECT_EQ(eng::getPosition(group), eng::Vector3f(0, 0, 0));

    // The post parameters are only refreshed by update(), so the group is moved first and then one
    // update runs.
    eng::setPosition(group, eng::Vector3f(300, -400, 0));
    loading->update();
    ASSERT_TRUE(postParameter("cameraPosition"));
    EXPECT_EQ(postParameter("cameraPosition")->value, eng::Vector4f(-1, 0, 0, 0));
    EXPECT_EQ(postParameter("cameraWorldPosition")->value, eng::Vector4f(300, -400, 0, 0));

    // Dropping both owners destroys the loading room, which then takes its parts out of the scene.
    vo::currentRoom.reset();
    loading.reset();
    EXPECT_TRUE(vo::scene->getComponents(23).empty()) << "no render pipeline left";
    EXPECT_TRUE(vo::scene->getComponents(vo::kJsonPropertyTreeType).empty()) << "no JSON trees left";
    EXPECT_TRUE(vo::menuSpriteBatch) << "the menu batch stays";
}

TEST_F(GameRoomTest, AFlightStartsAtOnceOnLaterVisits)
{
    // A set record entry marks an earlier visit. The first-visit test shows that entering the room
    // writes 1 here itself.
    vo::gameData->record()[10] = 1;
    enterGameRoom();
    EXPECT_FALSE(room->isIntroPending());
    EXPECT_EQ(room->count(vo::ObjectType::Cutscenes), 0);
    EXPECT_EQ(room->count(vo::ObjectType::Cloud), 14);
    EXPECT_EQ(room->count(vo::ObjectType::Sea), 1);
    EXPECT_EQ(room->count(vo::ObjectType::SpaceEdge), 3);
    std::vector<float> offsets;
    // Three space edges are placed side by side, at offsets 0, -600 and 600, in the order they
    // were added.
    for (const auto& entry : std::vector<std::weak_ptr<vo::Object>>(room->getObjectsOfType(vo::ObjectType::SpaceEdge)))
        offsets.push_back(std::static_pointer_cast<vo::SpaceEdge>(entry.lock())->offsetX);
    EXPECT_EQ(offsets, (std::vector<float>{0, -600, 600}));
    EXPECT_EQ(vo::scene->countRenderPipelines(), 1);
    auto group = vo::cameraGroup.lock();
    ASSERT_TRUE(group);
    EXPECT_EQ(vo::scene->getGroupByName("defaultcamera"), group);
}

TEST_F(GameRoomTest, TheFirstVisitPlaysTheOpeningCutsceneFirst)
{
    enterGameRoom();
    EXPECT_TRUE(room->isIntroPending());
    // The visit is recorded as soon as the room is entered, not when the cutscene ends.
    EXPECT_EQ(vo::gameData->record()[10], 1);
    EXPECT_EQ(room->count(vo::ObjectType::Cutscenes), 1);
    EXPECT_EQ(room->count(vo::ObjectType::Cloud), 0);
    // The arrival lasts 172 steps; the update whose removal pass takes it out starts the flight.
    for (int i = 0; i < 171; ++i)
        room->update();
    EXPECT_TRUE(room->isIntroPending());
    EXPECT_EQ(room->count(vo::ObjectType::Cloud), 0);
    // The 172nd update removes the cutscene and spawns the flight's 14 clouds in the same step.
    room->update();
    EXPECT_FALSE(room->isIntroPending());
    EXPECT_EQ(room->count(vo::ObjectType::Cutscenes), 0);
    EXPECT_EQ(room->count(vo::ObjectType::Cloud), 14);
}

TEST_F(GameRoomTest, ShaderClockAndPostValues)
{
    vo::gameData->record()[10] = 1;
    enterGameRoom();
    // Thirty updates advance the clock by 1.0, i.e. 1/30 per update.
    for (int i = 0; i < 30; ++i)
        room->update();
    EXPECT_NEAR(vo::shaderTime, 1.0f, 1e-5f);
    // The camera is moved after the clock check, so the next update writes both the new position
    // and the clock into the post values.
    eng::setPosition(vo::cameraGroup.lock(), eng::Vector3f(300, 200, 0));
    room->update();
    ASSERT_TRUE(postParameter("cameraPosition"));
    EXPECT_FLOAT_EQ(postParameter("cameraPosition")->value.x(), 0.5f);
    EXPECT_FLOAT_EQ(postParameter("cameraPosition")->value.y(), vo::shaderTime);
    EXPECT_EQ(postParameter("cameraWorldPosition")->value, eng::Vector4f(300, 200, 0, 0));
    EXPECT_EQ(postParameter("uniform_backcol")->value, vo::backgroundColour);
    // Eight entries, as many as each palette holds.
    EXPECT_EQ(postParameter("uniform_colors")->array.size(), 8u);
    // The launch submarine of the flight sends the health ring's radius and the plane's place.
    ASSERT_TRUE(postParameter("healthRadius"));
    EXPECT_EQ(postParameter("healthRadius")->value, eng::Vector4f(16.0f, 16.0f, 1.6f, 0.0f));
    ASSERT_TRUE(postParameter("playerPosition"));
    EXPECT_EQ(postParameter("playerPosition")->value, eng::Vector4f(1.0f, 1.0f, 0.0f, 0.0f));
}

} // namespace
