// The enemy records: every section and key as the files spell them, integers cut toward zero,
// values of the wrong JSON type logged and read as empty, missing sections logged once, the
// common head by object type, and the two play modes' files switched by the application.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/Core.h"
#include "engine/Log.h"
#include "engine/resources/ResourceManager.h"
#include "game/app/Volandros.h"
#include "game/framework/EnemyData.h"
#include "game/framework/Globals.h"
#include "game/framework/JsonPropertyTree.h"
#include "game/framework/ObjectType.h"
#include "support/LoggedCoreTest.h"

namespace {

class EnemyRecordsTest : public testenv::LoggedCoreTest {
protected:
    // The path given to tree and reader is the one the log messages name, as in "Bad value in
    // res/enemies_sfmt.json". Each call fills a fresh EnemyRecords, so nothing carries over
    // between reads.
    vo::EnemyRecords read(const std::string& text, const std::string& path = "res/enemies.json")
    {
        vo::JsonPropertyTreeResource tree{eng::Path(path)};
        EXPECT_TRUE(tree.parse(text, path));
        vo::EnemyRecords records;
        vo::readEnemyRecords(tree.getRoot(), path, records);
        return records;
    }
};

TEST_F(EnemyRecordsTest, KeysAreReadAsEachSectionSpellsThem)
{
    const vo::EnemyRecords r = read(R"({
        "fighter": {"name": "fighter", "difficultyweight": 10, "health": 12.5, "fireInterval": 7.9,
                    "fireintervalrand": -3.7, "reactionseaheightB": 60, "reactionseaHeightB": 61, "wingssprite": "fw"},
        "jet": {"fireinterval": 7.9, "reactionseaheightB": 70, "health": 16},
        "boat": {"bulletspersalvo": 3, "salvofirelimiterperboatmultiplier": 0.5, "sprite": "boat"},
        "bigboat": {"bulletspersalvo": 5, "health": 200},
        "blimp": {"spawnCeilingOffset": 40, "fallnumframes": 30.2},
        "submarine": {"surfacetimer": 90, "projectilefireinterval": 25},
        "acemarine": {"firstacelaunchinterval": 60, "sinkingspeed": 0.5, "spritegun": "g"},
        "missile": {"activationtimer": 45, "damageonhit": 12, "name": "missile", "difficultyweight": 4, "health": 3},
        "ace": {"turnspeedvariance": 2, "bulletfireinterval": 4},
        "laserace": {"name": "laserace", "airethinktimerrand": 9},
        "blimp_artillery": {"name": "blimpgun", "bulletspeed": 9, "gunrotationspeed": 2.5, "angleLimit": 90}
    })");
    EXPECT_EQ("fighter", r.fighterData.name);
    EXPECT_FLOAT_EQ(12.5f, r.fighterData.health);
    // 7.9 is read as 7 and -3.7 as -3.
    EXPECT_EQ(7, r.fighterData.fireInterval) << "an integer key drops its fraction";
    EXPECT_EQ(-3, r.fighterData.fireintervalrand) << "toward zero";
    EXPECT_FLOAT_EQ(61.0f, r.fighterData.reactionseaHeightB) << "the fighter spells it with a capital H";
    EXPECT_EQ("fw", r.fighterData.wingssprite);
    EXPECT_FLOAT_EQ(7.9f, r.jetData.fireinterval) << "the jet's interval is a float";
    EXPECT_FLOAT_EQ(70.0f, r.jetData.reactionseaheightB);
    EXPECT_EQ(3, r.boatData.bulletspersalvo);
    EXPECT_FLOAT_EQ(0.5f, r.boatData.salvofirelimiterperboatmultiplier);
    EXPECT_EQ(5, r.bigBoatData.bulletspersalvo);
    EXPECT_FLOAT_EQ(40.0f, r.blimpData.spawnCeilingOffset);
    EXPECT_EQ(30, r.blimpData.fallnumframes);
    EXPECT_EQ(25, r.submarineData.projectilefireinterval);
    EXPECT_EQ(60, r.acemarineData.firstacelaunchinterval);
    EXPECT_EQ("g", r.acemarineData.spritegun);
    EXPECT_EQ(45, r.missileData.activationtimer);
    EXPECT_FLOAT_EQ(2.0f, r.aceData.turnspeedvariance);
    EXPECT_FLOAT_EQ(9.0f, r.laserAceData.airethinktimerrand);
    EXPECT_EQ("blimpgun", r.blimpArtilleryData.name);
    EXPECT_FLOAT_EQ(2.5f, r.blimpArtilleryData.gunrotationspeed);
    // The section's angleLimit of 90 is ignored, and trackTarget keeps its default.
    EXPECT_FLOAT_EQ(0.0f, r.blimpArtilleryData.angleLimit) << "not read from the file";
    EXPECT_FALSE(r.blimpArtilleryData.trackTarget);

    // The common head by object type.
    EXPECT_EQ("missile", r.enemyDataOf(vo::ObjectType::Missile).name);
    EXPECT_FLOAT_EQ(4.0f, r.enemyDataOf(vo::ObjectType::Missile).difficultyweight);
    EXPECT_FLOAT_EQ(3.0f, r.enemyDataOf(vo::ObjectType::Missile).health);
    EXPECT_FLOAT_EQ(200.0f, r.enemyDataOf(vo::ObjectType::BigBoat).health);
    EXPECT_EQ("laserace", r.enemyDataOf(vo::ObjectType::LaserAce).name);
    // A type without a common head (AceLaser, Player) or out of range (-1, 99) yields an empty
    // EnemyData instead of failing.
    for (int type : {int(vo::ObjectType::AceLaser), int(vo::ObjectType::Player), -1, 99}) {
        const vo::EnemyData none = r.enemyDataOf(type);
        EXPECT_EQ("", none.name) << type;
        EXPECT_FLOAT_EQ(0.0f, none.health) << type;
    }
    EXPECT_EQ(0, countStarting("Error")) << capturedText();
}

TEST_F(EnemyRecordsTest, WrongTypesAreLoggedWithFileSectionAndKeyAndReadAsEmpty)
{
    struct Row {
        const char* text;
        const char* logged; // nullptr: nothing logged
    };
    // Each row spoils one key, so in every row health, fireInterval and name all read empty. 1e300
    // is a number but does not fit an integer, so it gets its own message. A null counts as absent
    // and logs nothing.
    const Row rows[] = {
        {R"({"fighter": {"health": "lots"}})", "Bad value in res/enemies_sfmt.json at \"fighter\".\"health\""},
        {R"({"fighter": {"name": 5}})", "Bad value in res/enemies_sfmt.json at \"fighter\".\"name\""},
        {R"({"fighter": {"fireInterval": [7]}})", "\"fighter\".\"fireInterval\""},
        {R"({"fighter": {"fireInterval": 1e300}})", "\"fighter\".\"fireInterval\": outside the integers"},
        {R"({"fighter": {"health": true}})", "\"fighter\".\"health\""},
        {R"({"fighter": {"health": null}})", nullptr},
    };
    for (const Row& row : rows) {
        // Cleared per row, so each row's count sees only its own messages.
        clearLog();
        const vo::EnemyRecords r = read(row.text, "res/enemies_sfmt.json");
        EXPECT_FLOAT_EQ(0.0f, r.fighterData.health) << row.text;
        EXPECT_EQ(0, r.fighterData.fireInterval) << row.text;
        EXPECT_EQ("", r.fighterData.name) << row.text;
        if (row.logged)
            EXPECT_EQ(1, countCaptured(row.logged)) << row.text << "\n" << capturedText();
        else
            EXPECT_EQ(0, countStarting("Error")) << row.text << "\n" << capturedText();
    }
}

TEST_F(EnemyRecordsTest, MissingSectionsAndFilesLeaveEmptyRecordsAndLogOnce)
{
    // "jet": 7 is not an object and is reported as a missing section, just like the absent
    // laserace. Neither message starts with "Error".
    const vo::EnemyRecords r = read(R"({"fighter": {"health": 12}, "jet": 7})");
    EXPECT_FLOAT_EQ(12.0f, r.fighterData.health);
    EXPECT_EQ("", r.laserAceData.name);
    EXPECT_FLOAT_EQ(0.0f, r.laserAceData.health);
    EXPECT_EQ(1, countCaptured("has no section \"laserace\"")) << capturedText();
    EXPECT_EQ(1, countCaptured("has no section \"jet\"")) << "a section that is no object";
    EXPECT_EQ(0, countStarting("Error")) << capturedText();

    clearLog();
    // Each root that is not an object logs the empty-records message once, so three roots give
    // three lines.
    for (const char* text : {"[]", "7", "null"}) {
        const vo::EnemyRecords empty = read(text);
        EXPECT_FLOAT_EQ(0.0f, empty.fighterData.health);
    }
    EXPECT_EQ(3, countCaptured("every enemy record stays empty")) << capturedText();
}

class ModeSwitchTest : public testenv::LoggedCoreTest {
protected:
    void SetUp() override
    {
        LoggedCoreTest::SetUp();
        // enemies.json holds the values the tests see after loadGameData, and enemies_sfmt.json
        // those after loadSfmtGameData. Only the first has a laserace section.
        testenv::writeFile(dataRoot + "res/enemies.json",
                           R"({"fighter": {"health": 12, "fireInterval": 60}, "laserace": {"name": "laserace", "health": 30}})");
        testenv::writeFile(dataRoot + "res/enemies_sfmt.json", R"({"fighter": {"health": 20, "fireInterval": 40}})");
        vo::resourceManager = std::make_shared<eng::ResourceManager>(core, eng::Path(dataRoot));
        vo::resourceManager->addAllocator(std::make_shared<vo::JsonPropertyTreeResourceAllocator>(),
                                          vo::kJsonPropertyTreeType);
        // The application is published through all three globals.
        app = std::make_shared<vo::Volandros>(dataRoot);
        vo::application = app.get();
        vo::gameContent = app.get();
        vo::applicationRef = app;
    }

    void TearDown() override
    {
        // Undoes SetUp in reverse: the globals are cleared before the app is freed, and resources
        // are released before the manager goes.
        vo::applicationRef.reset();
        vo::application = nullptr;
        vo::gameContent = nullptr;
        app.reset();
        vo::resourceManager->releaseAll();
        vo::resourceManager.reset();
        LoggedCoreTest::TearDown();
    }

    std::shared_ptr<vo::Volandros> app;
};

TEST_F(ModeSwitchTest, EachModeReadsItsOwnFileAndSwitchingBackRestoresEveryValue)
{
    // Loading the other mode first proves that loadGameData overwrites values already loaded, not
    // just empty records.
    app->loadSfmtGameData();
    app->loadGameData();
    EXPECT_FLOAT_EQ(12.0f, app->fighterData.health);
    EXPECT_EQ(60, app->fighterData.fireInterval);
    EXPECT_FLOAT_EQ(30.0f, app->getEnemyData(vo::ObjectType::LaserAce).health);
    EXPECT_EQ("laserace", app->getEnemyString("laserace", "name"));

    app->loadSfmtGameData();
    EXPECT_FLOAT_EQ(20.0f, app->fighterData.health);
    EXPECT_EQ(40, app->fighterData.fireInterval);
    // laserace is absent from the sfmt file, so its record is emptied, not kept from the first
    // mode.
    EXPECT_EQ("", app->laserAceData.name) << "no value is kept from the other mode";
    EXPECT_FLOAT_EQ(0.0f, app->getEnemyData(vo::ObjectType::LaserAce).health);

    app->loadGameData();
    EXPECT_FLOAT_EQ(12.0f, app->fighterData.health);
    EXPECT_EQ(60, app->fighterData.fireInterval);
    EXPECT_FLOAT_EQ(30.0f, app->laserAceData.health);

    vo::ArtilleryData gun;
    gun.angleLimit = 90.0f;
    // gun arrives with angleLimit 90, which the read must leave alone.
    app->readArtilleryData(gun, "fighter");
    EXPECT_FLOAT_EQ(90.0f, gun.angleLimit) << "only the three keys are set";
}

TEST_F(ModeSwitchTest, AMissingFileLeavesEveryRecordEmpty)
{
    std::remove((dataRoot + "res/enemies_sfmt.json").c_str());
    // loadGameData fills the records first, so the zeros below show that loading a missing file
    // empties them.
    app->loadGameData();
    app->loadSfmtGameData();
    EXPECT_FLOAT_EQ(0.0f, app->fighterData.health);
    EXPECT_EQ(0, app->fighterData.fireInterval);
}

} // namespace
