// The part readers lay a named entry over its section's "original" entry; the shipped tuning
// file has six distinct parts of each kind.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Log.h"
#include "game/framework/Globals.h"
#include "game/framework/JsonPropertyTree.h"
#include "game/player/BodyData.h"
#include "game/player/EngineData.h"
#include "game/player/PlayerSettings.h"
#include "game/player/PlayerWeapons.h"
#include "game/player/SubmarineMode.h"
#include "game/player/WeaponData.h"
#include "support/TestEnv.h"
#include "../framework/RoomFixture.h"

namespace {

// The "original" entries hold the defaults. "wet" overrides one key; "nulls" mixes empty JSON
// values with a zero and an empty string; "typo" holds a wrongly typed gravity beside a good
// turnspeed; "slow" has a fraction in an integer field; "nameless" has no name.
const char* kFixture = R"({
  "settings": {"body": "b", "engine": "e", "weapon": "w", "canshoot": true, "meleedmg": 3,
               "waterrotationforcedegrees": 4.5},
  "engines": {
    "original": {"id": 0, "name": "orig", "sprite": "engine_o", "gravity": 0.2, "turnspeed": 5,
                 "maximumspeed": 9, "waterproof": false, "boostendparticle": "fade"},
    "wet": {"waterproof": true},
    "nulls": {"gravity": null, "turnspeed": [], "sprite": {}, "maximumspeed": 0, "boostendparticle": ""},
    "typo": {"gravity": "heavy", "turnspeed": 7}
  },
  "bodyparts": {
    "original": {"id": 0, "name": "plain", "maxhealth": 100, "impactsleeptime": 1},
    "slow": {"id": 2, "impactsleeptime": 2.9, "maxhealth": 150}
  },
  "weapons": {
    "original": {"id": 0, "name": "original", "interval": 4, "numbullets": 1},
    "nameless": {"id": 3, "interval": 9},
    "laser": {"id": 1, "name": "laser", "interval": 1.0}
  }
})";

class PartRecordsTest : public roomtest::RoomTest {
protected:
    // Parses kFixture into root after the room setup; a parse failure ends the test at the ASSERT.
    void SetUp() override
    {
        RoomTest::SetUp();
        Json::Reader reader;
        ASSERT_TRUE(reader.parse(kFixture, root));
    }
    Json::Value root;
};

TEST_F(PartRecordsTest, AnEntryOverridesOnlyTheKeysItHolds)
{
    // Only waterproof is set in "wet", so every other field checked below must come from
    // "original".
    const vo::EngineData wet = vo::loadEngineData(root, "wet");
    EXPECT_TRUE(wet.waterproof);
    EXPECT_EQ(wet.name, "orig");
    EXPECT_EQ(wet.sprite, "engine_o");
    EXPECT_FLOAT_EQ(wet.gravity, 0.2f);
    EXPECT_FLOAT_EQ(wet.turnspeed, 5.0f);

    // Null, [] and {} are empty and keep the default; 0 and "" are values.
    const vo::EngineData nulls = vo::loadEngineData(root, "nulls");
    EXPECT_FLOAT_EQ(nulls.gravity, 0.2f);
    EXPECT_FLOAT_EQ(nulls.turnspeed, 5.0f);
    EXPECT_EQ(nulls.sprite, "engine_o");
    EXPECT_FLOAT_EQ(nulls.maximumspeed, 0.0f);
    EXPECT_EQ(nulls.boostendparticle, "");

    // The name falls back to "original" while id and interval come from the entry and numbullets
    // from the default.
    const vo::WeaponData nameless = vo::loadWeaponData(root, "nameless");
    EXPECT_EQ(nameless.name, "original") << "an entry without a name fires like the default";
    EXPECT_EQ(nameless.id, 3);
    EXPECT_EQ(nameless.interval, 9);
    EXPECT_EQ(nameless.numbullets, 1);
    // The 1.0 in "laser" reads into the integer interval as 1.
    EXPECT_EQ(vo::loadWeaponData(root, "laser").interval, 1);

    EXPECT_EQ(vo::loadBodyData(root, "slow").impactsleeptime, 2) << "2.9 truncates";
    EXPECT_FLOAT_EQ(vo::loadBodyData(root, "slow").maxhealth, 150.0f);
}

TEST_F(PartRecordsTest, AnUnknownNameGivesTheOriginalRecord)
{
    // An unknown name yields the "original" record, field for field.
    const vo::EngineData original = vo::loadEngineData(root, "original");
    const vo::EngineData unknown = vo::loadEngineData(root, "no such engine");
    EXPECT_EQ(unknown.name, original.name);
    EXPECT_EQ(unknown.sprite, original.sprite);
    EXPECT_EQ(unknown.boostendparticle, "fade");
    EXPECT_FLOAT_EQ(unknown.gravity, original.gravity);
    // An empty name is treated as unknown as well.
    EXPECT_EQ(vo::loadBodyData(root, "").name, "plain");
}

TEST_F(PartRecordsTest, BadTypesAreLoggedWithThePathAndKeepTheDefault)
{
    // The third argument is the file path that the type error's log line names.
    const vo::EngineData typo = vo::loadEngineData(root, "typo", "res/player.json");
    EXPECT_FLOAT_EQ(typo.gravity, 0.2f);
    EXPECT_FLOAT_EQ(typo.turnspeed, 7.0f) << "the other keys of the entry are still read";
    EXPECT_NE(capturedText().find("res/player.json at \"engines\".\"typo\".\"gravity\""), std::string::npos)
        << capturedText();

    // Documents of the wrong shape give empty records without throwing.
    for (const char* text : {"[]", "3", "{\"engines\": []}", "{\"engines\": {\"original\": 5}}", "null"}) {
        // Each text gives a top-level array, a number, an "engines" array, a non-object "original"
        // or null; the parse result is ignored, and every loader must still return a record with
        // id 0, an empty name and meleedmg 0.
        Json::Value odd;
        Json::Reader().parse(text, odd);
        const vo::EngineData e = vo::loadEngineData(odd, "original");
        EXPECT_EQ(e.id, 0) << text;
        EXPECT_EQ(e.name, "") << text;
        EXPECT_EQ(vo::loadPlayerSettings(odd).meleedmg, 0.0f) << text;
    }
}

TEST_F(PartRecordsTest, SettingsAndTheLoadedTree)
{
    // The settings come from the "settings" section of the same document.
    const vo::PlayerSettings s = vo::loadPlayerSettings(root);
    EXPECT_EQ(s.body + s.engine + s.weapon, "bew");
    EXPECT_TRUE(s.canshoot);
    EXPECT_FLOAT_EQ(s.waterrotationforcedegrees, 4.5f);

    // The one-argument loaders read the global vo::playerDataTree; while it is unset they give
    // empty records.
    EXPECT_EQ(vo::loadEngineData("wet").name, "") << "without a loaded tree the record is empty";
    auto tree = std::make_shared<vo::JsonPropertyTreeResource>(eng::Path("res/player.json"));
    ASSERT_TRUE(tree->parse(kFixture, "res/player.json"));
    // Setting the global lets the one-argument loaders read the fixture; it is reset at the end so
    // later tests see no tree.
    vo::playerDataTree = tree;
    EXPECT_TRUE(vo::loadEngineData("wet").waterproof);
    EXPECT_EQ(vo::loadBodyData("slow").maxhealth, 150.0f);
    EXPECT_EQ(vo::loadWeaponData("nameless").interval, 9);
    EXPECT_FLOAT_EQ(vo::loadPlayerSettings().meleedmg, 3.0f);
    vo::playerDataTree.reset();
}

// The shipped tuning: six parts of each kind with ids 0..5, each with its own sprite, and
// values that let every combination fly.
class ShippedPlayerData : public PartRecordsTest {
protected:
    void SetUp() override
    {
        PartRecordsTest::SetUp();
        // Reads the repository's source copy of the tuning file, not the built one.
        const std::string text = testenv::readFile(testenv::repoDataDir() + "/res/player.json");
        ASSERT_FALSE(text.empty());
        Json::Reader reader;
        ASSERT_TRUE(reader.parse(text, shipped));
    }

    // Part names of a section, leaving out the "original" defaults entry.
    std::vector<std::string> names(const char* section) const
    {
        std::vector<std::string> out;
        for (const std::string& name : shipped[section].getMemberNames()) {
            if (name != "original")
                out.push_back(name);
        }
        return out;
    }

    Json::Value shipped;
};

TEST_F(ShippedPlayerData, SixPartsOfEachKindWithTheirOwnIdsAndSprites)
{
    // For each kind, each of the six entries must have a distinct id in 0..5 and a sprite no other
    // entry of that kind uses.
    for (const char* section : {"engines", "bodyparts", "weapons"}) {
        const std::vector<std::string> parts = names(section);
        EXPECT_EQ(parts.size(), 6u) << section;
        std::set<int> ids;
        std::set<std::string> sprites;
        for (const std::string& name : parts) {
            int id = -1;
            std::string sprite;
            if (std::string(section) == "engines") {
                id = vo::loadEngineData(shipped, name).id;
                sprite = vo::loadEngineData(shipped, name).sprite;
            } else if (std::string(section) == "bodyparts") {
                id = vo::loadBodyData(shipped, name).id;
                sprite = vo::loadBodyData(shipped, name).sprite;
            } else {
                id = vo::loadWeaponData(shipped, name).id;
                sprite = vo::loadWeaponData(shipped, name).sprite;
            }
            ids.insert(id);
            sprites.insert(sprite);
        }
        EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3, 4, 5})) << section;
        EXPECT_EQ(sprites.size(), 6u) << section;
    }
    // None of the loads above may log a "Bad value" line.
    EXPECT_EQ(capturedText().find("Bad value"), std::string::npos) << capturedText();
}

// A weapon record whose name the fire table lacks (a misspelt row, a renamed record) would fly
// without ever firing; the submarine alone drives its own volleys.
TEST_F(ShippedPlayerData, EveryWeaponButTheSubmarineHasAFireStep)
{
    for (const std::string& entry : names("weapons")) {
        const vo::WeaponData weapon = vo::loadWeaponData(shipped, entry);
        // A weapon fires through PlayerWeapons when find knows its name; only the submarine weapon
        // may lack an entry there.
        const bool fires = vo::PlayerWeapons::find(weapon.name) != nullptr;
        EXPECT_EQ(fires, !vo::SubmarineMode::isSubmarineWeapon(weapon))
            << entry << " (name \"" << weapon.name << "\", id " << weapon.id << "): fire step found " << fires;
    }
    // find matches names exactly, so case, a trailing space or an empty name find nothing.
    for (const char* unknown : {"", "Laser", "laser ", "submarine", "bogus"})
        EXPECT_EQ(vo::PlayerWeapons::find(unknown), nullptr) << "\"" << unknown << "\" has no fire step";
}

TEST_F(ShippedPlayerData, EveryEngineAndBodyCanFlyAndBeHurt)
{
    std::set<std::string> behaviours;
    for (const std::string& e : names("engines")) {
        const vo::EngineData engine = vo::loadEngineData(shipped, e);
        behaviours.insert(engine.name);
        // Each engine must have positive minimum speed, gravity, turn speed, ceiling damage and
        // water push, and a boosted turn at least as fast as the plain one.
        EXPECT_GT(engine.minimumspeed, 0.0f) << e;
        EXPECT_GT(engine.gravity, 0.0f) << e;
        EXPECT_GT(engine.turnspeed, 0.0f) << e;
        EXPECT_GE(engine.turnspeedboost, engine.turnspeed) << e;
        EXPECT_GT(engine.spacedmg, 0.0f) << e << ": every plane can die at the ceiling";
        EXPECT_GT(engine.waterforce, 0.0f) << e << ": the sea pushes every plane back out";
        for (const std::string& b : names("bodyparts")) {
            const vo::BodyData body = vo::loadBodyData(shipped, b);
            EXPECT_GT(body.maxhealth, 0.0f);
            // For all 36 engine and body pairs, the body's speedmodifier times the engine's
            // maximumspeed must stay above the engine's minimumspeed, and the body's healing must
            // stay below the low-health damage in space.
            EXPECT_LT(engine.minimumspeed, body.speedmodifier * engine.maximumspeed) << e << " " << b;
            EXPECT_LT(body.healingspd, engine.spacedmglowhp) << e << " " << b << ": space outpaces healing";
        }
    }
    // Engines are told apart by name; "gungine" and "hover" must each occur exactly once.
    EXPECT_EQ(behaviours.count("gungine"), 1u);
    EXPECT_EQ(behaviours.count("hover"), 1u);

    std::set<std::string> firing;
    for (const std::string& w : names("weapons")) {
        const vo::WeaponData weapon = vo::loadWeaponData(shipped, w);
        firing.insert(weapon.name);
        EXPECT_GT(weapon.interval, 0) << w;
    }
    // Five weapon names must each occur exactly once.
    for (const char* kind : {"original", "laser", "spread", "missiles", "cannon"})
        EXPECT_EQ(firing.count(kind), 1u) << kind;
    EXPECT_GT(vo::loadPlayerSettings(shipped).waterrotationforcedegrees, 0.0f);
}

} // namespace
