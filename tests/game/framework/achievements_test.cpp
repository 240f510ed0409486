// Achievements and leaderboards over the local platform layer: unlocks once per run, the
// statuses of each forced platform answer, the three-view download chain delivered over
// callback steps, name filling, the friends cut, and the leaderboard file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <chrono>
#include <filesystem>

#include "game/framework/AchievementsImpl.h"
#include "game/framework/SaveRecordFixture.h"
#include "support/StorageFaults.h"

namespace {

// Each wrapper is made right after the VOLANDROS_PLATFORM variable is set or removed, so every
// test picks the platform answer it wants by building a fresh wrapper through platformWith.
class AchievementsTest : public testenv::SaveRecordTest {
protected:
    void TearDown() override
    {
        // setenv changes the whole process environment, so a forced answer such as "slow=5" is
        // removed here or it would reach the wrappers of later tests.
        unsetenv("VOLANDROS_PLATFORM");
        SaveRecordTest::TearDown();
    }

    // A fresh wrapper answering as the switch asks.
    vo::Achievements& platformWith(const char* words)
    {
        // A null request removes the variable rather than setting it empty, which gives the
        // default offline answer.
        if (words)
            setenv("VOLANDROS_PLATFORM", words, 1);
        else
            unsetenv("VOLANDROS_PLATFORM");
        // A new program-wide wrapper replaces the old one, so unlocks, board handles and call
        // counters start from zero; the tests stop using a reference from an earlier call once
        // they make a new wrapper.
        vo::Achievements::replaceInstance(std::make_shared<vo::Achievements>());
        return *vo::Achievements::instance();
    }

    // Platform results come in only while callbacks run, one step at a time, so a test that needs
    // several results pumps that many steps.
    void pump(vo::Achievements& a, int steps)
    {
        for (int i = 0; i < steps; ++i)
            a.runCallbacks();
    }

    // A fresh wrapper, connected, with the boards found.
    vo::Achievements& connected()
    {
        vo::Achievements& a = platformWith(nullptr);
        // Connecting only sends the board lookups; the single runCallbacks after it is the step in
        // which the board handles arrive, as the offline test below shows.
        a.connect();
        a.runCallbacks();
        return a;
    }

    // A fresh wrapper that has downloaded the three views of the "Normal" board.
    vo::Achievements& downloaded()
    {
        vo::Achievements& a = connected();
        // Board 0 is the "Normal" board; board 1 gives the SFMT rows. The three steps bring the
        // global, around and friends views, one each.
        a.downloadScores(0);
        pump(a, 3);
        return a;
    }

    // A leaderboard file of the given lines.
    void boardFile(const std::string& text)
    {
        const std::string path = vo::AchievementsImpl::leaderboardPath();
        // The leaderboard file sits in a folder under the per-user path that may not exist yet in
        // the temporary root.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        testenv::writeFile(path, text);
    }
};

// Traced statuses: 0 before init, 6 once an offline connect has been tried, and the board handles
// stay 0 until the first callback step.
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

// A second unlock of the same index reaches the platform no more; 12 and -1 are outside the
// achievement list and each log one error without calling the platform.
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
    // Setting achievementsEnabled to 0 on the published game data silences both unlock and score
    // upload; the log is cleared first so the empty capture checks only these two calls.
    vo::gameData->achievementsEnabled = 0;
    clearLog();
    a.unlock(4);
    a.uploadScore(100, 0);
    // The unlock is not even remembered when achievements are off, unlike the uninitialised case
    // further down.
    EXPECT_FALSE(a.unlocked[4]);
    EXPECT_EQ(a.getImpl().uploadCalls, 0);
    EXPECT_EQ(capturedText(), "");
}

TEST_F(AchievementsTest, TheDownloadChainFillsThreeViewsInOrder)
{
    // USER has 32 characters; names are kept to 20, so it becomes "a player name longer".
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
    // Seven rows: the six Normal rows of the file plus the player's 5500; the SFMT row belongs to
    // the other board. The later upload of 10 is lower, so keep-best leaves 5500.
    EXPECT_EQ(s.globalCount, 7);
    EXPECT_EQ(s.aroundCount, 0) << "one view per callback step";
    EXPECT_EQ(a.getStatus(), 4);
    a.runCallbacks();
    // Ranks 3 to 6 around the player's rank 5: two above and one below, with the player third.
    ASSERT_EQ(s.aroundCount, 4);
    EXPECT_EQ(s.around[0].rank, 3);
    EXPECT_EQ(s.around[2].rank, 5);
    EXPECT_EQ(s.around[2].score, 5500);
    EXPECT_EQ(s.around[2].name, "a player name longer") << "cut to 20";
    EXPECT_EQ(s.friendCount, 0);
    a.runCallbacks();
    EXPECT_EQ(a.getStatus(), 1);
    // Bo's 8000 beats the player's 5500, so the friend comes first; the names of the rival rows
    // are not among the friends.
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

// Nine friend rows and fifteen rival rows make 24 rows, but the friends view is cut to six and the
// global view holds ten; with no upload the player has no row, so the around view stays empty.
TEST_F(AchievementsTest, NineFriendsAreCutToSix)
{
    std::string text;
    for (int i = 0; i < 9; ++i)
        text += "Normal friend " + std::to_string(1000 + i) + " Friend " + std::to_string(i) + "\n";
    for (int i = 0; i < 15; ++i)
        text += "Normal rival " + std::to_string(50000 + i) + " Rival " + std::to_string(i) + "\n";
    boardFile(text);
    vo::Achievements& a = downloaded();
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
    // Each row gives the variable's words, the status after connect, whether the start succeeded,
    // the status after a download and three callback steps, and a log line expected at least once.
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
        // "empty" connects and finds boards but has no rows, so the download ends with status 1
        // and empty views.
        if (std::string(row.words) == "empty") {
            EXPECT_EQ(a.getScores().globalCount, 0);
            EXPECT_EQ(a.getScores().friendCount, 0);
        }
        // When the start failed, unlock still marks the achievement and upload still returns, but
        // neither reaches the platform counters.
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
    // With "slow=5" each answer takes five callback steps: the board handle is missing after four
    // and present after the fifth.
    vo::Achievements& a = platformWith("slow=5");
    a.connect();
    pump(a, 4);
    EXPECT_EQ(a.getImpl().normalBoard, 0u);
    a.runCallbacks();
    EXPECT_NE(a.getImpl().normalBoard, 0u);
    a.downloadScores(0);
    // Three views of five steps each make fifteen: after fourteen the status is still 4, and the
    // fifteenth step ends it with 1.
    pump(a, 14);
    EXPECT_EQ(a.getStatus(), 4);
    a.runCallbacks();
    EXPECT_EQ(a.getStatus(), 1);
}

TEST_F(AchievementsTest, ANewLeaderboardFileIsSeededAndABadOneIsReadSafely)
{
    // With no file yet, the first download seeds a new one, whose rows fill the ten-row global
    // view.
    vo::Achievements& a = downloaded();
    EXPECT_EQ(a.getScores().globalCount, 10);
    EXPECT_FALSE(testenv::readFile(vo::AchievementsImpl::leaderboardPath()).empty());

    // Six lines are skipped: the overflowing score, "12x", the unknown board, the unknown
    // "stranger", the row with no name and the negative score. The blank line is not counted, and
    // the 300-character name is kept cut to 20.
    boardFile("Normal rival 99999999999 Too big\n"
              "Normal rival 12x Bad number\n"
              "Weekly rival 5 Unknown board\n"
              "Normal stranger 5 Unknown who\n"
              "Normal rival 5\n"
              "Normal rival 7 " + std::string(300, 'n') + "\n"
              "\n"
              "Normal rival -3 Negative\n");
    vo::Achievements& b = downloaded();
    ASSERT_EQ(b.getScores().globalCount, 1) << "a negative score is a line that can not be read";
    EXPECT_EQ(b.getScores().global[0].name, std::string(20, 'n'));
    EXPECT_EQ(countCaptured("Leaderboard file: 6 lines skipped: " + vo::AchievementsImpl::leaderboardPath()), 1)
        << capturedText();
}

// The ranking page and game over each read the boards; the player's persona is "you".
struct BoardRead {
    const char* where;
    void (*read)(vo::Achievements&);
};
// Both reads go through the leaderboard file, so the pipe test runs once for each.
const BoardRead kBoardReads[] = {
    {"the ranking page", [](vo::Achievements& a) { a.downloadScores(0); }},
    {"game over", [](vo::Achievements& a) { a.uploadScore(500, 0); }},
};

TEST_F(AchievementsTest, ALeaderboardFileThatIsAPipeIsKeptAsideWithoutWaiting)
{
    const std::string path = vo::AchievementsImpl::leaderboardPath();
    for (const BoardRead& read : kBoardReads) {
        SCOPED_TRACE(read.where);
        // Removing the folder clears the pipe and the ".bad" copy of the previous pass, so each
        // pass starts from only a new pipe.
        std::filesystem::remove_all(std::filesystem::path(path).parent_path());
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        const testenv::NamedPipe pipe(path);
        ASSERT_EQ(pipe.failure(), "");
        clearLog();
        vo::Achievements& a = connected();
        // Opening a named pipe for reading can block until a writer appears; the read must return
        // within five seconds.
        EXPECT_TRUE(pipe.finishesWithin(std::chrono::seconds(5), [&] { read.read(a); }))
            << "the read waited for a writer";
        pump(a, 3);

        EXPECT_EQ(testenv::fileKind(path + ".bad"), "named pipe") << "the pipe is kept aside";
        EXPECT_EQ(testenv::fileKind(path), "file") << "a new file takes its place";
        // The new regular file holds the seeded rows, among them this one.
        EXPECT_NE(testenv::readRegularFile(path).find("Normal rival 412000 Admiral Kestrel\n"), std::string::npos)
            << testenv::readRegularFile(path);
        EXPECT_EQ(countCaptured("it is not a regular file: " + path), 1) << capturedText();
        EXPECT_EQ(countCaptured("Kept " + path + " as it was in " + path + ".bad"), 1) << capturedText();
    }
}

TEST_F(AchievementsTest, AFileOverTheSizeCapKeepsThePlayersRowsAndIsKeptWholeBeforeItIsRewritten)
{
    // 10,000 rows, the player's two among them far past the part of the file read whole.
    std::string text;
    // The player's rows go in at positions 6000 and 8000. Rival scores are i times 10, at most
    // 99990, so the player's 250000 tops the Normal board.
    for (int i = 0; i < 10000; ++i) {
        if (i == 6000)
            text += "Normal you 250000 me\n";
        if (i == 8000)
            text += "SFMT you 90000 me\n";
        text += std::string(i % 2 ? "SFMT" : "Normal") + " rival " + std::to_string(i * 10) + " Rival " +
                std::to_string(i) + "\n";
    }
    ASSERT_GT(text.size(), 4 * vo::LocalLeaderboards::kMaxFileBytes);
    boardFile(text);
    const std::string path = vo::AchievementsImpl::leaderboardPath();

    vo::Achievements& a = downloaded();
    ASSERT_GE(a.getScores().globalCount, 1);
    EXPECT_EQ(a.getScores().global[0].score, 250000) << "the player's own row is still first";
    EXPECT_EQ(testenv::readFile(path), text) << "reading alone writes nothing";

    // Keep-best leaves 90000, yet a rewrite follows, and a file past the size cap is first kept
    // whole in ".bad".
    a.uploadScore(1000, 1); // one SFMT flight: keep-best leaves 90000
    EXPECT_EQ(testenv::readFile(path + ".bad"), text) << "the whole file is kept before the rewrite";
    EXPECT_EQ(countCaptured("Kept " + path + " as it was in " + path + ".bad"), 1) << capturedText();
    const std::string written = testenv::readFile(path);
    EXPECT_NE(written.find("Normal you 250000 "), std::string::npos) << written;
    EXPECT_NE(written.find("SFMT you 90000 "), std::string::npos) << written;

    // A second rewrite replaces 250000 with the higher 300000 and makes no second copy, since the
    // file now written is within the cap.
    a.uploadScore(300000, 0);
    EXPECT_FALSE(testenv::fileExists(path + ".bad2")) << "kept once";
    EXPECT_NE(testenv::readFile(path).find("Normal you 300000 "), std::string::npos);
}

TEST_F(AchievementsTest, AFileARewriteWouldShortenIsKeptWholeAtTheFirstWriteOnly)
{
    std::string rows600;
    for (int i = 0; i < 600; ++i)
        rows600 += "Normal rival " + std::to_string(i) + " R" + std::to_string(i) + "\n";
    // Each file ends with the player's own row, which no cap leaves out.
    const std::string own = "Normal you 5000 me\n";
    // Each case but the last holds something a rewrite would drop or cut, so the first write keeps
    // the whole file in ".bad"; a file read whole is rewritten with nothing kept aside.
    const struct {
        const char* what;
        std::string text;
        bool kept;
    } cases[] = {
        {"rows past 500 a board", rows600 + own, true},
        {"a line that can not be read", "Normal rival 5 A\nNormal rival x B\n" + own, true},
        {"a negative score", "Normal rival 5 A\nNormal rival -5 Negative\n" + own, true},
        {"a name longer than kept", "Normal rival 5 " + std::string(100, 'n') + "\n" + own, true},
        {"a file read whole", "Normal rival 5 A\nSFMT friend 7 B\n" + own, false},
    };
    const std::string path = vo::AchievementsImpl::leaderboardPath();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(std::filesystem::path(path).parent_path());
        boardFile(c.text);
        vo::Achievements& a = downloaded();
        EXPECT_EQ(testenv::readFile(path), c.text) << "reading alone writes nothing";
        EXPECT_FALSE(testenv::fileExists(path + ".bad"));
        // Keep-best leaves 5000, yet this upload is the first write and so decides whether the
        // file is kept aside.
        a.uploadScore(10, 0); // keep-best: 5000 stays
        EXPECT_EQ(testenv::fileExists(path + ".bad"), c.kept);
        if (c.kept)
            EXPECT_EQ(testenv::readFile(path + ".bad"), c.text);
        EXPECT_NE(testenv::readFile(path).find("Normal you 5000 "), std::string::npos) << testenv::readFile(path);
    }
}

TEST_F(AchievementsTest, AFileKeptAsideStaysInPlaceWhenItsRewriteFails)
{
    // 600 rows a board, more than are kept, so the rewrite keeps the file aside first; the
    // player's rows are at its end.
    std::string text;
    // Twelve hundred rival rows, 600 per board, followed by the player's two rows.
    for (int i = 0; i < 600; ++i)
        text += "Normal rival " + std::to_string(i) + " N" + std::to_string(i) + "\nSFMT rival " + std::to_string(i) +
                " S" + std::to_string(i) + "\n";
    text += "Normal you 777777 me\nSFMT you 55555 me\n";
    boardFile(text);
    const std::string path = vo::AchievementsImpl::leaderboardPath();
    // A folder holding a file at the temporary name: the rewrite can not be made.
    std::filesystem::create_directories(path + ".tmp");
    // The folder is given a file so that it is not empty.
    testenv::writeFile(path + ".tmp/inside", "in the way");

    vo::Achievements& a = downloaded();
    a.uploadScore(10, 0);
    EXPECT_EQ(countCaptured("Kept " + path + " as it was in " + path + ".bad"), 1) << capturedText();
    EXPECT_EQ(countCaptured("Could not write " + path), 1) << capturedText();
    EXPECT_TRUE(testenv::readFile(path) == text) << "the player's file is byte for byte as it was: "
                                                 << testenv::readFile(path).size() << " bytes, " << text.size()
                                                 << " expected";
    // Because the rewrite failed and the file itself is unchanged, the ".bad" copy made before it
    // is removed.
    EXPECT_FALSE(testenv::fileExists(path + ".bad")) << "no copy is left beside a file that is still there";

    // The next start, with the folder gone, reads the player's rows from the file itself.
    std::filesystem::remove_all(path + ".tmp");
    // The player's rows at the file's end are still read: 777777 on the Normal board and, after a
    // download of board 1, 55555 on SFMT.
    vo::Achievements& b = downloaded();
    ASSERT_GE(b.getScores().globalCount, 1);
    EXPECT_EQ(b.getScores().global[0].score, 777777);
    b.downloadScores(1);
    pump(b, 3);
    ASSERT_GE(b.getScores().globalCount, 1);
    EXPECT_EQ(b.getScores().global[0].score, 55555);
    b.uploadScore(10, 0);
    // With the folder gone the rewrite goes through, and the file is kept aside in ".bad" before
    // it, as in the cases above.
    EXPECT_TRUE(testenv::readFile(path + ".bad") == text) << "kept aside once the rewrite can be made";
    EXPECT_NE(testenv::readFile(path).find("Normal you 777777 "), std::string::npos) << testenv::readFile(path);
}

} // namespace
