// The whole program on the assembled data root under a stepping clock and a fixed seed: a
// flight of 3000 steps whose plane the test keeps at full health, firing and turning about.
// The spawn coordinator keeps the enemies bounded, raises the difficulty, sends only kinds of
// the rows it has reached, no object ever gets a position that is not a number, and the log
// holds no error.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "engine/Window.h"
#include "game/app/Volandros.h"
#include "game/enemies/SpawnCoordinator.h"
#include "game/framework/EnemyKind.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/framework/SpawnSettings.h"
#include "game/player/Player.h"
#include "support/ProgramRunTest.h"

namespace {

namespace T = vo::ObjectType;

using BattleRunTest = testenv::ProgramRunTest;

// Whether the kind may come from a row below the difficulty (aces through their upgrade to
// laser aces, submarines through theirs to the boss; missiles are launched by submarines, which
// come first).
bool reached(const vo::SpawnSettings& settings, float difficulty, int type)
{
    const int drawn = type == T::LaserAce ? T::Ace : (type == T::AceMarine || type == T::Missile) ? T::Submarine : type;
    for (const vo::SpawnRow& row : settings.spawnlist)
        if (row.difficulty < difficulty)
            for (int kind : row.choose)
                if (kind == drawn)
                    return true;
    return false;
}

TEST_F(BattleRunTest, AnInvulnerablePlaneFacesABoundedRisingStreamOfEnemies)
{
    startApp();
    ASSERT_TRUE(vo::window && app->getRoom()) << "needs a display";
    // No tutorial: it would hold the difficulty at its own steps.
    vo::gameData->playTutorial() = 0;
    run(30);
    const int frames = launchPlane();
    vo::Room& room = *app->getRoom();
    auto plane = std::dynamic_pointer_cast<vo::Player>(room.findFirst(T::Player));
    auto coordinator = std::dynamic_pointer_cast<vo::SpawnCoordinator>(room.findFirst(T::SpawnCoordinator));
    ASSERT_TRUE(plane && coordinator) << "no launch after " << frames << " frames";
    const float fullHealth = plane->health;
    const float initial = coordinator->difficulty;
    const vo::SpawnSettings& settings = app->getSpawnSettings();

    const std::vector<std::set<int>> moves = {{SDLK_x, SDLK_RIGHT}, {SDLK_x, SDLK_UP}, {SDLK_x},
                                              {SDLK_x, SDLK_LEFT, SDLK_UP}, {SDLK_x, SDLK_DOWN}};
    int mostEnemies = 0;
    std::set<int> kindsSeen;
    for (int step = 0; step < 3000; ++step) {
        held->keys = moves[(step / 90) % moves.size()];
        run(1);
        ASSERT_FALSE(plane->destroyed) << "step " << step;
        plane->health = fullHealth;

        int enemies = 0;
        for (int type : vo::enemyTypes()) {
            const int n = room.count(type);
            enemies += n;
            if (n > 0 && kindsSeen.insert(type).second)
                EXPECT_TRUE(reached(settings, coordinator->difficulty, type))
                    << vo::objectTypeName(type) << " at difficulty " << coordinator->difficulty;
        }
        mostEnemies = std::max(mostEnemies, enemies);
        for (int type = 0; type < T::Count; ++type)
            for (const auto& entry : room.getObjectsOfType(type))
                if (auto object = entry.lock()) {
                    const eng::Vector2f p = object->getPosition();
                    ASSERT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()))
                        << vo::objectTypeName(type) << " at step " << step;
                }
    }
    EXPECT_GT(coordinator->difficulty, initial + 50.0f) << "from " << initial;
    // Each live enemy weighs at least 0.4 of its kind's weight, and enemies are sent only while
    // the difficulty is at least their sum: one more than the difficulty carries at most.
    float lightest = 1e9f;
    for (const vo::SpawnRow& row : settings.spawnlist)
        for (int kind : row.choose)
            lightest = std::min(lightest, app->getEnemyData(kind).difficultyweight);
    const int bound = static_cast<int>(coordinator->difficulty / (0.4f * lightest)) + 2;
    std::cout << "difficulty " << initial << " -> " << coordinator->difficulty << ", most enemies alive "
              << mostEnemies << " (bound " << bound << "), kinds seen " << kindsSeen.size() << std::endl;
    EXPECT_GT(mostEnemies, 0);
    EXPECT_LE(mostEnemies, bound) << "the threat keeps the stream bounded";
    EXPECT_TRUE(kindsSeen.count(T::Boat)) << "boats come from difficulty 25";
    EXPECT_TRUE(kindsSeen.count(T::Jet)) << "jets from difficulty 50";

    app->end();
    app.reset();
    const std::string log = testenv::readFile("eng_Log.txt");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(logProblems(log), "") << "log lines naming a problem";
}

} // namespace
