// The end of a run: booking the score, the level table, part, palette, hangar and random-choice
// unlocks, unlock-all, the build record and the high score with its upload.
#include <gtest/gtest.h>

#include <vector>

#include "game/framework/AchievementsImpl.h"
#include "game/framework/SaveRecordFixture.h"

namespace {

using Event = vo::UnlockEvent;

// Fixture for the end-of-run tests: each test gets fresh game data from the save-record base, and
// `stats` points into the statistics that `vo::statistics` owns.
class ProgressionTest : public testenv::SaveRecordTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that its save-record environment exists before makeGameData
        // builds the game data and the statistics that come with it.
        SaveRecordTest::SetUp();
        makeGameData();
        // This pointer does not own the statistics; any later makeGameData replaces them, so a
        // test that remakes the game data has to read `stats` again, as the level-table rows do.
        stats = vo::statistics.get();
        // No missions unless a test completes some.
        for (vo::Mission& m : stats->editBlock().missions)
            m.category = 9;
    }

    // Pops the queued unlock events in queue order until the queue is empty, so each call sees
    // only what was queued since the previous one; the tests compare whole sequences, so order
    // matters.
    std::vector<Event> drain()
    {
        std::vector<Event> events;
        while (!stats->unlockEvents.empty())
            events.push_back(stats->popUnlockEvent());
        return events;
    }

    // First sends every mission already in the category back to category 9, then marks the first
    // `count` missions as done in it, so the result sets the total rather than adding to it; for
    // example (0, 15) followed by (0, 30) gives 30, not 45. The first `count` slots are indexed
    // directly, so `count` has to fit within the mission table.
    void completeMissions(int category, int count)
    {
        auto& missions = stats->editBlock().missions;
        for (vo::Mission& m : missions)
            if (m.category == category)
                m.category = 9;
        for (int i = 0; i < count; ++i) {
            missions[size_t(i)].category = uint8_t(category);
            missions[size_t(i)].done = 1;
        }
    }

    // Only the level events.
    static std::vector<Event> levels(const std::vector<Event>& events)
    {
        // Keeps the level events in the order they were queued, so the part and palette events
        // that go with a level-up do not disturb the comparison.
        std::vector<Event> out;
        for (const Event& e : events)
            if (e.kind == Event::LevelUp)
                out.push_back(e);
        return out;
    }

    vo::Statistics* stats = nullptr;
};

TEST_F(ProgressionTest, LevelTargetsAndSeveralLevelsInOneRun)
{
    // levelTarget(level) is 13000 * level - 9000, which gives 4000 for level 1, 17000 for level 2
    // and 30000 for level 3.
    for (int level = 1; level <= 9; ++level)
        EXPECT_EQ(vo::Statistics::levelTarget(level), uint32_t(13000 * level - 9000));
    EXPECT_EQ(vo::Statistics::levelTarget(2), 17000u);

    struct Row {
        int score;
        int level;
        uint32_t left;
        std::vector<Event> events;
    };
    // scoreToNextLevel holds the score gathered toward the next level, and each level-up takes
    // away the target of the level being left: 20000 - 4000 = 16000 at level 2; 50000 - 4000 -
    // 17000 = 29000 at level 3, which is below 30000, so the run stops there. Each level event
    // carries the new level and its target.
    const Row rows[] = {
        {3999, 1, 3999, {}},
        {20000, 2, 16000, {{0, 2, 17000}}},
        {50000, 3, 29000, {{0, 2, 17000}, {0, 3, 30000}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.score);
        // Each row starts again from level 1 on new statistics, so `stats` has to be read again.
        makeGameData();
        stats = vo::statistics.get();
        // The log is cleared for each row, so after the loop it holds only the 50000 row, and each
        // message is counted exactly once.
        clearLog();
        stats->setRunScore(row.score);
        stats->endGame();
        EXPECT_EQ(stats->getBlock().currentLevel, row.level);
        EXPECT_EQ(stats->getBlock().scoreToNextLevel, row.left);
        EXPECT_EQ(stats->getBlock().lifetimeTotalEarnedScore, row.score);
        EXPECT_EQ(levels(drain()), row.events);
    }
    EXPECT_EQ(countLines("Info: Level up from 1"), 1) << capturedText();
    EXPECT_EQ(countLines("Info: New target score 17000"), 1);
    EXPECT_EQ(countLines("Info: Level up from 2"), 1);
    EXPECT_EQ(countLines("Info: New target score 30000"), 1);
}

TEST_F(ProgressionTest, AtTheTopLevelScoreKeepsGatheringAndTheAchievementComes)
{
    // At level 10 no level event is queued; the run's 1000 is simply added, 500000 + 1000 =
    // 501000.
    stats->editBlock().currentLevel = 10;
    stats->editBlock().scoreToNextLevel = 500000;
    stats->setRunScore(1000);
    stats->endGame();
    EXPECT_EQ(stats->getBlock().currentLevel, 10);
    EXPECT_EQ(stats->getBlock().scoreToNextLevel, 501000u);
    EXPECT_TRUE(levels(drain()).empty());
    EXPECT_TRUE(vo::Achievements::instance()->unlocked[3]);
    EXPECT_EQ(countLines("Info: Unlocked achievement: Expert vromer"), 1) << capturedText();
}

TEST_F(ProgressionTest, LevelFourUnlocksPartOneOfEachCategoryAfterTheHangar)
{
    stats->editBlock().currentLevel = 4;
    stats->checkLevelUp();
    // The first event is queued before the three part-1 events, one for each category.
    const std::vector<Event> expected = {{3, 0, 0}, {1, 0, 1}, {1, 1, 1}, {1, 2, 1}};
    EXPECT_EQ(drain(), expected);
    EXPECT_TRUE(vo::gameData->isHangarUnlocked());
    // Going by this value and 0x003f3f3f in unlockAll, there is one byte per category and one bit
    // per part: 0x03 is parts 0 and 1 in each of the three categories.
    EXPECT_EQ(stats->getBlock().unlockChecksum, 0x00030303u);
    EXPECT_EQ(countLines("Info: New unlock trigger 0, 1"), 1) << capturedText();
    // A second check queues nothing, because the parts already recorded as unlocked are not queued
    // again.
    stats->checkLevelUp();
    EXPECT_TRUE(drain().empty()) << "unlocks come once";
}

TEST_F(ProgressionTest, PartFourBringsTheRandomChoiceAndPartFiveThirtySkulls)
{
    stats->editBlock().currentLevel = 1;
    // With 15 completed missions in category 0, parts 1 to 4 of that category come in one check,
    // followed by an event of kind 5 for part 4.
    completeMissions(0, 15); // 15 >= 16 - 1 for part 4
    stats->checkLevelUp();
    std::vector<Event> events = drain();
    // Part 0 of each category is unlocked from the start, so it is not queued again.
    EXPECT_EQ(events, (std::vector<Event>{{3, 0, 0}, {1, 0, 1}, {1, 0, 2}, {1, 0, 3}, {1, 0, 4}, {5, 0, 4}}));

    // Raising the total to 30 completed missions brings part 5 as the first event of the next
    // check.
    completeMissions(0, 30);
    stats->checkLevelUp();
    events = drain();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), (Event{1, 0, 5}));
    stats->checkLevelUp();
    for (const Event& e : drain())
        EXPECT_NE(e, (Event{1, 0, 5})) << "the sixth part comes once";
    EXPECT_TRUE(stats->isPartUnlocked(0, 5));
    // Parts 5 to 7 of the trigger rule only log, again at every check.
    EXPECT_GE(countLines("Info: New unlock trigger 0, 7"), 2) << capturedText();
}

TEST_F(ProgressionTest, PalettesFollowSkullsAndLevel)
{
    // Level 10, every part bit and the hangar are set beforehand, so each check can queue only
    // palette events.
    stats->editBlock().currentLevel = 10;
    stats->editBlock().unlockChecksum = 0x00ffffff; // no part events in the way
    vo::gameData->unlockHangar();
    struct Row {
        int skulls;
        int tier; // newest palette tier queued
    };
    // Every 4 more completed missions from 10 on raise the palette tier by one; each check queues
    // only the newest tier, and palettesUnlocked stores the tier plus 1 (tier 4 gives 5).
    for (const Row row : {Row{10, 0}, Row{14, 1}, Row{18, 2}, Row{22, 3}, Row{26, 4}}) {
        SCOPED_TRACE(row.skulls);
        completeMissions(1, row.skulls);
        stats->checkLevelUp();
        EXPECT_EQ(drain(), (std::vector<Event>{{4, 1, row.tier}}));
        EXPECT_EQ(stats->getBlock().palettesUnlocked[1], uint32_t(row.tier + 1));
    }
    // raisePalettes only raises the stored value: tier 3 gives 4, and a later tier 1 leaves it at
    // 4.
    stats->raisePalettes(2, 3);
    EXPECT_EQ(stats->getBlock().palettesUnlocked[2], 4u);
    stats->raisePalettes(2, 1);
    EXPECT_EQ(stats->getBlock().palettesUnlocked[2], 4u);
}

TEST_F(ProgressionTest, UnlockAllOpensEveryPart)
{
    stats->unlockAll();
    const std::vector<Event> events = drain();
    // Unlike checkLevelUp, unlockAll also queues part 0: 3 categories times 6 parts gives 18
    // events, category by category, part by part.
    ASSERT_EQ(events.size(), 18u);
    for (size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(events[i], (Event{1, int(i / 6), int(i % 6)}));
    EXPECT_EQ(stats->getBlock().unlockChecksum, 0x003f3f3fu);
    EXPECT_EQ(stats->getBlock().currentLevel, 10);
    EXPECT_TRUE(vo::gameData->isHangarUnlocked());
    EXPECT_TRUE(stats->isAllPartsUnlocked());
    EXPECT_FALSE(vo::Achievements::instance()->unlocked[3]) << "the next run's end brings it";
}

TEST_F(ProgressionTest, TheRunIsBookedUnderItsBuildAndMode)
{
    // Connects the achievements layer and runs its callbacks, so that the uploads made by endGame
    // are counted in uploadCalls.
    vo::Achievements::instance()->connect();
    for (int i = 0; i < 3; ++i)
        vo::Achievements::instance()->runCallbacks();
    vo::AchievementsImpl& platform = vo::Achievements::instance()->getImpl();
    vo::StatisticsBlock& b = stats->editBlock();
    // The build is the three part ids {3, 1, 2}.
    b.lastUsedPlanePartsBEW = {{3, 1, 2}};
    b.numEnemyKills[9] = 2;
    stats->setRunScore(7000);
    stats->endGame();
    // The build record's index is 3 * 64 + 1 * 8 + 2 = 202. The kill count at index 9 is booked as
    // that build's blimpKills.
    const vo::BuildRecord& build = b.builds[3 * 64 + 1 * 8 + 2];
    EXPECT_EQ(build.bestScore, 7000u);
    EXPECT_EQ(build.blimpKills, 2u);
    EXPECT_EQ(build.games, 1u);
    EXPECT_EQ(b.highScore, 7000);
    EXPECT_EQ(platform.uploadCalls, 1);

    // A lower score still counts as a game for the build, but leaves the build's best score and
    // the high score as they are.
    stats->setRunScore(5000);
    stats->endGame();
    EXPECT_EQ(build.bestScore, 7000u);
    EXPECT_EQ(build.games, 2u);
    EXPECT_EQ(b.highScore, 7000);
    EXPECT_EQ(platform.uploadCalls, 2) << "the best score goes up after every run";

    // With sfmt set to 1, the run is booked under highScoreSFMT, and the normal high score keeps
    // 7000.
    vo::gameData->sfmt() = 1;
    stats->setRunScore(3000);
    stats->endGame();
    EXPECT_EQ(b.highScoreSFMT, 3000);
    EXPECT_EQ(b.highScore, 7000);
    // The stand-in keeps the best of each board for the player.
    bool normal = false, sfmt = false;
    // The local leaderboard file is read back: board 0 must hold the player's 7000 and board 1 the
    // player's 3000.
    vo::LocalLeaderboards boards;
    boards.parse(testenv::readFile(vo::AchievementsImpl::leaderboardPath()));
    EXPECT_FALSE(boards.dropsSomething());
    for (const auto& row : boards.rows) {
        if (row.who != vo::LocalLeaderboards::Who::You)
            continue;
        normal |= row.board == 0 && row.score == 7000;
        sfmt |= row.board == 1 && row.score == 3000;
    }
    EXPECT_TRUE(normal && sfmt) << testenv::readFile(vo::AchievementsImpl::leaderboardPath());
}

} // namespace
