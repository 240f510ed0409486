// The save record: its exact bytes, its file's result codes, a round trip of every field,
// atomic replacement, hostile records, and what res/global.json puts into a new record.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/File.h"
#include "game/framework/SaveFileImpl.h"
#include "game/framework/SaveRecordFixture.h"
#include "game/screens/CustomizeScreen.h"

namespace {

using testenv::SaveRecordTest;

std::string bytesOf(const std::array<uint8_t, vo::GameData::kRecordSize>& record)
{
    return std::string(reinterpret_cast<const char*>(record.data()), record.size());
}

TEST_F(SaveRecordTest, AFreshRecordHasItsExactBytes)
{
    auto data = makeGameData();
    ASSERT_EQ(data->save(0), vo::GameData::Saved);
    const std::string file = testenv::readFile(savePath());
    ASSERT_EQ(file.size(), 9980u);
    EXPECT_NE(savePath().find("/.VOLANDROS/save.0.0.96e"), std::string::npos) << savePath();
    std::string expected(9980, '\0');
    expected[3] = 1;  // playIntro
    expected[4] = 1;  // playTutorial
    expected[5] = 100;
    expected[6] = 100;
    expected[24 + 30] = 1; // currentLevel
    expected[24 + 32] = 1; // unlockChecksum 0x00010101
    expected[24 + 33] = 1;
    expected[24 + 34] = 1;
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(static_cast<int>(static_cast<uint8_t>(file[i])), static_cast<int>(static_cast<uint8_t>(expected[i])))
            << "byte " << i;
    EXPECT_EQ(countLines("Debug: ---SAVING---"), 1) << capturedText();
}

TEST_F(SaveRecordTest, EveryFieldSurvivesASaveAndALoad)
{
    auto data = makeGameData();
    auto& r = data->record();
    for (size_t i = 0; i < 21; ++i)
        r[i] = static_cast<uint8_t>(i % 2);
    r[vo::GameData::kBgmVolume] = 70;
    r[vo::GameData::kSfxVolume] = 30;
    data->lastColorPaletteID() = 13;
    vo::StatisticsBlock& b = vo::statistics->getBlock();
    b.previousScore = 1234;
    b.highScore = 99000;
    b.highScoreSFMT = 45000;
    b.numLaunches = 17;
    b.scoreToNextLevel = 3999;
    b.lifetimeTotalEarnedScore = 777777;
    b.selectedPlanePartBEW = {{255, 3, 5}};
    b.lastUsedPlanePartsBEW = {{4, 3, 2}};
    b.currentLevel = 7;
    b.unlockChecksum = 0x001f0f07;
    b.bulletsFired = 5;
    b.prevNumKills = 41;
    b.prevNumCombos = 9;
    b.prevComboHighScore = 14;
    b.lifetimeComboHighScore = 20;
    b.prevTimePlayed = 3000;
    b.lifetimeTimePlayed = 123456;
    for (int i = 0; i < 13; ++i) {
        b.numEnemyKills[size_t(i)] = i * 3;
        b.lifetimeNumEnemyKills[size_t(i)] = 1000 + i;
    }
    b.palettesUnlocked = {{1, 4, 5}};
    for (int i = 0; i < 90; ++i) {
        vo::Mission& m = b.missions[size_t(i)];
        m.category = uint8_t(i % 3);
        m.part = uint8_t(i % 6);
        m.tier = uint8_t(i % 7);
        m.objective_ = i % 8;
        m.condition = i % 14;
        m.target = 10 + i;
        m.enemyKind = i % 11;
        m.done = uint8_t(i % 2);
        m.progress = i;
        m.typesSeen = 0x1000u + unsigned(i);
        m.lastCombo = -i;
        m.lastHealth = 0.5f * float(i);
    }
    for (int i = 0; i < 512; ++i)
        b.builds[size_t(i)] = {uint32_t(i), uint32_t(2 * i), uint32_t(100000 + i)};
    for (int i = 0; i < 32; ++i)
        b.partUsed[size_t(i)] = uint8_t(i % 2);
    const std::array<uint8_t, 9980> saved = data->recordBytes();
    ASSERT_EQ(data->save(0), vo::GameData::Saved);
    EXPECT_EQ(testenv::readFile(savePath()), bytesOf(saved));

    auto fresh = makeGameData();
    ASSERT_EQ(fresh->load(), vo::GameData::Loaded);
    EXPECT_EQ(bytesOf(fresh->recordBytes()), bytesOf(saved));
    const vo::StatisticsBlock& l = vo::statistics->getBlock();
    EXPECT_EQ(l.lifetimeTimePlayed, 123456u);
    EXPECT_EQ(l.missions[89].lastHealth, 44.5f);
    EXPECT_EQ(l.builds[511].bestScore, 100511u);
    EXPECT_EQ(fresh->lastColorPaletteID(), 13);
    EXPECT_EQ(countLines("Debug: ---LOADING---"), 1);
    EXPECT_EQ(countStarting("Warning: Save file"), 0) << capturedText();
}

TEST_F(SaveRecordTest, OnlyAWholeRecordLoads)
{
    auto data = makeGameData();
    ASSERT_EQ(data->saveExists(), vo::GameData::Missing);
    EXPECT_TRUE(std::filesystem::is_directory(vo::GameData::saveFolder())) << "the folder is made even for 8";
    EXPECT_EQ(data->load(), vo::GameData::LoadFailed) << "no file";

    std::string record(9980, '\0');
    record[4] = 0;    // playTutorial
    record[5] = 40;   // bgmVolume
    record[9] = 3;    // palette
    record[24] = 0x55; // previousScore
    record[24 + 30] = 4;
    struct Row {
        size_t size;
        int result;
    };
    for (const Row row : {Row{9979, 5}, Row{0, 5}, Row{9981, 4}, Row{9980, 4}}) {
        SCOPED_TRACE(row.size);
        auto fresh = makeGameData();
        std::string file = record;
        file.resize(row.size, '\x7f');
        testenv::writeFile(savePath(), file);
        EXPECT_EQ(fresh->saveExists(), vo::GameData::Exists);
        ASSERT_EQ(fresh->load(), row.result);
        if (row.result == 5) {
            // Nothing half-read: the settings and the statistics keep their defaults.
            EXPECT_EQ(fresh->playTutorial(), 1);
            EXPECT_EQ(fresh->record()[5], 100);
            EXPECT_EQ(vo::statistics->getBlock().currentLevel, 1);
            EXPECT_EQ(vo::statistics->getBlock().previousScore, 0);
        } else {
            EXPECT_EQ(fresh->playTutorial(), 0);
            EXPECT_EQ(fresh->record()[5], 40);
            EXPECT_EQ(vo::statistics->getBlock().currentLevel, 4);
            EXPECT_EQ(vo::statistics->getBlock().previousScore, 0x55);
        }
    }
    EXPECT_GE(countCaptured("Save file is shorter than 9980 bytes, not loaded: " + savePath()), 1) << capturedText();
}

TEST_F(SaveRecordTest, ALoadedPaletteSetsTheBackgroundColour)
{
    for (int p = 0; p < vo::kPaletteCount; ++p)
        vo::palettes[size_t(p)].assign(8, eng::Vector4f(float(p), 0, 0, 1));
    auto data = makeGameData();
    data->lastColorPaletteID() = 7;
    ASSERT_EQ(data->save(0), 2);
    makeGameData();
    vo::backgroundColour = eng::Vector4f::Zero();
    ASSERT_EQ(vo::gameData->load(), 4);
    EXPECT_EQ(vo::getCurrentPalette()[0].x(), 7.0f);
    EXPECT_EQ(vo::backgroundColour, eng::Vector4f(7, 0, 0, 1));
    for (vo::Palette& palette : vo::palettes)
        palette.clear();
}

// A save that stops at any point leaves the old record whole and loadable.
TEST_F(SaveRecordTest, AnInterruptedSaveLeavesTheOldRecord)
{
    auto data = makeGameData();
    vo::statistics->getBlock().highScore = 1111;
    ASSERT_EQ(data->save(0), 2);
    const std::string old = testenv::readFile(savePath());

    for (vo::SaveFileImpl::Stage stop : {vo::SaveFileImpl::Stage::Written, vo::SaveFileImpl::Stage::Synced}) {
        vo::statistics->getBlock().highScore = 2222;
        vo::SaveFileImpl::setInterruption([stop](vo::SaveFileImpl::Stage stage) { return stage != stop; });
        EXPECT_EQ(data->save(0), 3);
        vo::SaveFileImpl::setInterruption(nullptr);
        EXPECT_EQ(testenv::readFile(savePath()), old);
        EXPECT_TRUE(testenv::fileExists(savePath() + ".tmp")) << "the killed save's temporary file";
        auto reader = makeGameData();
        ASSERT_EQ(reader->load(), 4);
        EXPECT_EQ(vo::statistics->getBlock().highScore, 1111);
        data = reader;
    }
    // The next whole save replaces both.
    vo::statistics->getBlock().highScore = 3333;
    ASSERT_EQ(data->save(0), 2);
    EXPECT_FALSE(testenv::fileExists(savePath() + ".tmp"));
    makeGameData();
    ASSERT_EQ(vo::gameData->load(), 4);
    EXPECT_EQ(vo::statistics->getBlock().highScore, 3333);
}

TEST_F(SaveRecordTest, AnUnwritableFolderFailsTheSave)
{
    auto data = makeGameData();
    // A file where the folder should be.
    std::filesystem::create_directories(std::filesystem::path(vo::GameData::saveFolder()).parent_path());
    std::filesystem::remove_all(vo::GameData::saveFolder());
    std::string folder = vo::GameData::saveFolder();
    folder.pop_back();
    testenv::writeFile(folder, "not a folder");
    EXPECT_EQ(data->save(0), 3);
    EXPECT_GE(countStarting("Error: Save file open failed"), 1) << capturedText();
}

// Every byte of a damaged record that indexes something is brought into range, and a whole
// run over it stays in bounds.
TEST_F(SaveRecordTest, AHostileRecordLoadsInRangeAndPlaysARun)
{
    std::string record(9980, '\xff');
    record[5] = char(200); // volumes
    record[6] = char(255);
    record[9] = char(200); // palette
    const size_t block = 24;
    record[block + 24] = char(250); // selected body
    record[block + 25] = 7;         // selected engine
    record[block + 26] = char(255); // random weapon: kept
    record[block + 27] = char(250); // last used parts
    record[block + 28] = 6;
    record[block + 29] = char(200);
    record[block + 30] = -5; // level
    for (size_t i = 0; i < 4; ++i)
        record[block + 168 + i] = char(0x7f); // palettes unlocked
    testenv::writeFile(savePath(), record);

    auto data = makeGameData();
    ASSERT_EQ(data->load(), 4);
    EXPECT_EQ(countCaptured("Save file held values out of range, brought into range: " + savePath()), 1) << capturedText();
    vo::StatisticsBlock& b = vo::statistics->getBlock();
    EXPECT_EQ(data->lastColorPaletteID(), 0);
    EXPECT_EQ(data->record()[5], 100);
    EXPECT_EQ(data->record()[6], 100);
    EXPECT_EQ((std::array<uint8_t, 3>{{0, 0, 255}}), b.selectedPlanePartBEW);
    EXPECT_EQ((std::array<uint8_t, 3>{{0, 0, 0}}), b.lastUsedPlanePartsBEW);
    EXPECT_EQ(b.currentLevel, 1);
    EXPECT_EQ(b.palettesUnlocked[0], 5u);
    for (const vo::Mission& m : b.missions) {
        EXPECT_LT(m.enemyKind, vo::Mission::kKindCount);
        EXPECT_LE(m.done, 1);
    }

    record[block + 30] = char(255); // level 255 reads -1
    testenv::writeFile(savePath(), record);
    ASSERT_EQ(data->load(), 4);
    EXPECT_EQ(b.currentLevel, 1);
    record[block + 30] = 100;
    testenv::writeFile(savePath(), record);
    ASSERT_EQ(data->load(), 4);
    EXPECT_EQ(b.currentLevel, 10);

    // A run over it: flight, mission choice, launch, kills, end, save.
    vo::Statistics& s = *vo::statistics;
    s.beginFlight();
    vo::CustomizeScreen::logActiveMissions(s, s.currentParts());
    for (int slot = 0; slot < 3; ++slot)
        ASSERT_NE(s.activeMission(slot), nullptr);
    s.beginRun(nullptr);
    s.markFlownParts();
    for (int type = 17; type <= 28; ++type)
        s.addKill(type, type % 2 == 0);
    s.setRunScore(50000);
    s.recordCombo(12);
    s.endGame();
    ASSERT_EQ(data->save(0), 2);
    EXPECT_EQ(testenv::readFile(savePath()).size(), 9980u);
}

// res/global.json shapes a new record: missions in order, part names, plane names.
TEST_F(SaveRecordTest, GlobalFileFillsMissionsPartNamesAndPlaneNames)
{
    auto data = makeGameData(R"({
        "missions": [
            {"objective": 0, "condition": 2, "component": [1, 3, 2], "val": [20, 4]},
            {"objective": 5, "component": [2, 4, 0], "val": [3, 9]}
        ],
        "customizetypes": {
            "body": {"standard": 0, "armor": 1},
            "engine": {"standard": 0, "jet": 1, "alsojet": 1},
            "weapon": {"guns": 0, "laser": 1, "spread": 2}
        },
        "planenames": [
            {"name": "Plucky Sparrow", "engine": 0, "body": 0, "weapon": 0},
            {"name": "Armoured Glint", "engine": 2, "body": 1, "weapon": 3}
        ]})");
    const vo::StatisticsBlock& b = vo::statistics->getBlock();
    const vo::Mission& m0 = b.missions[0];
    EXPECT_EQ(m0.category, 1);
    EXPECT_EQ(m0.part, 3);
    EXPECT_EQ(m0.tier, 2);
    EXPECT_EQ(m0.objective_, 0);
    EXPECT_EQ(m0.condition, 2);
    EXPECT_EQ(m0.target, 20);
    EXPECT_EQ(m0.enemyKind, 4);
    EXPECT_EQ(b.missions[1].condition, 0) << "a missing member reads 0";
    EXPECT_EQ(b.missions[1].enemyKind, 9);
    EXPECT_EQ(b.missions[2].target, 0) << "records without an entry keep their default";

    EXPECT_EQ(data->getBodyName(1), "armor");
    EXPECT_EQ(data->getEngineName(1), "alsojet") << "two names on one index: the one that sorts first";
    EXPECT_EQ(data->getWeaponName(2), "spread");
    EXPECT_EQ(data->getWeaponName(7), "");
    const std::string any = data->getWeaponName(-1);
    EXPECT_TRUE(any == "guns" || any == "laser" || any == "spread") << any;

    EXPECT_EQ(data->getPlaneName(2, 1, 3).name, "Armoured Glint");
    EXPECT_EQ(data->getPlaneName(1, 2, 3).name, "???") << "engine comes first";
    EXPECT_EQ(data->getPlaneName(0, 0, 0).name, "Plucky Sparrow");
    EXPECT_EQ(countStarting("Warning"), 0) << capturedText();
}

TEST_F(SaveRecordTest, BadGlobalFilesLogOnceAndKeepDefaults)
{
    std::string many = R"({"missions": [)";
    for (int i = 0; i < 95; ++i)
        many += std::string(i ? "," : "") + R"({"objective": 1, "component": [0, 0, 0], "val": [)" + std::to_string(i) + ", 0]}";
    many += "]}";
    struct Row {
        const char* name;
        std::string text;
        const char* logged;
    };
    const Row rows[] = {
        {"too many missions", many, "\"missions\" holds 95 entries, only the first 90 are kept"},
        {"not JSON", "{ broken", "is missing or holds no game data"},
        {"no object", "[1, 2]", "is missing or holds no game data"},
        {"wrong types", R"({"missions": [{"objective": "x", "component": 5}], "customizetypes": 3,
                            "planenames": [{"name": 4, "body": "a"}, 7]})",
         "a value of \"objective\" is no number"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clearLog();
        manager->releaseAll();
        auto data = makeGameData(row.text);
        EXPECT_EQ(countCaptured(row.logged), 1) << capturedText();
        EXPECT_EQ(countStarting("Warning: Game data: res/global.json"), 1) << capturedText();
        const vo::StatisticsBlock& b = vo::statistics->getBlock();
        if (std::string(row.name) == "too many missions") {
            EXPECT_EQ(b.missions[89].target, 89);
            EXPECT_EQ(b.builds[0].blimpKills, 0u) << "nothing written past the mission table";
        }
        EXPECT_EQ(b.currentLevel, 1);
        EXPECT_EQ(data->getBodyName(0), "");
        EXPECT_EQ(data->getPlaneName(0, 0, 0).name, "???");
    }
    // No file at all: one line too.
    clearLog();
    manager->releaseAll();
    std::filesystem::remove(dataRoot + "res/global.json");
    makeGameData();
    EXPECT_EQ(countStarting("Warning: Game data: res/global.json is missing or holds no game data"), 1) << capturedText();
}

} // namespace
