#pragma once
// The screens over a bare 600 x 400 room without a window: the program-wide game data,
// statistics and achievements of a temporary per-user folder, a player controller as the
// current input (presses are fed to it by the test), and the generated character, cutscene
// and menu sheets with their batches, so that a sprite name the game asks for and the data set
// lacks shows in the log.
#include <gtest/gtest.h>

#include <json/json.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../framework/RoomFixture.h"
#include "../framework/SaveRecordFixture.h"
#include "engine/platform/StaticController.h"
#include "game/framework/Globals.h"
#include "game/framework/InputBindings.h"
#include "game/framework/PlayerController.h"
#include "game/framework/SpriteBatch.h"
#include "game/framework/SpriteSheet.h"
#include "game/framework/Achievements.h"
#include "game/screens/Projector.h"
#include "game/screens/StatsScreen.h"

namespace screenstest {

// A bare room that counts the flights started from it.
class FlightRoom : public roomtest::BareRoom {
public:
    void startGame() override { ++starts; }
    int starts = 0;
};

class ScreensTest : public testenv::SaveRecordTest {
protected:
    void SetUp() override
    {
        SaveRecordTest::SetUp();
        room = std::make_shared<roomtest::BareRoom>();
        room->setViewSize(600, 400);
        vo::currentRoom = room;
        makeGameData();
        vo::gameData->playTutorial() = 0; // a new record starts with the tutorial on
        controller = std::make_shared<vo::PlayerController>();
        controller->onRegistered(nullptr);
        vo::playerController = controller;
        vo::characterSpriteBatch = batchOf("charactersprites");
        vo::cutsceneSpriteBatch = batchOf("cutscenesprites");
        vo::menuSpriteBatch = batchOf("menusprites");
    }

    void TearDown() override
    {
        roomtest::journal().clear();
        roomtest::Probe::kNextType = vo::ObjectType::Generic;
        vo::currentRoom.reset();
        room.reset();
        vo::characterSpriteBatch.reset();
        vo::cutsceneSpriteBatch.reset();
        vo::menuSpriteBatch.reset();
        vo::playerController.reset();
        controller.reset();
        ext::StaticController::current.reset();
        SaveRecordTest::TearDown();
    }

    // The sheet of the assembled data root, in a batch of its own.
    static std::shared_ptr<vo::SpriteBatch> batchOf(const std::string& name)
    {
        const std::string path = testenv::builtDataDir() + "/gfx/" + name + ".json";
        std::ifstream in(path);
        Json::Value root;
        Json::CharReaderBuilder builder;
        std::string errors;
        EXPECT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << path << ": " << errors;
        auto sheet = std::make_shared<vo::SpriteSheet>();
        sheet->load(root, "gfx/" + name + ".json");
        return std::make_shared<vo::SpriteBatch>(sheet, 64);
    }

    // One room update; the batches are emptied first, so they hold this step's sprites after.
    void step(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            for (auto* b : {&vo::characterSpriteBatch, &vo::cutsceneSpriteBatch, &vo::menuSpriteBatch})
                if (*b)
                    (*b)->clear();
            room->update();
        }
    }

    // One application step: the room, then the input's sampling and the end of its presses.
    void appStep(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            step();
            controller->endFrame();
            controller->endStep();
        }
    }

    // The statistics page shown on `projector`, which is made and lit first when there is none
    // (or it is gone), with the platform layer started and its boards found; before the page's
    // first step.
    std::shared_ptr<vo::StatsScreen> showStatsPage(std::shared_ptr<vo::Projector>& projector)
    {
        if (!projector || projector->destroyed) {
            projector = room->create<vo::Projector>(0.0f, 0.0f);
            for (int i = 0; i < 100 && !projector->lit; ++i)
                appStep();
        }
        EXPECT_TRUE(projector->lit);
        vo::Achievements::instance()->init();
        vo::Achievements::instance()->connect();
        vo::Achievements::instance()->runCallbacks();
        projector->showScreen(vo::Projector::Stats);
        auto page = std::dynamic_pointer_cast<vo::StatsScreen>(projector->getCurrentPage());
        EXPECT_TRUE(page);
        return page;
    }

    // A 600 x 400 flight room in place of the bare one, current from now on.
    std::shared_ptr<FlightRoom> useFlightRoom()
    {
        auto flights = std::make_shared<FlightRoom>();
        flights->setViewSize(600, 400);
        room = flights;
        vo::currentRoom = room;
        return flights;
    }

    // A journaling probe of the type (see RoomFixture.h).
    std::shared_ptr<roomtest::Probe> make(const std::string& name, int type)
    {
        roomtest::Probe::kNextType = type;
        roomtest::Probe::kNextName = name;
        return room->create<roomtest::Probe>(0.0f, 0.0f);
    }
    std::vector<std::string> takeJournal()
    {
        std::vector<std::string> lines;
        lines.swap(roomtest::journal());
        return lines;
    }

    // A key press of this step, as the window's event pump reports it.
    void press(int key) { controller->onKeyDown(key); }
    // The presses of the step are over (what the application does after each step).
    void endStep() { controller->endStep(); }

    // Log lines naming a sprite the sheets lack.
    std::string undefinedSprites() const
    {
        std::string found;
        for (const std::string& line : logLines())
            if (line.find("undefined sprite") != std::string::npos)
                found += line + "\n";
        return found;
    }
    bool achieved(int id) const { return vo::Achievements::instance()->unlocked[static_cast<size_t>(id)]; }

    std::shared_ptr<roomtest::BareRoom> room;
    std::shared_ptr<vo::PlayerController> controller;
};

} // namespace screenstest
