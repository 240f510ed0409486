// Statistics: the kill table, mission events and the mission choice, the flight's parts, the
// recording flags, the best build, counts that stop at their largest value and a damaged
// mission record that loads repaired and completes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "game/framework/AchievementsImpl.h"
#include "game/framework/SaveRecordFixture.h"

namespace {

struct SeenEvent {
    int slot;
    int category; // of the mission
    int32_t score;
    int gameStart, kill, killCategory, bomb;
};

class StatisticsTest : public testenv::SaveRecordTest {
protected:
    void SetUp() override
    {
        SaveRecordTest::SetUp();
        makeGameData();
        stats = vo::statistics.get();
        stats->missionEventObserver = [this](int slot, const vo::Mission& m, const vo::MissionEvent& e) {
            seen.push_back({slot, m.category, e.score, e.gameStart, e.kill, e.category, e.bomb});
        };
        // One open mission for each category of part 0, so the choice finds real records.
        auto& missions = stats->editBlock().missions;
        for (int c = 0; c < 3; ++c) {
            missions[size_t(c)].category = uint8_t(c);
            missions[size_t(c)].part = 0;
            missions[size_t(c)].tier = 1;
        }
    }

    vo::AchievementsImpl& platform() { return vo::Achievements::instance()->getImpl(); }

    vo::Statistics* stats = nullptr;
    std::vector<SeenEvent> seen;
};

TEST_F(StatisticsTest, EachEnemyTypeCountsItsCategoryAndAchievement)
{
    vo::Achievements::instance()->connect();
    const uint8_t parts[3] = {0, 0, 0};
    stats->chooseActiveMissions(parts);
    struct Row {
        int type;
        int category;
        int achievement; // -1 none
    };
    const Row rows[] = {{18, 1, -1}, {19, 4, -1}, {20, 2, -1}, {21, 9, 0},  {22, 5, 5},
                        {23, 6, 9},  {24, 3, 4},  {25, 7, 6},  {26, 10, -1}, {27, 8, 10}};
    vo::StatisticsBlock& b = stats->editBlock();
    b.previousScore = 700;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        const auto before = b.numEnemyKills;
        const int kills = b.prevNumKills;
        seen.clear();
        stats->addKill(row.type, row.type == 18);
        EXPECT_EQ(b.prevNumKills, kills + 1);
        EXPECT_EQ(b.numEnemyKills[size_t(row.category)], before[size_t(row.category)] + 1);
        EXPECT_EQ(b.lifetimeNumEnemyKills[size_t(row.category)], 1);
        ASSERT_EQ(seen.size(), 3u);
        for (int slot = 0; slot < 3; ++slot) {
            EXPECT_EQ(seen[size_t(slot)].slot, slot) << "weapon, body, engine";
            EXPECT_EQ(seen[size_t(slot)].kill, 1);
            EXPECT_EQ(seen[size_t(slot)].killCategory, row.category);
            EXPECT_EQ(seen[size_t(slot)].bomb, row.type == 18 ? 1 : 0);
            EXPECT_EQ(seen[size_t(slot)].score, 700);
        }
        if (row.achievement >= 0)
            EXPECT_TRUE(vo::Achievements::instance()->unlocked[size_t(row.achievement)]);
    }
    // The laser ace unlocks 9 twice over; it is reported once.
    EXPECT_EQ(countLines("Info: Unlocked achievement: Dont mess with the vromer"), 1) << capturedText();
    EXPECT_EQ(platform().setAchievementCalls, 6);

    seen.clear();
    stats->addKill(17, false);
    stats->addKill(28, false);
    EXPECT_EQ(countLines("Error: Statistics::addKill unknown Enemy Type "), 2);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(b.prevNumKills, 10);
}

TEST_F(StatisticsTest, RecordingAndMissionFlags)
{
    const uint8_t parts[3] = {0, 0, 0};
    stats->chooseActiveMissions(parts);
    vo::StatisticsBlock& b = stats->editBlock();
    stats->recordingDisabled = 1;
    const std::array<uint8_t, 9980> before = vo::gameData->recordBytes();
    stats->addKill(18, false);
    stats->addCategoryKill(2, true);
    stats->beginRun(nullptr);
    stats->notifyLaunch();
    stats->setRunScore(500);
    stats->recordCombo(9);
    stats->tickPlayTime();
    stats->countTimePlayed();
    stats->endGame();
    EXPECT_EQ(vo::gameData->recordBytes(), before);
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(stats->unlockEvents.empty());

    // A tutorial run: kills count, no kill events; run start and launch still go out.
    stats->recordingDisabled = 0;
    stats->missionsDisabled = 1;
    stats->beginRun(nullptr);
    stats->notifyLaunch();
    stats->addKill(18, false);
    EXPECT_EQ(b.numEnemyKills[1], 1);
    EXPECT_EQ(b.numLaunches, 1);
    ASSERT_EQ(seen.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(seen[size_t(i)].gameStart, 1);
        EXPECT_EQ(seen[size_t(3 + i)].gameStart, 0);
        EXPECT_EQ(seen[size_t(3 + i)].kill, 0);
    }

    stats->setRunScore(500);
    stats->recordCombo(9);
    stats->recordCombo(4);
    EXPECT_EQ(b.previousScore, 500);
    EXPECT_EQ(b.prevNumCombos, 2);
    EXPECT_EQ(b.prevComboHighScore, 9);
    EXPECT_EQ(b.lifetimeComboHighScore, 9);
}

TEST_F(StatisticsTest, NoEventGoesOutBeforeTheFirstMissionChoice)
{
    stats->addKill(18, false);
    stats->beginRun(nullptr);
    stats->notifyLaunch();
    stats->notifyMiss();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(stats->getBlock().prevNumKills, 1);
}

TEST_F(StatisticsTest, TheFlightsPartsComeFromTheSelection)
{
    vo::random = std::make_shared<eng::Random>(5);
    eng::Random copy(5);
    const uint32_t body = copy.next() % 5u;
    const uint32_t weapon = copy.next() % 5u;
    stats->editBlock().numEnemyKills[3] = 8;
    stats->editBlock().prevNumKills = 8;
    stats->selectParts(255, 2, 255);
    stats->beginFlight();
    EXPECT_EQ(stats->currentParts()[0], 5);
    EXPECT_EQ(stats->currentParts()[1], 2);
    EXPECT_EQ(stats->currentParts()[2], 5);
    EXPECT_EQ(stats->lastUsedParts()[0], body) << "the body is drawn first";
    EXPECT_EQ(stats->lastUsedParts()[1], 2);
    EXPECT_EQ(stats->lastUsedParts()[2], weapon);
    EXPECT_EQ(stats->getBlock().numEnemyKills[3], 0);
    EXPECT_EQ(stats->getBlock().prevNumKills, 0);
    vo::random.reset();
}

TEST_F(StatisticsTest, TheActiveMissionIsTheOpenOneOfLowestTier)
{
    auto& m = stats->editBlock().missions;
    for (vo::Mission& r : m)
        r = vo::Mission();
    auto put = [&m](int i, int category, int part, int tier, int done) {
        m[size_t(i)].category = uint8_t(category);
        m[size_t(i)].part = uint8_t(part);
        m[size_t(i)].tier = uint8_t(tier);
        m[size_t(i)].done = uint8_t(done);
        m[size_t(i)].objective_ = 1;
        m[size_t(i)].target = 5;
    };
    // Records 0..2 are category 0 part 0 tier 0 by default: move them away.
    for (int i = 0; i < 90; ++i)
        put(i, 2, 5, 10, 0); // tier 10 is never active
    put(10, 0, 3, 2, 0);
    put(11, 0, 3, 1, 1); // done
    put(12, 0, 3, 2, 0); // ties with 10: the first one met wins
    put(20, 1, 2, 0, 0);
    EXPECT_EQ(stats->findActiveMission(0, 3), 10);
    EXPECT_EQ(stats->findActiveMission(1, 2), 20);
    EXPECT_EQ(stats->findActiveMission(2, 5), -1);
    EXPECT_EQ(stats->findActiveMission(0, 6), -1);

    const uint8_t parts[3] = {2, 4, 3}; // body 2, engine 4, weapon 3
    stats->chooseActiveMissions(parts);
    EXPECT_EQ(stats->activeMission(0), &m[10]);
    EXPECT_EQ(stats->activeMission(1), &m[20]);
    const vo::Mission* engine = stats->activeMission(2);
    ASSERT_EQ(engine, &stats->fallbackMissions[2]);
    EXPECT_EQ(engine->part, 4);
    EXPECT_EQ(engine->tier, 255);
    EXPECT_EQ(engine->done, 1);
    EXPECT_EQ(countLines("Info: Active Mission: wep [0,3,2] play 5 games  (0/5)"), 1) << capturedText();
    EXPECT_EQ(countLines("Info: Active Mission: bod [1,2,0] play 5 games  (0/5)"), 1);
    EXPECT_EQ(countLines("Info: Active Mission: eng [0,4,255] Victory"), 1);

    // A load replaces the block in place: the references still name the same records.
    ASSERT_EQ(vo::gameData->save(0), 2);
    m[10].progress = 3;
    ASSERT_EQ(vo::gameData->load(), 4);
    EXPECT_EQ(stats->activeMission(0), &m[10]);
    EXPECT_EQ(stats->activeMission(0)->progress, 0);

    // With every weapon-3 mission done, the weapon falls back too.
    m[10].done = m[12].done = 1;
    stats->chooseActiveMissions(parts);
    EXPECT_EQ(stats->activeMission(0), &stats->fallbackMissions[0]);
    EXPECT_EQ(stats->activeMission(0)->part, 3);
}

TEST_F(StatisticsTest, BestBuildAndLifetimeKills)
{
    EXPECT_EQ((std::array<uint32_t, 4>{{0, 0, 0, 0}}), stats->getBestBuild());
    auto& builds = stats->editBlock().builds;
    builds[200].bestScore = 5000;
    builds[300].bestScore = 5000;
    builds[100].bestScore = 4999;
    EXPECT_EQ((std::array<uint32_t, 4>{{3, 1, 0, 5000}}), stats->getBestBuild());
    for (int i = 0; i < 13; ++i)
        stats->editBlock().lifetimeNumEnemyKills[size_t(i)] = i;
    EXPECT_EQ(stats->getLifetimeKills(), 78);
}

} // namespace

// A record holding the largest value in every counter, loaded from its file and played through
// a launch, a kill, a combo, the run's steps and its end: each counter stays at its largest
// value instead of wrapping (under the sanitizers a wrap would stop the test).
TEST_F(StatisticsTest, CountersFromARecordStopAtTheLargestValue)
{
    constexpr int32_t kMax = INT32_MAX;
    constexpr uint32_t kMaxUnsigned = UINT32_MAX;
    vo::StatisticsBlock& b = stats->editBlock();
    b.numLaunches = kMax;
    b.prevNumKills = kMax;
    b.prevNumCombos = kMax;
    b.prevTimePlayed = kMax;
    b.lifetimeTimePlayed = kMaxUnsigned;
    b.lifetimeTotalEarnedScore = kMax;
    b.scoreToNextLevel = kMaxUnsigned;
    b.currentLevel = 10;
    b.numEnemyKills.fill(kMax);
    b.lifetimeNumEnemyKills.fill(kMax);
    b.lastUsedPlanePartsBEW = {{1, 2, 3}};
    vo::BuildRecord& build = b.builds[1 * 64 + 2 * 8 + 3];
    build = {kMaxUnsigned, kMaxUnsigned, 0};
    ASSERT_EQ(vo::gameData->save(0), vo::GameData::Saved);
    makeGameData();
    ASSERT_EQ(vo::gameData->load(), vo::GameData::Loaded);
    EXPECT_FALSE(vo::gameData->wasRepaired()) << "large counts are no damage";
    stats = vo::statistics.get();
    const vo::StatisticsBlock& l = stats->getBlock();

    const uint8_t parts[3] = {1, 2, 3};
    stats->chooseActiveMissions(parts);
    stats->beginRun(nullptr);
    stats->addKill(21, false); // a blimp
    stats->recordCombo(5);
    stats->countTimePlayed();
    stats->tickPlayTime();
    EXPECT_EQ(l.numLaunches, kMax);
    EXPECT_EQ(l.prevNumKills, kMax);
    EXPECT_EQ(l.numEnemyKills[9], kMax);
    EXPECT_EQ(l.lifetimeNumEnemyKills[9], kMax);
    EXPECT_EQ(l.prevNumCombos, kMax);
    EXPECT_EQ(l.prevTimePlayed, kMax);
    EXPECT_EQ(l.lifetimeTimePlayed, kMaxUnsigned);
    EXPECT_EQ(stats->getLifetimeKills(), kMax) << "the sum of thirteen largest counts";

    stats->setRunScore(500);
    stats->endGame();
    EXPECT_EQ(l.lifetimeTotalEarnedScore, kMax);
    EXPECT_EQ(l.scoreToNextLevel, kMaxUnsigned);
    const vo::BuildRecord& played = l.builds[1 * 64 + 2 * 8 + 3];
    EXPECT_EQ(played.games, kMaxUnsigned);
    EXPECT_EQ(played.blimpKills, kMaxUnsigned);
    EXPECT_EQ(played.bestScore, 500u);
    ASSERT_EQ(vo::gameData->save(0), vo::GameData::Saved);
}

// One flipped bit in a field of the mission a flight plays (weapon 0: kill 3 fighters) of a
// saved record: the record loads repaired, the mission is chosen, its panel's text (read every
// step) logs nothing, a boat does not count, and the third fighter completes it.
TEST_F(StatisticsTest, AMissionWithAFlippedBitLoadsRepairedAndCompletes)
{
    // Every other record belongs to engine 4, so nothing else is weapon 0's mission.
    std::string global = R"({"missions": [{"objective": 0, "condition": 0, "component": [0, 0, 0], "val": [3, 1]})";
    for (int i = 1; i < 90; ++i)
        global += R"(, {"objective": 1, "component": [2, 4, 9], "val": [5, 0]})";
    global += "]}";
    manager->releaseAll(); // the set-up's game data read the file before there was one
    struct Row {
        const char* field;
        size_t offset; // in the mission record
        int bit;
    };
    const Row rows[] = {
        {"category", 0, 7},  {"part", 1, 6},       {"objective", 4, 20},
        {"condition", 8, 20}, {"target", 12, 31}, {"enemy kind", 16, 4}, {"progress below 0", 24, 31},
        {"progress past the target", 24, 10},
    };
    const size_t mission0 = vo::GameData::kBlockOffset + 180;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        makeGameData(global)->playTutorial() = 0;
        ASSERT_EQ(vo::gameData->save(0), vo::GameData::Saved);
        std::string file = testenv::readFile(savePath());
        file[mission0 + row.offset + size_t(row.bit / 8)] ^= static_cast<char>(1 << (row.bit % 8));
        testenv::writeFile(savePath(), file);
        std::filesystem::remove(savePath() + ".bad");

        makeGameData(global);
        ASSERT_EQ(vo::gameData->load(), vo::GameData::Loaded);
        EXPECT_TRUE(vo::gameData->wasRepaired());
        stats = vo::statistics.get();
        const vo::Mission& mission = stats->getBlock().missions[0];
        const uint8_t parts[3] = {0, 0, 0};
        stats->chooseActiveMissions(parts);
        if (stats->activeMission(0) != &mission) {
            ADD_FAILURE() << "weapon 0's mission is not chosen";
            continue;
        }
        clearLog();
        const auto panelSteps = [&mission] {
            for (int step = 0; step < 30; ++step)
                mission.describe();
        };
        stats->beginRun(nullptr);
        stats->notifyLaunch();
        stats->addKill(20, false); // a boat
        panelSteps();
        EXPECT_EQ(mission.progress, 0) << "a boat is no fighter";
        stats->addKill(18, false);
        stats->addKill(18, false);
        panelSteps();
        EXPECT_EQ(mission.progress, 2);
        EXPECT_FALSE(mission.done);
        stats->addKill(18, false);
        panelSteps();
        EXPECT_TRUE(mission.done);
        EXPECT_EQ(countLines("Info: COMPLETED: kill 3 fighters in total  (3/3)"), 1) << capturedText();
        EXPECT_EQ(countStarting("Error"), 0) << capturedText();
    }
}
