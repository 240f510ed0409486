#pragma once
// The whole program flown the way a player flies it, for runs that must repeat: every random
// stream seeded from one number instead of the clock, the stepping clock, held keys from a
// fixed script, the title passed and the plane launched. The plane can be kept at full health
// (an invulnerable flight) and the difficulty raised to the last spawn row.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "game/app/Volandros.h"
#include "game/enemies/SpawnCoordinator.h"
#include "game/framework/EnemyKind.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/framework/SpawnSettings.h"
#include "game/hud/BackController.h"
#include "game/player/Player.h"
#include "game/world/BGParallax.h"
#include "support/ProgramRunTest.h"

#include "FlightScript.h"

namespace testenv {

class PlayRunTest : public ProgramRunTest {
protected:
    // Starts the program on the assembled data root as startApp does, with the shared random
    // generator and the background traffic's own stream seeded from `seed` as they are made.
    void startSeeded(int32_t seed)
    {
        startApp([seed](const std::string& stage) {
            if (stage == "random") {
                vo::random = std::make_shared<eng::Random>(seed);
                vo::BGParallax::seedTraffic(static_cast<int32_t>(static_cast<uint32_t>(seed) ^ 0x5bd1e995u));
            }
        });
    }

    vo::Room& room() const { return *app->getRoom(); }

    std::shared_ptr<vo::Player> plane() const
    {
        return app->getRoom() ? std::dynamic_pointer_cast<vo::Player>(room().findFirst(vo::ObjectType::Player))
                              : nullptr;
    }
    std::shared_ptr<vo::SpawnCoordinator> coordinator() const
    {
        return std::dynamic_pointer_cast<vo::SpawnCoordinator>(room().findFirst(vo::ObjectType::SpawnCoordinator));
    }

    // Past the tutorial and the opening to the title, then Up held until the plane is out;
    // the frames it took, or -1 when no plane came.
    int launch()
    {
        if (vo::gameData)
            vo::gameData->playTutorial() = 0;
        int frames = runToTitle();
        frames += launchPlane(400);
        held->keys.clear();
        return plane() ? frames : -1;
    }

    // The difficulty of the last spawn row, just past it.
    void raiseToLastRow()
    {
        const std::vector<vo::SpawnRow>& rows = app->getSpawnSettings().spawnlist;
        if (auto spawner = coordinator())
            spawner->difficulty = (rows.empty() ? 900.0f : rows.back().difficulty) + 1.0f;
    }

    int enemies() const
    {
        int n = 0;
        for (int type : vo::enemyTypes())
            n += room().count(type);
        return n;
    }

    // Frames of `stepsPerFrame` fixed steps each (1, or 2: a frame of 1/15 s or more makes
    // the program run two steps and draw once; a frame of 1 now and then runs two, as the
    // third of a microsecond over 1/30 s adds up), the script's keys held at each; the plane is
    // brought back to `health` after every frame when that is above 0. Stops early when the
    // program is done; answers the steps run.
    long fly(long steps, int stepsPerFrame, float health, long scriptOffset = 0)
    {
        long done = 0;
        std::shared_ptr<vo::Player> flying = plane();
        while (done < steps && !app->isDone()) {
            held->keys = flightScriptKeys(scriptOffset + done);
            SteppingClock::us += stepsPerFrame == 2 ? 70000 : 33334;
            app->update();
            done += stepsPerFrame;
            if (health > 0.0f && flying && !flying->destroyed)
                flying->health = health;
        }
        return done;
    }
};

} // namespace testenv
