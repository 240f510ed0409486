// The whole program on the assembled data root in a real window, under a stepping clock and a
// fixed seed: after the launch two big boats and a blimp are sent the way the spawner sends
// them at a plane the test keeps at full health, flying and firing about. The blimp is hurt and
// sags, a big boat and then the blimp are shot down and leave their wrecks; for 900 steps no
// object gets a position that is not a number, the objects stay bounded, and the log holds no
// error. A frame with the blimp and a big boat in action is written beside the path
// HEAVIES_SCREENSHOT names, when set.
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
#include "game/enemies/BigBoat.h"
#include "game/enemies/BigBoatSink.h"
#include "game/enemies/Blimp.h"
#include "game/enemies/BlimpDie.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/framework/Statistics.h"
#include "game/player/Player.h"
#include "support/ProgramRunTest.h"
#include "support/WindowPixels.h"

namespace {

namespace T = vo::ObjectType;

class HeaviesRunTest : public testenv::ProgramRunTest {
protected:
    vo::Room& room() const { return *app->getRoom(); }

    std::shared_ptr<vo::Player> plane() const
    {
        return std::dynamic_pointer_cast<vo::Player>(room().findFirst(T::Player));
    }

    // Sent as the spawner sends them: made through the room at (0, 0), then aimed.
    template <class K>
    std::shared_ptr<K> send(const std::shared_ptr<vo::Player>& target)
    {
        auto heavy = room().create<K>(0.0f, 0.0f);
        heavy->setTarget(target);
        return heavy;
    }

    // The view as the window shows it now, written as HEAVIES_SCREENSHOT-name.ppm when set.
    testpixels::Frame look(const std::string& name) const { return ProgramRunTest::look("HEAVIES_SCREENSHOT", name); }
};

TEST_F(HeaviesRunTest, BigBoatsAndABlimpFightAnInvulnerablePlaneAndSinkAsWrecks)
{
    startApp();
    ASSERT_TRUE(vo::window && app->getRoom()) << "needs a display";
    vo::gameData->playTutorial() = 0;
    vo::random = std::make_shared<eng::Random>(30030);
    run(30);
    const int frames = launchPlane();
    std::shared_ptr<vo::Player> flyer = plane();
    ASSERT_TRUE(flyer) << "no launch after " << frames << " frames";
    const float fullHealth = flyer->health;
    run(20);

    std::vector<std::shared_ptr<vo::BigBoat>> boats = {send<vo::BigBoat>(flyer), send<vo::BigBoat>(flyer)};
    std::shared_ptr<vo::Blimp> blimp = send<vo::Blimp>(flyer);
    const vo::BlimpData& blimpRecord = app->blimpData;
    EXPECT_NEAR(blimp->getPosition().y(), -1300.0f + blimpRecord.spawnCeilingOffset, 1e-3f)
        << "dropped in from above the space level of res/room.json";

    const std::vector<std::set<int>> moves = {{SDLK_x, SDLK_RIGHT}, {SDLK_x, SDLK_UP}, {SDLK_x},
                                              {SDLK_x, SDLK_LEFT, SDLK_UP}, {SDLK_x, SDLK_DOWN}};
    std::set<int> seen;
    size_t mostObjects = 0;
    int mostEnemies = 0;
    float sagFrom = 0.0f, sagTo = 0.0f;
    for (int step = 0; step < 900; ++step) {
        held->keys = moves[(step / 90) % moves.size()];

        // The picture: the plane held between the blimp above and a big boat on the sea.
        if (step >= 190 && step < 230 && blimp && boats[0]) {
            const float x = flyer->getPosition().x();
            flyer->setPosition(x, -170.0f);
            flyer->velocity = eng::Vector2f(2.0f, 0.0f);
            flyer->setDirection(1.0f, 0.0f);
            boats[0]->setPosition(x + 170.0f, 0.0f);
            blimp->setPosition(x - 120.0f, -300.0f);
        }
        if (step == 230)
            look("blimp-and-big-boat");

        if (step == 240 && blimp) {
            // Half its health gone: it sags toward the half mark.
            blimp->health = blimpRecord.health * 0.5f;
            sagFrom = blimp->getPosition().y();
        }
        if (step == 300 && blimp)
            sagTo = blimp->getPosition().y();
        if (step == 320 && boats[0])
            boats[0]->health = 0.0f;
        if (step == 420 && blimp) {
            blimp->setPosition(flyer->getPosition().x(), -900.0f);
            blimp->health = 0.0f;
        }
        run(1);
        if (step >= 321)
            boats[0].reset();
        if (step >= 421)
            blimp.reset();
        ASSERT_FALSE(flyer->destroyed) << "step " << step;
        flyer->health = fullHealth;

        size_t objects = 0;
        int enemies = 0;
        for (int type = 0; type < T::Count; ++type) {
            for (const auto& entry : room().getObjectsOfType(type))
                if (auto object = entry.lock()) {
                    ++objects;
                    const eng::Vector2f p = object->getPosition();
                    ASSERT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()))
                        << vo::objectTypeName(type) << " at step " << step;
                    if (dynamic_cast<vo::BigBoatSink*>(object.get()))
                        seen.insert(-1);
                }
            if (room().count(type) > 0)
                seen.insert(type);
            if (vo::ObjectType::isEnemy(type))
                enemies += room().count(type);
        }
        mostObjects = std::max(mostObjects, objects);
        mostEnemies = std::max(mostEnemies, enemies);
    }
    std::cout << "most objects " << mostObjects << ", most enemies " << mostEnemies << ", blimp sagged "
              << sagTo - sagFrom << std::endl;
    EXPECT_TRUE(seen.count(T::ArtilleryBullet)) << "the guns fired shells";
    EXPECT_TRUE(seen.count(T::Missile)) << "the blimp launched missiles";
    EXPECT_TRUE(seen.count(-1)) << "a big boat's wreck sank";
    EXPECT_TRUE(seen.count(T::BlimpDie)) << "the blimp's wreck fell";
    EXPECT_GT(sagTo - sagFrom, 10.0f) << "the hurt blimp sags";
    EXPECT_GE(vo::statistics->getBlock().numEnemyKills[3], 1) << "a big boat down";
    EXPECT_EQ(vo::statistics->getBlock().numEnemyKills[9], 1) << "one blimp down";
    EXPECT_LE(mostObjects, 3000u) << "bounded";
    EXPECT_LE(mostEnemies, 60);

    app->end();
    app.reset();
    const std::string log = testenv::readFile("eng_Log.txt");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(logProblems(log), "") << "log lines naming a problem";
}

} // namespace
