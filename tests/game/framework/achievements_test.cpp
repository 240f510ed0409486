// Achievements and leaderboards over the local platform layer: unlocks once per run, the
// statuses of each forced platform answer, the three-view download chain delivered over
// callback steps, name filling, the friends cut, and the leaderboard file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/framework/AchievementsImpl.h"
#include "game/framework/SaveRecordFixture.h"

namespace {

class AchievementsTest : public testenv::SaveRecordTest {
protected:
    void TearDown() override
    {
        unsetenv("VOLANDROS_PLATFORM");
        SaveRecordTest::TearDown();
    }

    // A fresh wrapper answering as the switch asks.
    vo::Achievements& platformWith(const char* words)
    {
        if (words)
            setenv("VOLANDROS_PLATFORM", words, 1);
        else
            unsetenv("VOLANDROS_PLATFORM");
        vo::Achievements::replaceInstance(std::make_shared<vo::Achievements>());
        return *vo::Achievements::instance();
    }

    void pump(vo::Achievements& a, int steps)
    {
        for (int i = 0; i < steps; ++i)
            a.runCallbacks();
    }

    // A leaderboard file of the given lines.
    void boardFile(const std::string& text)
    {
        const std::string path = vo::AchievementsImpl::leaderboardPath();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        testenv::writeFile(path, text);
    }
};

TEST_F(AchievementsTest, OfflineConnectFindsTheBoardsOverCallbackSteps)
{
    vo::Achievements& a = platformWith(nullptr);
    EXPECT_EQ(a.getStatus(), 0);
    a.init();
    EXPECT_TRUE(a.isInitialised());
    EXPECT_EQ(countStarting("Info: Steam: user-ID  "), 1) << capturedText();
    EXPECT_EQ(countLines("Info: Steam: universe 1"), 1);
    a.connect();
    EXPECT_EQ(a.getStatus(), 6);
    EXPECT_EQ(countLines("Info: Steam: no connection to steam server"), 1);
    EXPECT_EQ(a.getImpl().normalBoard, 0u) << "results arrive only in the callback pump";
    a.runCallbacks();
    EXPECT_NE(a.getImpl().normalBoard, 0u);
    EXPECT_NE(a.getImpl().sfmtBoard, 0u);
    EXPECT_EQ(countLines("Info: Steam: Found Leaderboard Normal"), 1) << capturedText();
    EXPECT_EQ(countLines("Info: Steam: Found Leaderboard SFMT"), 1);
    EXPECT_EQ(countLines("Info: Steam: receiving data...ok!"), 1);
    EXPECT_TRUE(a.isSyncDone());
    EXPECT_FALSE(a.isOverlayActive());
    EXPECT_TRUE(a.canRequestScores());
}

TEST_F(AchievementsTest, AnAchievementIsReportedOncePerRun)
{
    vo::Achievements& a = platformWith(nullptr);
    a.connect();
    a.unlock(3);
    a.unlock(3);
    EXPECT_EQ(a.getImpl().setAchievementCalls, 1);
    EXPECT_EQ(a.getImpl().storeStatsCalls, 1);
    EXPECT_EQ(a.getImpl().storedAchievements.count("ACHV_EXPERT_VROMER"), 1u);
    EXPECT_EQ(countLines("Info: Unlocked achievement: Expert vromer"), 1) << capturedText();

    a.unlock(12);
    a.unlock(-1);
    EXPECT_EQ(countLines("Error: Incorrect achievement unlocked"), 2);
    EXPECT_EQ(a.getImpl().setAchievementCalls, 1);

    // Achievements off: nothing, not even a log line.
    makeGameData();
    vo::gameData->achievementsEnabled = 0;
    clearLog();
    a.unlock(4);
    a.uploadScore(100, 0);
    EXPECT_FALSE(a.unlocked[4]);
    EXPECT_EQ(a.getImpl().uploadCalls, 0);
    EXPECT_EQ(capturedText(), "");
}

TEST_F(AchievementsTest, TheDownloadChainFillsThreeViewsInOrder)
{
    setenv("USER", "a player name longer than twenty", 1);
    boardFile("Normal rival 9000 Top Gun\n"
              "Normal friend 8000 Bo\n"
              "Normal rival 7000 Seven\n"
              "Normal rival 6000 Six\n"
              "Normal rival 5000 Five\n"
              "Normal rival 100 Last\n"
              "SFMT rival 1 Other board\n");
    vo::Achievements& a = platformWith(nullptr);
    a.connect();
    a.runCallbacks();
    a.uploadScore(5500, 0); // rank 5 of 7
    a.uploadScore(10, 0);   // keep-best
    a.runCallbacks();
    a.downloadScores(0);
    EXPECT_EQ(a.getStatus(), 4);
    a.runCallbacks();
    const vo::LeaderboardScores& s = a.getScores();
    EXPECT_EQ(s.globalCount, 7);
    EXPECT_EQ(s.aroundCount, 0) << "one view per callback step";
    EXPECT_EQ(a.getStatus(), 4);
    a.runCallbacks();
    ASSERT_EQ(s.aroundCount, 4);
    EXPECT_EQ(s.around[0].rank, 3);
    EXPECT_EQ(s.around[2].rank, 5);
    EXPECT_EQ(s.around[2].score, 5500);
    EXPECT_EQ(s.around[2].name, "a player name longer") << "cut to 20";
    EXPECT_EQ(s.friendCount, 0);
    a.runCallbacks();
    EXPECT_EQ(a.getStatus(), 1);
    ASSERT_EQ(s.friendCount, 2) << "the player and their friend";
    EXPECT_EQ(s.friends[0].name, "Bo                  ") << "padded to 20";
    EXPECT_EQ(s.global[0].name, "Top Gun             ");
    EXPECT_EQ(s.global[0].rank, 1);
    EXPECT_EQ(s.global[6].score, 100);
    EXPECT_EQ(s.userName, "a player name longer");
    // Later arrivals change nothing.
    a.runCallbacks();
    EXPECT_EQ(a.getStatus(), 1);
    const vo::LeaderboardScores copy = s;
    EXPECT_EQ(copy.global[3].name, s.global[3].name);
}

TEST_F(AchievementsTest, NineFriendsAreCutToSix)
{
    std::string text;
    for (int i = 0; i < 9; ++i)
        text += "Normal friend " + std::to_string(1000 + i) + " Friend " + std::to_string(i) + "\n";
    for (int i = 0; i < 15; ++i)
        text += "Normal rival " + std::to_string(50000 + i) + " Rival " + std::to_string(i) + "\n";
    boardFile(text);
    vo::Achievements& a = platformWith(nullptr);
    a.connect();
    a.runCallbacks();
    a.downloadScores(0);
    pump(a, 3);
    EXPECT_EQ(a.getStatus(), 1);
    EXPECT_EQ(a.getScores().friendCount, 6);
    EXPECT_EQ(a.getScores().globalCount, 10);
    EXPECT_EQ(a.getScores().aroundCount, 0) << "the player has no score yet";
}

TEST_F(AchievementsTest, ForcedPlatformAnswers)
{
    struct Row {
        const char* words;
        int afterConnect;
        bool initialised;
        int afterDownload; // status once the download had its chance
        const char* logged;
    };
    const Row rows[] = {
        {"fail", 11, false, 11, "Error: Steam: SteamAPI_Init failed?!"},
        {"nouser", 7, false, 11, "Info: Steam: no user found"},
        {"online", 4, true, 1, "Info: Steam: Found Leaderboard Normal"},
        {"noboard", 6, true, 11, "Error: Steam: Failed to get Leaderboards handle for type 1"},
        {"empty", 6, true, 1, "Info: Steam: no connection to steam server"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.words);
        clearLog();
        vo::Achievements& a = platformWith(row.words);
        a.init();
        a.connect();
        EXPECT_EQ(a.getStatus(), row.afterConnect);
        EXPECT_EQ(a.isInitialised(), row.initialised);
        a.runCallbacks();
        a.downloadScores(1);
        pump(a, 3);
        EXPECT_EQ(a.getStatus(), row.afterDownload);
        EXPECT_GE(countLines(row.logged), 1) << capturedText();
        if (std::string(row.words) == "empty") {
            EXPECT_EQ(a.getScores().globalCount, 0);
            EXPECT_EQ(a.getScores().friendCount, 0);
        }
        if (!row.initialised) {
            // Nothing reaches the platform but connect, which tries the start again.
            a.unlock(2);
            a.uploadScore(5, 0);
            EXPECT_EQ(a.getImpl().setAchievementCalls, 0);
            EXPECT_EQ(a.getImpl().uploadCalls, 0);
            EXPECT_TRUE(a.unlocked[2]) << "still remembered and logged";
        }
    }
}

TEST_F(AchievementsTest, SlowAnswersKeepTheStatusWorking)
{
    vo::Achievements& a = platformWith("slow=5");
    a.connect();
    pump(a, 4);
    EXPECT_EQ(a.getImpl().normalBoard, 0u);
    a.runCallbacks();
    EXPECT_NE(a.getImpl().normalBoard, 0u);
    a.downloadScores(0);
    pump(a, 14);
    EXPECT_EQ(a.getStatus(), 4);
    a.runCallbacks();
    EXPECT_EQ(a.getStatus(), 1);
}

TEST_F(AchievementsTest, ANewLeaderboardFileIsSeededAndABadOneIsReadSafely)
{
    vo::Achievements& a = platformWith(nullptr);
    a.connect();
    a.runCallbacks();
    a.downloadScores(0);
    pump(a, 3);
    EXPECT_EQ(a.getScores().globalCount, 10);
    EXPECT_FALSE(testenv::readFile(vo::AchievementsImpl::leaderboardPath()).empty());

    boardFile("Normal rival 99999999999 Too big\n"
              "Normal rival 12x Bad number\n"
              "Weekly rival 5 Unknown board\n"
              "Normal stranger 5 Unknown who\n"
              "Normal rival 5\n"
              "Normal rival 7 " + std::string(300, 'n') + "\n"
              "\n"
              "Normal rival -3 Negative\n");
    vo::Achievements& b = platformWith(nullptr);
    b.connect();
    b.runCallbacks();
    b.downloadScores(0);
    pump(b, 3);
    ASSERT_EQ(b.getScores().globalCount, 2);
    EXPECT_EQ(b.getScores().global[0].name, std::string(20, 'n'));
    EXPECT_EQ(b.getScores().global[1].score, -3);
    EXPECT_EQ(countCaptured("Leaderboard file: 5 lines skipped: " + vo::AchievementsImpl::leaderboardPath()), 1)
        << capturedText();

    boardFile(std::string(vo::LocalLeaderboards::kMaxFileBytes + 10, 'x'));
    vo::Achievements& c = platformWith(nullptr);
    c.connect();
    c.runCallbacks();
    c.downloadScores(0);
    pump(c, 3);
    EXPECT_EQ(c.getScores().globalCount, 10) << "a file too large starts afresh";
    EXPECT_EQ(countCaptured("Leaderboard file is too large, starting afresh"), 1);
}

} // namespace
