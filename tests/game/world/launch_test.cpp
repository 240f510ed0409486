// The launch submarine: rising, waiting, launching on held up into exactly one plane, spawner,
// traffic director and camera, then sinking away.
#include <vector>

#include "game/enemies/SpawnCoordinator.h"
#include "game/framework/Music.h"
#include "game/hud/Tutorial.h"
#include "game/player/PlayerFixture.h"
#include "game/screens/Projector.h"
#include "game/world/BGParallax.h"
#include "game/world/UVromer.h"

namespace {

using playertest::PlayerTest;

// Counts the room's objects of the type whose pointer downcasts to T, so that a class sharing a
// type with others (BGParallax among the Generic objects) can be counted alone; expired references
// lock to null and are not counted.
template <class T>
int countClass(vo::Room& room, int type)
{
    int n = 0;
    for (const auto& ref : room.getObjectsOfType(type))
        if (std::dynamic_pointer_cast<T>(ref.lock()))
            ++n;
    return n;
}

TEST_F(PlayerTest, SubmarineRisesWaitsAndLaunchesOnUp)
{
    // Though created at the origin, the submarine stands at y 90 straight away, the start of the
    // rise measured below.
    auto sub = room->create<vo::UVromer>(eng::Vector2f(0.0f, 0.0f));
    EXPECT_EQ(eng::Vector2f(0.0f, 90.0f), sub->getPosition());
    hold({SDLK_UP});
    int steps = 0;
    // The 100-step cap ends the loop if the submarine never launches. The player count is checked
    // before every update, so a plane that appears during the rise fails the test.
    while (!sub->launched && steps < 100) {
        EXPECT_EQ(0, countOf(vo::ObjectType::Player)) << "no launch while rising, step " << steps;
        stepOnce();
        ++steps;
        // Checked once, right after the 26th update, the one that stops the rise.
        if (steps == 26) {
            // The three mission panels stand 168 right and 236 down of the view's corner
            // (-300, -200 without a camera), 32 apart.
            const auto panels = room->getObjectsOfType(vo::ObjectType::MissionBlock);
            ASSERT_EQ(3u, panels.size());
            for (size_t i = 0; i < panels.size(); ++i) {
                const eng::Vector2f at = panels[i].lock()->getPosition();
                EXPECT_NEAR(-300.1f + 168.0f, at.x(), 1e-3f) << "panel " << i;
                EXPECT_NEAR(-200.1f + 236.0f + 32.0f * static_cast<float>(i), at.y(), 1e-3f) << "panel " << i;
            }
        }
    }
    // Alarm 1 (25) stops it in the 26th update, after 26 moves; the next update sees it idle.
    EXPECT_EQ(27, steps);
    // 26 moves of 3.36 up from 90 leave it at 2.64.
    EXPECT_NEAR(90.0f - 3.36f * 26.0f, sub->getPosition().y(), 1e-3f);
    EXPECT_EQ(1, countOf(vo::ObjectType::Player));
    EXPECT_EQ(1, countOf(vo::ObjectType::SpawnCoordinator));
    EXPECT_EQ(1, countOf(vo::ObjectType::CameraBehaviour));
    EXPECT_EQ(1, countClass<vo::BGParallax>(*room, vo::ObjectType::Generic));
    EXPECT_EQ(1, countOf(vo::ObjectType::Music)) << "the music started with the submarine";
    ASSERT_TRUE(vo::gameCamera);
    // The camera follows the plane the launch made, which is the room's first player.
    EXPECT_EQ(vo::currentRoom->findFirst(vo::ObjectType::Player), vo::gameCamera->player.lock());
    EXPECT_EQ(1, vo::statistics->getBlock().numLaunches);

    // Up stays held for ten more updates.
    for (int i = 0; i < 10; ++i)
        stepOnce();
    EXPECT_EQ(1, countOf(vo::ObjectType::Player)) << "further input does nothing";
    // Starts at 10 to count the updates already made since the launch, so the total runs from the
    // launch update to the removal.
    int sinking = 10;
    while (sinking < 200 && countOf(vo::ObjectType::UVromer) > 0) {
        stepOnce();
        ++sinking;
    }
    EXPECT_EQ(0, countOf(vo::ObjectType::UVromer)) << "removed after sinking";
    EXPECT_EQ(92, sinking) << "alarm 0 armed with 92 in the launch step";
}

TEST_F(PlayerTest, DownOpensTheHangarUnlessOnTheTutorial)
{
    // Each pass sets the tutorial flag, builds a submarine, holds Down for 30 updates and then
    // empties the room.
    for (int tutorial : {0, 1}) {
        vo::gameData->playTutorial() = static_cast<uint8_t>(tutorial);
        auto sub = room->create<vo::UVromer>(eng::Vector2f(0.0f, 0.0f));
        hold({SDLK_DOWN});
        for (int i = 0; i < 30; ++i)
            stepOnce();
        // The projector's parts and presenter count as screens too: count the frames.
        int projectors = 0;
        for (const auto& entry : std::vector<std::weak_ptr<vo::Object>>(room->getObjectsOfType(vo::ObjectType::Screen)))
            projectors += std::dynamic_pointer_cast<vo::Projector>(entry.lock()) != nullptr;
        EXPECT_EQ(tutorial ? 0 : 1, projectors) << "tutorial " << tutorial;
        EXPECT_EQ(tutorial, countOf(vo::ObjectType::Tutorial));
        EXPECT_EQ(0, countOf(vo::ObjectType::Player));
        // Clearing, destroying and one update remove the pass's objects, and resetting the music
        // leaves none for the next pass.
        room->beginClear();
        room->destroyAll();
        room->update();
        vo::music.reset();
    }
}

} // namespace
