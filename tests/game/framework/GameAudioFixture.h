#pragma once
// The game's sound services on the assembled data root (the generated effects and music),
// played on OpenAL Soft's null output: the engine root, a resource manager, the application's
// scene, game data with the volumes of the save record, and a bare current room.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/Core.h"
#include "engine/Log.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "support/TestEnv.h"

namespace gameaudio {

class NoRoomBehaviour : public vo::Room {
public:
    void afterStep() override {}
};

using testenv::eventually;

class GameAudioTest : public testenv::TempDirTest {
protected:
    static constexpr size_t kBgmVolume = 5, kSfxVolume = 6;

    void SetUp() override
    {
        TempDirTest::SetUp();
        vo::core = std::make_shared<eng::Core>(eng::Path(dataRoot));
        eng::Log::setConsoleThreshold(5);
        vo::resourceManager =
            std::make_shared<eng::ResourceManager>(vo::core, eng::Path(testenv::builtDataDir() + "/"));
        vo::scene = std::make_shared<eng::Scene>(256);
        vo::scene->initialize(vo::core);
        vo::gameData = std::make_shared<vo::GameData>(vo::resourceManager);
        vo::gameData->record()[kBgmVolume] = 100;
        vo::gameData->record()[kSfxVolume] = 100;
        vo::currentRoom = std::make_shared<NoRoomBehaviour>();
    }

    void TearDown() override
    {
        vo::currentRoom.reset();
        vo::gameData.reset();
        vo::scene.reset();
        vo::resourceManager.reset();
        vo::core.reset();
        TempDirTest::TearDown();
    }
};

} // namespace gameaudio
