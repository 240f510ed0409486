// The spawn and parallax settings as the application reads them from memory: values, kinds
// and stages in file order, the messages for unknown names and wrong types, the spawn list
// without rows, and rows out of order kept as they come with one warning.
#include <gtest/gtest.h>

#include <json/json.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "game/framework/ParallaxSettings.h"
#include "game/framework/SpawnSettings.h"
#include "support/LoggedCoreTest.h"

namespace {

// A parse failure is reported as a test failure along with the reader's errors, but the root is
// still returned, so the test goes on.
Json::Value parse(const std::string& text)
{
    Json::CharReaderBuilder builder;
    Json::Value root;
    std::string errors;
    std::istringstream in(text);
    // EXPECT rather than ASSERT, since an ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << errors;
    return root;
}

class SettingsTest : public testenv::LoggedCoreTest {};

TEST_F(SettingsTest, SpawnSettingsAreReadInFileOrder)
{
    vo::SpawnSettings settings;
    // The two keys of an increaseDifficulty entry may come in either order; spawn names are
    // matched case by case, so "fighter" is rejected while "Fighter" and "Jet" give their ids.
    settings.read(parse(R"({"initialDifficulty": 15, "maxPercentageBoats": 0.25, "maxNumAcePerDifficultyPerc": 0.01,
        "maxNumBlimpsPerDifficultyPerc": 0.002, "AceToLaserAceChance": 0.12, "minNumSubmarineKillsForAceMarine": 5,
        "submarineToAceMarineChance": 0.1,
        "increaseDifficulty": [{"add": 0.3, "max": 80}, {"max": 400, "add": 0.2}],
        "spawnlist": [{"difficulty": 0, "choose": ["Fighter", "fighter", "Jet"]}, {"difficulty": 25, "choose": []},
                      {"difficulty": 25}, {"difficulty": 90, "choose": ["Boat", "Blimp", "Ace", "BigBoat",
                      "Submarine", "Acemarine", "LaserAce", "Missile"]}]})"),
                  "res/spawncoordinator.json");
    // The comparisons are exact: each value is stored as the float nearest the number in the file,
    // and the integer count 5 reads as 5.0f.
    EXPECT_EQ(settings.initialDifficulty, 15.0f);
    EXPECT_EQ(settings.maxPercentageBoats, 0.25f);
    EXPECT_EQ(settings.maxNumAcePerDifficultyPerc, 0.01f);
    EXPECT_EQ(settings.maxNumBlimpsPerDifficultyPerc, 0.002f);
    EXPECT_EQ(settings.AceToLaserAceChance, 0.12f);
    EXPECT_EQ(settings.minNumSubmarineKillsForAceMarine, 5.0f);
    EXPECT_EQ(settings.submarineToAceMarineChance, 0.1f);
    ASSERT_EQ(settings.increaseDifficulty.size(), 2u);
    EXPECT_EQ(settings.increaseDifficulty[0].add, 0.3f);
    EXPECT_EQ(settings.increaseDifficulty[0].max, 80.0f);
    EXPECT_EQ(settings.increaseDifficulty[1].add, 0.2f);
    EXPECT_EQ(settings.increaseDifficulty[1].max, 400.0f);
    ASSERT_EQ(settings.spawnlist.size(), 4u);
    EXPECT_EQ(settings.spawnlist[0].choose, (std::vector<int>{18, 19}));
    // Rows without kinds are kept, with empty lists.
    EXPECT_TRUE(settings.spawnlist[1].choose.empty());
    EXPECT_TRUE(settings.spawnlist[2].choose.empty());
    EXPECT_EQ(settings.spawnlist[3].difficulty, 90.0f);
    // Of the row's eight names, six ids come out in the order listed.
    EXPECT_EQ(settings.spawnlist[3].choose, (std::vector<int>{20, 21, 22, 24, 25, 27}));
    // Names are exact; laser aces and missiles have none.
    EXPECT_EQ(countLines("Error: Failed to add SpawnEnemy Type fighter, from difficulty 0"), 1) << capturedText();
    EXPECT_EQ(countStarting("Error: Failed to add SpawnEnemy Type LaserAce, from difficulty 90"), 1) << capturedText();
    EXPECT_EQ(countStarting("Error: Failed to add SpawnEnemy Type Missile"), 1) << capturedText();
    EXPECT_EQ(countStarting("Error:"), 3) << capturedText();
}

TEST_F(SettingsTest, EachReadReplacesTheListsOfTheModeBefore)
{
    vo::SpawnSettings settings;
    // The first read sets initialDifficulty to 40 and fills both lists with two entries each; the
    // second read must replace all of it.
    settings.read(parse(R"({"initialDifficulty": 40, "increaseDifficulty": [{"add": 1, "max": 2}, {"add": 3, "max": 4}],
                           "spawnlist": [{"difficulty": 0, "choose": ["Ace"]}, {"difficulty": 9, "choose": ["Jet"]}]})"),
                  "res/spawncoordinator_sfmt.json");
    settings.read(parse(R"({"increaseDifficulty": [{"add": 5, "max": 6}],
                           "spawnlist": [{"difficulty": 1, "choose": ["Boat"]}]})"),
                  "res/spawncoordinator.json");
    EXPECT_EQ(settings.initialDifficulty, 0.0f); // absent reads 0
    ASSERT_EQ(settings.increaseDifficulty.size(), 1u);
    EXPECT_EQ(settings.increaseDifficulty[0].add, 5.0f);
    ASSERT_EQ(settings.spawnlist.size(), 1u);
    // The second read's list alone is left.
    EXPECT_EQ(settings.spawnlist[0].choose, (std::vector<int>{20}));
    EXPECT_EQ(countStarting("Error:"), 0) << capturedText();
}

TEST_F(SettingsTest, WrongTypesAndEmptySpawnListsAreLogged)
{
    struct Case {
        const char* name;
        const char* text;
        float initialDifficulty;
        size_t rows;
        size_t increases;
        const char* message; // the start of the one line expected
    };
    // Each case gives the fields expected after the read and the start of the one message it must
    // log; a bad field costs only itself, as with the object increaseDifficulty, where
    // initialDifficulty 3 is still read.
    const Case cases[] = {
        {"a number as text", R"({"initialDifficulty": "15", "spawnlist": [{"difficulty": 0, "choose": ["Jet"]}]})", 0, 1,
         0, "Error: Bad value initialDifficulty in res/spawn.json: expected a number"},
        {"a list that is an object", R"({"initialDifficulty": 3, "increaseDifficulty": {"add": 1},
           "spawnlist": [{"difficulty": 0}]})", 3, 1, 0,
         "Error: Bad value increaseDifficulty in res/spawn.json: expected a list"},
        {"a row that is no object", R"({"spawnlist": [7, {"difficulty": 0}]})", 0, 1, 0,
         "Error: Bad value spawnlist in res/spawn.json: expected an object in the list"},
        {"a kind that is no text", R"({"spawnlist": [{"difficulty": 2, "choose": [18, "Jet"]}]})", 0, 1, 0,
         "Error: Failed to add SpawnEnemy Type (not a text), from difficulty 2"},
        {"no rows", R"({"initialDifficulty": 1, "spawnlist": []})", 1, 0, 0,
         "Error: The spawn list of res/spawn.json has no rows: no enemies will come"},
        {"no list at all", R"({"initialDifficulty": 2})", 2, 0, 0,
         "Error: The spawn list of res/spawn.json has no rows: no enemies will come"},
        {"a document that is no object", R"([1, 2])", 0, 0, 0,
         "Error: Bad value (the document) in res/spawn.json: expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearLog();
        vo::SpawnSettings settings;
        // A row is put in before the read, so a read that kept old rows would show 2 rows, and one
        // that kept old rows on a bad or missing list would show 1 instead of 0.
        settings.spawnlist.push_back({}); // whatever was there goes
        settings.read(parse(c.text), "res/spawn.json");
        EXPECT_EQ(settings.initialDifficulty, c.initialDifficulty);
        EXPECT_EQ(settings.spawnlist.size(), c.rows);
        EXPECT_EQ(settings.increaseDifficulty.size(), c.increases);
        EXPECT_EQ(countStarting(c.message), 1) << capturedText();
    }
    // A missing file (a null document) reads as defaults without a message of its own.
    clearLog();
    vo::SpawnSettings settings;
    // A null document logs nothing, while "no list at all" logs the no-rows error; the two cases
    // differ only in whether a document was read.
    settings.read(Json::Value(), "res/none.json");
    EXPECT_TRUE(settings.spawnlist.empty());
    EXPECT_EQ(countStarting("Error:"), 0) << capturedText();
}

// An edited file whose thresholds do not rise still gives its enemies: every row is kept in
// file order, and one Warning names the file however many rows are out of place.
TEST_F(SettingsTest, SpawnRowsOutOfOrderAreKeptWithOneWarning)
{
    struct Case {
        const char* name;
        const char* rows;
        std::vector<float> thresholds;
        // Equal thresholds are in order. Falling throughout has three rows out of place but still
        // one Warning, naming the first (50 after 90); 1e300 is too big for a float and becomes
        // infinity, which gets its own Warning, and the 5 after it raises no second Warning.
        const char* warning; // the start of the one Warning line, or null for none
    } cases[] = {
        {"rising, with equal thresholds", R"([{"difficulty": 0}, {"difficulty": 25}, {"difficulty": 25}])", {0, 25, 25},
         nullptr},
        {"one row back", R"([{"difficulty": 0}, {"difficulty": 50}, {"difficulty": 25}])", {0, 50, 25},
         "Warning: Spawn list of res/spawn.json: the row of difficulty 25 comes after 50; rows kept in file order"},
        {"falling throughout", R"([{"difficulty": 90}, {"difficulty": 50}, {"difficulty": 10}, {"difficulty": 0}])",
         {90, 50, 10, 0}, "Warning: Spawn list of res/spawn.json: the row of difficulty 50 comes after 90"},
        {"a threshold beyond any float", R"([{"difficulty": 0}, {"difficulty": 1e300}, {"difficulty": 5}])",
         {0, std::numeric_limits<float>::infinity(), 5},
         "Warning: Spawn list of res/spawn.json: the row of difficulty inf is no finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearLog();
        vo::SpawnSettings settings;
        // Only spawnlist is given, so every other field keeps its default.
        settings.read(parse(std::string(R"({"spawnlist": )") + c.rows + "}"), "res/spawn.json");
        std::vector<float> thresholds;
        for (const vo::SpawnRow& row : settings.spawnlist)
            thresholds.push_back(row.difficulty);
        EXPECT_EQ(thresholds, c.thresholds);
        EXPECT_EQ(countStarting("Warning:"), c.warning ? 1 : 0) << capturedText();
        if (c.warning)
            EXPECT_EQ(countStarting(c.warning), 1) << capturedText();
        // Rows out of order are only warned about: nothing here counts as an error.
        EXPECT_EQ(countStarting("Error:"), 0) << capturedText();
    }
}

TEST_F(SettingsTest, ParallaxStagesAreAppendedWithTheirSpawns)
{
    vo::ParallaxSettings settings;
    // The same spawn rules apply to the parallax stages: "bgboat" is rejected and the other names
    // are kept in order.
    settings.read(parse(R"({"timer0": 600, "timer0subtrmult": 20, "stages": [
        {"stage": 1, "minimumDifficulty": 0, "spawn": ["bgBoat", "bgboat", "bgBlimpr"]},
        {"stage": 3, "minimumDifficulty": 300, "timerID": 0, "timer": 0},
        {"stage": 4, "timer": null, "timerID": [], "spawn": ["bgBoatr", "bgJet", "bgSub", "bgBlimp"]},
        {"timer": {}, "minimumDifficulty": "high"}]})"),
                  "res/parallax.json");
    EXPECT_EQ(settings.timer0, 600.0f);
    EXPECT_EQ(settings.timer0subtrmult, 20.0f);
    ASSERT_EQ(settings.stages.size(), 4u);
    using B = vo::BackgroundSpawn;
    EXPECT_EQ(settings.stages[0].spawn, (std::vector<B>{B::BgBoat, B::BgBlimpr}));
    // A timer or timerID that is missing, null, [] or {} reads as -1, while 0 is kept as 0; of
    // these, only the text minimumDifficulty "high" logs a bad value, as the count of two errors
    // shows.
    EXPECT_EQ(settings.stages[0].timer, -1);
    EXPECT_EQ(settings.stages[0].timerID, -1);
    EXPECT_EQ(settings.stages[1].stage, 3);
    EXPECT_EQ(settings.stages[1].minimumDifficulty, 300);
    EXPECT_EQ(settings.stages[1].timer, 0);
    EXPECT_EQ(settings.stages[1].timerID, 0);
    EXPECT_EQ(settings.stages[2].timer, -1);
    EXPECT_EQ(settings.stages[2].timerID, -1);
    EXPECT_EQ(settings.stages[2].spawn, (std::vector<B>{B::BgBoatr, B::BgJet, B::BgSub, B::BgBlimp}));
    // The last stage has no stage number and a bad minimumDifficulty, so both read as 0.
    EXPECT_EQ(settings.stages[3].stage, 0);
    EXPECT_EQ(settings.stages[3].minimumDifficulty, 0);
    EXPECT_EQ(settings.stages[3].timer, -1);
    EXPECT_EQ(countLines("Error: Parallax json loader, unknown spawn: bgboat"), 1) << capturedText();
    EXPECT_EQ(countLines("Error: Bad value minimumDifficulty in res/parallax.json: expected a number"), 1)
        << capturedText();
    EXPECT_EQ(countStarting("Error:"), 2) << capturedText();

    // Not emptied first: a second read appends.
    settings.read(parse(R"({"stages": [{"stage": 9}]})"), "res/parallax.json");
    // Unlike SpawnSettings, the stage list grows from four to five entries, while the missing
    // timer0 still reads as 0.
    ASSERT_EQ(settings.stages.size(), 5u);
    EXPECT_EQ(settings.stages[4].stage, 9);
    EXPECT_EQ(settings.timer0, 0.0f);
}

} // namespace
