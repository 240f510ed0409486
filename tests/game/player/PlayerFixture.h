#pragma once
// A bare current room with a seeded generator, a small player data file, the sound counter and
// the real player controller reading held keys through the engine's input seam.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <set>
#include <string>

#include "engine/Core.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/framework/AudioController.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/JsonPropertyTree.h"
#include "game/framework/PlayerController.h"
#include "game/framework/Room.h"
#include "game/framework/Statistics.h"
#include "game/player/Player.h"
#include "game/world/CameraBehaviour.h"
#include "support/HeldKeys.h"
#include "support/LoggedCoreTest.h"

namespace playertest {

class BareRoom : public vo::Room {
public:
    BareRoom() { setViewSize(600, 400); }
    void afterStep() override {}
};

using testenv::HeldKeys;

// Engines, bodies and weapons named after what the tests change; "original" flies level with
// no gravity or friction so a table row shows one effect at a time.
inline const char* kPlayerJson = R"({
  "settings": { "waterrotationforcedegrees": 5 },
  "engines": {
    "original": { "id": 0, "name": "original", "sprite": "", "acceleration": 1, "gravity": 0, "friction": 0,
      "turnspeed": 4, "turnspeedboost": 6, "waterdmg": 2, "waterdmglowhp": 3, "wateracceleration": 0.5,
      "waterforce": 1, "spacedmg": 4, "spacedmglowhp": 5, "spaceacceleration": 0.25, "spaceforce": 1,
      "motionadddirection": 0, "motionaddimageangle": 0, "minimumspeed": 2, "maximumspeed": 12,
      "waterproof": false, "boostendparticle": "", "boostidlesprite": "" },
    "dry": { "waterproof": true },
    "heavy": { "gravity": 0.5, "friction": 0.1 },
    "fast": { "id": 1 }
  },
  "bodyparts": {
    "original": { "id": 0, "name": "original", "speedmodifier": 1, "healingspd": 0.5, "maxhealth": 100,
      "impactrecvdmgmult": 1, "impactcamshake": 3, "impactspeedmult": 0.5, "impactdealdmgmult": 2,
      "impactdealcritical": 0, "impactdealcriticaldmg": 0 },
    "nuke": { "id": 5, "name": "nuke" }
  },
  "weapons": {
    "original": { "id": 0, "name": "original", "interval": 5, "maxbullets": 3 },
    "laser": { "id": 1, "name": "laser" }
  }
})";

class PlayerTest : public testenv::LoggedCoreTest {
protected:
    PlayerTest() : LoggedCoreTest(true) {}

    void SetUp() override
    {
        LoggedCoreTest::SetUp();
        room = std::make_shared<BareRoom>();
        vo::currentRoom = room;
        vo::random = std::make_shared<eng::Random>(1234);
        tree = std::make_shared<vo::JsonPropertyTreeResource>(eng::Path("res/player.json"));
        ASSERT_TRUE(tree->parse(kPlayerJson, "res/player.json"));
        vo::playerDataTree = tree;
        sounds = std::make_shared<vo::AudioController>();
        vo::audio = sounds;
        vo::gameData = std::make_shared<vo::GameData>();
        vo::gameData->playTutorial() = 0;
        vo::gameData->partNames = {{{"original", "nuke"}, {"original", "dry", "heavy", "fast"}, {"original", "laser"}}};
        held = std::make_shared<HeldKeys>();
        eng::setInputState(held);
        vo::playerController = std::make_shared<vo::PlayerController>();
        vo::hitStopFrames = 0;
    }

    void TearDown() override
    {
        vo::gameCamera.reset();
        vo::currentRoom.reset();
        room.reset();
        vo::playerController.reset();
        eng::setInputState(nullptr);
        vo::gameData.reset();
        vo::statistics.reset();
        vo::audio.reset();
        vo::playerDataTree.reset();
        vo::random.reset();
        vo::hitStopFrames = 0;
        LoggedCoreTest::TearDown();
    }

    // Parts by index into partNames: body, engine, weapon.
    std::shared_ptr<vo::Player> launch(uint8_t body = 0, uint8_t engine = 0, uint8_t weapon = 0)
    {
        vo::statistics->editBlock().lastUsedPlanePartsBEW = {body, engine, weapon};
        return room->create<vo::Player>(eng::Vector2f(0.0f, 0.0f));
    }

    // Holds or releases keys, then samples them as the end of a step does.
    void hold(std::set<int> keys)
    {
        held->keys = std::move(keys);
        vo::playerController->endFrame();
    }

    // One application step: the room (unless frozen), the hit-stop countdown, the input sample.
    void stepOnce()
    {
        if (vo::hitStopFrames <= 0)
            room->update();
        room->afterStep();
        if (vo::hitStopFrames > 0)
            --vo::hitStopFrames;
        vo::playerController->endFrame();
        vo::playerController->endStep();
    }

    int countOf(int type) const { return room->count(type); }

    std::shared_ptr<BareRoom> room;
    std::shared_ptr<vo::JsonPropertyTreeResource> tree;
    std::shared_ptr<vo::AudioController> sounds;
    std::shared_ptr<HeldKeys> held;
};

} // namespace playertest
