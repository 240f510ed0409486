// The whole program on the assembled data root under a stepping clock and a fixed seed: a flight
// of 2000 steps whose plane the test keeps at full health, firing and turning about, with a
// submarine boss made at once beside the plane and a spawn row of aces, submarines and bosses.
// The boss surfaces and launches its aces, the aces fly and fire, no object ever gets a position
// or velocity that is not a number, the enemies and the objects stay bounded, and the log holds
// no error. A look at the boss surfaced among aces is written beside the path ACES_SCREENSHOT
// names, when set.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Window.h"
#include "engine/render/Camera.h"
#include "game/app/Volandros.h"
#include "game/enemies/Ace.h"
#include "game/enemies/Acemarine.h"
#include "game/enemies/LaserAce.h"
#include "game/enemies/SpawnCoordinator.h"
#include "game/framework/EnemyKind.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/framework/SpawnSettings.h"
#include "game/hud/BackController.h"
#include "game/player/Player.h"
#include "support/ProgramRunTest.h"
#include "support/WindowPixels.h"

namespace {

namespace T = vo::ObjectType;

class AcesRunTest : public testenv::ProgramRunTest {
protected:
    vo::Room& room() const { return *app->getRoom(); }

    // The view as the window shows it now, written as ACES_SCREENSHOT-name.ppm when set.
    testpixels::Frame look(const std::string& name) const { return ProgramRunTest::look("ACES_SCREENSHOT", name); }

    static bool finite(const eng::Vector2f& v) { return std::isfinite(v.x()) && std::isfinite(v.y()); }
};

TEST_F(AcesRunTest, AForcedBossAndItsAcesFlyTwoThousandStepsBoundedAndWithoutError)
{
    startApp();
    ASSERT_TRUE(vo::window && app->getRoom()) << "needs a display";
    vo::random = std::make_shared<eng::Random>(2929);
    vo::gameData->playTutorial() = 0;
    ASSERT_LT(runToTitle(), 3000) << "no title";
    const int frames = launchPlane();
    auto plane = std::dynamic_pointer_cast<vo::Player>(room().findFirst(T::Player));
    auto coordinator = std::dynamic_pointer_cast<vo::SpawnCoordinator>(room().findFirst(T::SpawnCoordinator));
    ASSERT_TRUE(plane && coordinator) << "no launch after " << frames << " frames";
    run(25);
    const float fullHealth = plane->health;

    // The coordinator draws only the new kinds; the boss comes at once.
    vo::SpawnSettings settings = app->getSpawnSettings();
    vo::SpawnRow row;
    row.difficulty = -1.0f;
    row.choose = {T::Ace, T::Ace, T::Submarine, T::AceMarine};
    settings.spawnlist = {row};
    settings.AceToLaserAceChance = 0.4f;
    coordinator->useSettings(&settings);
    // Enough difficulty to send several of them at once beside the boss.
    coordinator->difficulty = 500.0f;
    auto boss = room().create<vo::Acemarine>(0.0f, 0.0f);
    boss->setTarget(plane);
    std::weak_ptr<vo::Acemarine> forced = boss;
    boss.reset();

    const std::vector<std::set<int>> moves = {{SDLK_x, SDLK_RIGHT}, {SDLK_x, SDLK_UP}, {SDLK_x},
                                              {SDLK_x, SDLK_LEFT, SDLK_UP}, {SDLK_x, SDLK_DOWN}};
    std::set<int> kindsSeen;
    int mostEnemies = 0;
    size_t mostObjects = 0;
    bool bossSurfaced = false, looked = false;
    int bossAces = 0;
    for (int step = 0; step < 2000; ++step) {
        held->keys = moves[(step / 90) % moves.size()];
        if (auto b = forced.lock()) {
            // Held at the boss until it has launched an ace, so that the look finds both.
            if (!looked && b->velocity == eng::Vector2f(0.0f, 0.0f)) {
                bossSurfaced = true;
                const eng::Vector2f above = b->getPosition() + eng::Vector2f(-60.0f, -170.0f);
                plane->setPosition(above.x(), above.y());
                plane->velocity = eng::Vector2f(0.0f, 0.0f);
                held->keys = {};
            }
            bossAces = app->acemarineData.bulletspersalvo - b->acesLeft;
            if (!looked && bossAces > 1 && room().count(T::Ace) > 1) {
                // The aces it launched, brought into the view for the look.
                int placed = 0;
                for (const auto& entry : room().getObjectsOfType(T::Ace))
                    if (auto ace = entry.lock(); ace && placed < 3) {
                        const eng::Vector2f offset(120.0f + 70.0f * placed, -60.0f + 40.0f * placed);
                        const eng::Vector2f at = plane->getPosition() + offset;
                        ace->setPosition(at.x(), at.y());
                        ++placed;
                    }
                run(1);
                look("boss-and-aces");
                looked = true;
                // A laser ace beside the plane, nose on it, firing its burst.
                auto laser = room().create<vo::LaserAce>(0.0f, 0.0f);
                laser->setTarget(plane);
                const eng::Vector2f from = plane->getPosition() + eng::Vector2f(-150.0f, -60.0f);
                laser->setPosition(from.x(), from.y());
                const eng::Vector2f nose = (plane->getPosition() - from).normalized();
                laser->setDirection(nose.x(), nose.y());
                laser->velocity = nose;
                laser->setAlarm(0, 0);
                run(3);
                look("laser-beam");
            }
        }
        run(1);
        ASSERT_FALSE(plane->destroyed) << "step " << step;
        plane->health = fullHealth;

        // The missiles, launched by the submarines on their own clock, are not counted.
        int enemies = 0;
        for (int type : vo::enemyTypes()) {
            const int n = room().count(type);
            if (type != T::Missile)
                enemies += n;
            if (n > 0)
                kindsSeen.insert(type);
        }
        mostEnemies = std::max(mostEnemies, enemies);
        mostObjects = std::max(mostObjects, room().size());
        for (int type = 0; type < T::Count; ++type)
            for (const auto& entry : room().getObjectsOfType(type))
                if (auto object = entry.lock()) {
                    ASSERT_TRUE(finite(object->getPosition()) && finite(object->velocity))
                        << vo::objectTypeName(type) << " at step " << step;
                    ASSERT_TRUE(finite(object->getDirection())) << vo::objectTypeName(type) << " at step " << step;
                }
    }
    std::cout << "difficulty " << coordinator->difficulty << ", most enemies alive " << mostEnemies
              << ", most objects " << mostObjects << ", kinds seen " << kindsSeen.size() << ", boss aces "
              << bossAces << std::endl;
    EXPECT_TRUE(bossSurfaced) << "the forced boss surfaced";
    EXPECT_TRUE(looked) << "the boss launched two aces while it lived";
    for (int kind : {T::Ace, T::LaserAce, T::Submarine, T::AceMarine})
        EXPECT_TRUE(kindsSeen.count(kind)) << vo::objectTypeName(kind) << " flew";
    // Every live enemy weighs at least 0.4 of its kind's weight; enemies are sent only while the
    // difficulty is at least their sum, two laser aces at a time, and the forced boss adds its
    // aces.
    float lightest = 1e9f;
    for (int kind : {T::Ace, T::LaserAce, T::Submarine, T::AceMarine})
        lightest = std::min(lightest, app->getEnemyData(kind).difficultyweight);
    const int bound =
        static_cast<int>(coordinator->difficulty / (0.4f * lightest)) + 2 + app->acemarineData.bulletspersalvo;
    EXPECT_LE(mostEnemies, bound) << "the threat keeps the stream bounded";
    EXPECT_LT(mostObjects, 6000u) << "effects come and go";

    app->end();
    app.reset();
    const std::string log = testenv::readFile("eng_Log.txt");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(logProblems(log), "") << "log lines naming a problem";
}

} // namespace
