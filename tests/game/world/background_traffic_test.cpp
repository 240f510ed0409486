// The far background traffic: the director's stages as kills and difficulty grow, the timed
// submarines, the boats' planes and the submarines' aces, the parallax rule, the depths behind
// the game, and the traffic's own random stream.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/enemies/SpawnCoordinator.h"
#include "game/framework/Globals.h"
#include "game/framework/SpriteBatch.h"
#include "game/framework/SpriteSheet.h"
#include "game/framework/Statistics.h"
#include "game/world/BGParallax.h"
#include "game/world/BgAce.h"
#include "game/world/BgBlimp.h"
#include "game/world/BgBoat.h"
#include "game/world/BgJet.h"
#include "game/world/BgPlane.h"
#include "game/world/BgSub.h"
#include "tests/game/framework/RoomFixture.h"

namespace {

template <class T>
std::vector<std::shared_ptr<T>> all(vo::Room& room)
{
    std::vector<std::shared_ptr<T>> found;
    for (const auto& weak : room.getObjectsOfType(vo::ObjectType::Generic))
        if (auto object = std::dynamic_pointer_cast<T>(weak.lock()))
            if (!object->destroyed)
                found.push_back(object);
    return found;
}

class TrafficTest : public roomtest::RoomTest {
protected:
    void SetUp() override
    {
        RoomTest::SetUp();
        camera = std::make_unique<roomtest::ViewCamera>(core);
        auto sheet = std::make_shared<vo::SpriteSheet>();
        for (const char* name : {"bg_boat", "bg_plane", "bg_jet", "bg_jet_trail", "bg_blimp", "bg_sub", "bg_ace"})
            sheet->addSprite(name, roomtest::spriteOf(40, 16));
        vo::spriteBatch = std::make_shared<vo::SpriteBatch>(sheet, 64);
        vo::statistics = std::make_shared<vo::Statistics>();
        vo::random = std::make_shared<eng::Random>(11);
        vo::BGParallax::seedTraffic(5);
        freshRoom();
    }
    void TearDown() override
    {
        vo::currentRoom.reset();
        view.reset();
        vo::spriteBatch.reset();
        vo::statistics.reset();
        vo::random.reset();
        camera.reset();
        RoomTest::TearDown();
    }
    void freshRoom()
    {
        view = camera->freshRoom();
        view->setViewOrigin(eng::Vector2f(0.0f, 0.0f));
    }
    // A director in a fresh room, with a spawn coordinator at the difficulty (none when < 0).
    std::shared_ptr<vo::BGParallax> director(int kills, float difficulty)
    {
        freshRoom();
        vo::statistics->editBlock().prevNumKills = kills;
        if (difficulty >= 0.0f)
            view->create<vo::SpawnCoordinator>(0.0f, 0.0f)->difficulty = difficulty;
        return view->create<vo::BGParallax>(0.0f, 0.0f);
    }

    std::unique_ptr<roomtest::ViewCamera> camera;
    std::shared_ptr<roomtest::ViewRoom> view;
};

TEST_F(TrafficTest, StagesFollowKillsAndDifficulty)
{
    struct Row {
        int kills;
        float difficulty; // < 0: no spawn coordinator
        int stage;        // after one step
        size_t boats, jets, blimps;
    };
    const Row rows[] = {
        {0, 1000, 0, 0, 0, 0},   // no kill yet: nothing, whatever the difficulty
        {1, -1, 1, 1, 0, 0},     // without a coordinator the difficulty counts as 0
        {1, 150, 1, 1, 0, 0},    // the thresholds are passed, not reached
        {1, 150.9f, 1, 1, 0, 0}, // the difficulty is taken as an integer
        {1, 151, 2, 1, 1, 0},
        {1, 301, 3, 1, 1, 0},
        {1, 501, 4, 2, 2, 0},
        {1, 751, 5, 2, 2, 1},
        {1, 901, 6, 2, 3, 2},
        {1, 1000, 6, 2, 3, 2}, // every stage in one step
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("kills " + std::to_string(row.kills) + ", difficulty " + std::to_string(row.difficulty));
        auto bg = director(row.kills, row.difficulty);
        view->update();
        EXPECT_EQ(bg->stage, row.stage);
        EXPECT_EQ(all<vo::BgBoat>(*view).size(), row.boats);
        EXPECT_EQ(all<vo::BgJet>(*view).size(), row.jets);
        EXPECT_EQ(all<vo::BgBlimp>(*view).size(), row.blimps);
        int alarm = 0;
        EXPECT_EQ(bg->getAlarm(0, alarm), row.stage >= 3);
        if (row.stage == 3)
            EXPECT_EQ(alarm, 29); // set to 30 in the step, ticked once after it
    }
    // At stage 6 the second boat faces left, the blimps hang at their two heights.
    auto bg = director(1, 1000);
    view->update();
    const auto boats = all<vo::BgBoat>(*view);
    ASSERT_EQ(boats.size(), 2u);
    EXPECT_EQ(boats[1]->getScale().x(), -1.0f);
    const auto blimps = all<vo::BgBlimp>(*view);
    ASSERT_EQ(blimps.size(), 2u);
    EXPECT_EQ(blimps[0]->getPosition().y(), -433.0f);
    EXPECT_EQ(blimps[1]->getPosition().y(), -867.0f);
    EXPECT_EQ(blimps[1]->getScale().x(), -1.0f);
    // The stage never goes back.
    vo::statistics->editBlock().prevNumKills = 0;
    view->update();
    EXPECT_EQ(bg->stage, 6);
    EXPECT_EQ(all<vo::BgJet>(*view).size(), 3u);
}

TEST_F(TrafficTest, SubmarinesComeOnATimerAndLaunchAnAce)
{
    auto bg = director(1, 301);
    view->update(); // stage 3, alarm 0 = 30
    int steps = 1;
    while (all<vo::BgSub>(*view).empty() && steps < 100) {
        view->update();
        ++steps;
    }
    EXPECT_EQ(steps, 31);
    int alarm = 0;
    ASSERT_TRUE(bg->getAlarm(0, alarm));
    EXPECT_EQ(alarm, 540 - 1);

    // The submarine rises from 14 to -14 in 280 steps, launches its ace 300 steps later, sinks
    // and goes after its fourth alarm.
    const auto sub = all<vo::BgSub>(*view).front();
    EXPECT_NEAR(sub->getPosition().y(), 14.0f, 0.11f);
    int aceAt = -1;
    for (int s = 1; s <= 1012 && !sub->destroyed; ++s) {
        view->update();
        if (aceAt < 0 && !all<vo::BgAce>(*view).empty())
            aceAt = s;
        if (s == 280)
            EXPECT_NEAR(sub->getPosition().y(), -14.0f, 0.01f);
    }
    EXPECT_EQ(aceAt, 581);
    EXPECT_TRUE(sub->destroyed);
}

TEST_F(TrafficTest, BoatsLaunchPlanesThatClimbAway)
{
    auto boat = view->create<vo::BgBoat>(0.0f, 0.0f);
    int alarm = 0;
    ASSERT_TRUE(boat->getAlarm(0, alarm));
    EXPECT_GE(alarm, 120);
    EXPECT_LT(alarm, 240);
    // The boat comes in two thirds of a view width beyond the right edge, on the sea line.
    view->update();
    EXPECT_NEAR(boat->getPosition().x(), 1000.0f, 0.01f);
    EXPECT_EQ(boat->getPosition().y(), 0.0f);
    for (int s = 0; s < alarm + 1 + 140; ++s)
        view->update();
    const auto planes = all<vo::BgPlane>(*view);
    ASSERT_EQ(planes.size(), 3u);
    EXPECT_EQ(boat->planesLeft, 0.0f);
    for (const auto& plane : planes) {
        EXPECT_EQ(plane->baseX, boat->baseX);
        EXPECT_EQ(plane->getScale().x(), boat->getScale().x());
    }
    // A plane goes once it is above -1400.
    int s = 0;
    while (!planes.front()->destroyed && s < 3000) {
        view->update();
        ++s;
    }
    EXPECT_TRUE(planes.front()->destroyed);
    EXPECT_LT(planes.front()->altitude, -1400.0f);
}

TEST_F(TrafficTest, TrafficDrawsBehindTheGameAndUsesItsOwnRandomStream)
{
    const uint32_t z = vo::random->z(), w = vo::random->w();
    auto bg = director(1, 1000);
    for (int s = 0; s < 700; ++s) {
        vo::spriteBatch->clear();
        view->update();
    }
    EXPECT_FALSE(all<vo::BgSub>(*view).empty());
    // The game's generator did not move.
    EXPECT_EQ(vo::random->z(), z);
    EXPECT_EQ(vo::random->w(), w);
    // Everything of the traffic is decoration of type 1, drawn between the far clouds (0.4895)
    // and the near clouds (0.495), and collides with nothing.
    const auto& records = vo::spriteBatch->getRecords();
    ASSERT_FALSE(records.empty());
    for (const vo::SpriteRecord& r : records) {
        EXPECT_GE(r.depth, 0.494f);
        EXPECT_LE(r.depth, 0.4945f);
    }
    for (const auto& weak : view->getObjectsOfType(vo::ObjectType::Generic))
        if (auto object = weak.lock())
            EXPECT_TRUE(object->collisionMask.none());
    // Each object is drawn within the wrap window of three view widths.
    for (const auto& jet : all<vo::BgJet>(*view)) {
        EXPECT_GT(jet->getPosition().x(), -600.0f);
        EXPECT_LT(jet->getPosition().x(), 1200.0f);
    }
}

TEST_F(TrafficTest, TheParallaxRuleWrapsAroundThreeViewWidths)
{
    struct Row {
        float originX, baseX, drawn;
    };
    // x = base + 0.4 (origin - base), brought into (origin - 600, origin + 1200).
    const Row rows[] = {{0, 0, 0},        {0, -1333.3334f, 1000.0f}, {1000, 0, 400},
                        {5000, 0, 5600},  {0, 3000, 0},             {-2000, 100, -2540}};
    for (const Row& row : rows) {
        view->setViewOrigin(eng::Vector2f(row.originX, 0.0f));
        EXPECT_NEAR(vo::BGParallax::parallaxX(row.baseX), row.drawn, 0.01f)
            << "origin " << row.originX << ", base " << row.baseX;
    }
}

} // namespace
