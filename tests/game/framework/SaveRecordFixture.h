#pragma once
// A temporary per-user folder and data root with a resource manager that reads JSON trees,
// the program-wide game data and statistics cleared around each test, and the log captured.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/resources/ResourceManager.h"
#include "game/framework/Achievements.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/JsonPropertyTree.h"
#include "game/framework/Statistics.h"
#include "support/LoggedCoreTest.h"

namespace testenv {

class SaveRecordTest : public LoggedCoreTest {
protected:
    void SetUp() override
    {
        LoggedCoreTest::SetUp();
        manager = std::make_shared<eng::ResourceManager>(core, eng::Path(dataRoot));
        manager->addAllocator(std::make_shared<vo::JsonPropertyTreeResourceAllocator>(), vo::kJsonPropertyTreeType);
        vo::Achievements::replaceInstance(std::make_shared<vo::Achievements>());
        vo::resourcesModified = false;
    }

    void TearDown() override
    {
        vo::gameData.reset();
        vo::statistics.reset();
        vo::Achievements::replaceInstance(nullptr);
        vo::resourcesModified = false;
        manager.reset();
        LoggedCoreTest::TearDown();
    }

    // Game data over a res/global.json of the given text (none when empty), published as the
    // program's.
    std::shared_ptr<vo::GameData> makeGameData(const std::string& global = std::string())
    {
        if (!global.empty())
            writeFile(dataRoot + "res/global.json", global);
        vo::gameData = std::make_shared<vo::GameData>(manager);
        return vo::gameData;
    }

    std::string savePath() const { return vo::GameData::savePath(); }

    std::shared_ptr<eng::ResourceManager> manager;
};

} // namespace testenv
