#pragma once
// A bare current room with a real plane (the player fixture), fresh statistics, and the menu
// sprite batch over the assembled data root's menu atlas, so panels, icons, skulls and badges
// resolve their real sprites and the records they draw can be read back.
#include <gtest/gtest.h>

#include <json/json.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/framework/Mission.h"
#include "game/framework/SpriteBatch.h"
#include "game/framework/SpriteSheet.h"
#include "game/framework/Statistics.h"
#include "game/hud/MissionText.h"
#include "game/player/PlayerFixture.h"
#include "support/TestEnv.h"

namespace paneltest {

class MissionPanelTest : public playertest::PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        vo::statistics = std::make_shared<vo::Statistics>();
        vo::MissionText::stackOffset = 0.0f;
        const std::string path = testenv::builtDataDir() + "/gfx/menusprites.json";
        Json::CharReaderBuilder builder;
        Json::Value root;
        std::string errors;
        std::istringstream in(testenv::readFile(path));
        ASSERT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << path << ": " << errors;
        auto sheet = std::make_shared<vo::SpriteSheet>();
        sheet->load(root, "gfx/menusprites.json");
        vo::menuSpriteBatch = std::make_shared<vo::SpriteBatch>(sheet, 64);
    }
    void TearDown() override
    {
        vo::menuSpriteBatch.reset();
        vo::MissionText::stackOffset = 0.0f;
        PlayerTest::TearDown();
    }

    // An open normal mission of a part.
    static vo::Mission mission(int category, int part, int objective, int target, int kind = 1)
    {
        vo::Mission m;
        m.category = static_cast<uint8_t>(category);
        m.part = static_cast<uint8_t>(part);
        m.tier = 1;
        m.objective_ = objective;
        m.target = target;
        m.enemyKind = kind;
        return m;
    }

    // The records drawn into the menu batch since the last call, then emptied.
    std::vector<vo::SpriteRecord> takeDrawn()
    {
        std::vector<vo::SpriteRecord> drawn = vo::menuSpriteBatch->getRecords();
        vo::menuSpriteBatch->clear();
        return drawn;
    }

    // Places in the log that tell of a frame outside its sprite or a sprite the sheet lacks.
    int spriteProblems() const { return countCaptured("outside sprite") + countCaptured("undefined sprite"); }
};

} // namespace paneltest
