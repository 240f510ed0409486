/*
 * Drives the engine log end to end: messages go through eng::defaultLog, are split into lines, and
 * are routed by level to the console, the text and HTML files, an optional CSV file, extra streams
 * and, for Critical, a message box. Each test starts a Core to open the files, captures stdout
 * from then on, and destroys the Core in finish() so the files are complete before they are read
 * back. The clock is frozen at 0 so the time columns are predictable, and the static thresholds
 * and stream list are reset around every test because they outlive the Core.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/Core.h"
#include "engine/Log.h"
#include "support/TestEnv.h"

using testenv::readFile;

namespace {

// Header of the text log; txtBody() strips exactly this many characters.
const std::string kTxtHeader =
    " Time Elapsed\tLevel\tMessage\n"
    " -------------\t------\t----------------------------\n";

// One HTML table row as the log writes it; the id attribute is the numeric level and the time cell
// is 0.000 under the frozen clock.
std::string htmlRow(int id, const std::string& level, const std::string& line)
{
    return "<tr id=" + std::to_string(id) + ">\n\t<td>0.000</td>\n\t<td>" + level + "</td>\n\t<td class='" +
           level + "'>" + line + "</td>\n</tr>\n";
}

class LogTest : public testenv::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        testenv::freezeClock(0);
        eng::Log::setConsoleThreshold(5);
        eng::Log::setFileThreshold(5);
        // Thresholds and extra streams are static, so both setup and teardown put them back to
        // Debug (5) and no streams.
        eng::Log::clearStreams();
    }

    void TearDown() override
    {
        // Destroying the Core here also covers tests that fail before reaching finish().
        core.reset();
        eng::Log::clearStreams();
        eng::Log::setConsoleThreshold(5);
        eng::Log::setFileThreshold(5);
        TempDirTest::TearDown();
    }

    // Starts the engine root; the console is captured from here on.
    void start()
    {
        core = std::make_unique<eng::Core>(eng::Path(dataRoot));
        testing::internal::CaptureStdout();
    }

    // Ends the engine root (closing the log files) and answers what the console got.
    std::string finish()
    {
        // stdout is collected before the Core is destroyed, so anything printed during destruction
        // is not part of the answer.
        const std::string out = testing::internal::GetCapturedStdout();
        core.reset();
        return out;
    }

    std::string txtBody() { return readFile("eng_Log.txt").substr(kTxtHeader.size()); }

    std::string htmlBody()
    {
        const std::string html = readFile("eng_Log.html");
        const std::string tmpl = readFile(dataRoot + "sys/eng_log.html") + "\n";
        EXPECT_EQ(html.compare(0, tmpl.size(), tmpl), 0) << "the HTML log starts with its template";
        return html.substr(tmpl.size());
    }

    std::unique_ptr<eng::Core> core;
};

TEST_F(LogTest, FilesGetExactHeadersRowsAndClosingTags)
{
    start();
    eng::defaultLog << eng::LogLevel::Warning << "two" << "\n" << "lines" << eng::LogEnd;
    const std::string console = finish();

    EXPECT_EQ(readFile("eng_Log.txt"), kTxtHeader + " -0\tWarning\ttwo\n -0\tWarning\tlines\n");
    // Both rows carry id 2, the number of Warning.
    EXPECT_EQ(htmlBody(), htmlRow(2, "Warning", "two") + htmlRow(2, "Warning", "lines") +
                              "</table>\n</body>\n</html>\n");
    // One console line for the whole text, newline kept.
    EXPECT_EQ(console, " -0s\ttwo\nlines\n");
    // No CSV file is written unless enableCsv() is called.
    EXPECT_FALSE(testenv::fileExists("eng_Log.csv"));
}

TEST_F(LogTest, CsvRowsQuoteTheirFields)
{
    start();
    core->log()->enableCsv();
    eng::defaultLog << eng::LogLevel::Info << "say \"hi\", then go" << eng::LogEnd;
    finish();
    // Each CSV row ends in a comma; text fields are quoted with inner quotes doubled, while the
    // time stays bare.
    EXPECT_EQ(readFile("eng_Log.csv"), "Time Elapsed,Level,Message,\n0,\"Info\",\"say \"\"hi\"\", then go\",\n");
}

TEST_F(LogTest, OutsideTextIsEscapedInTheHtmlLog)
{
    start();
    eng::defaultLog << eng::LogLevel::Error << "File not found: <script>a&b</script>'x'" << eng::LogEnd;
    finish();
    // The characters <, >, & and ' become entities only in the HTML row.
    EXPECT_EQ(htmlBody(), htmlRow(1, "Error", "File not found: &lt;script&gt;a&amp;b&lt;/script&gt;&#39;x&#39;") +
                              "</table>\n</body>\n</html>\n");
    // The text file keeps the message as it was.
    EXPECT_EQ(txtBody(), " -0\tError\tFile not found: <script>a&b</script>'x'\n");
}

// One routing case: the two thresholds, the numeric level sent, and whether the message should
// appear on the console and in the files.
struct Routing {
    int consoleThreshold;
    int fileThreshold;
    int level;
    bool toConsole;
    bool toFiles;
};

// Gives each instantiation a readable name made of its thresholds and level in gtest output.
void PrintTo(const Routing& r, std::ostream* os)
{
    *os << "console" << r.consoleThreshold << "_files" << r.fileThreshold << "_level" << r.level;
}

class LogRoutingTest : public LogTest, public testing::WithParamInterface<Routing> {};

TEST_P(LogRoutingTest, OutputTakesLevelsUpToItsThreshold)
{
    const Routing r = GetParam();
    start();
    eng::Log::setConsoleThreshold(r.consoleThreshold);
    eng::Log::setFileThreshold(r.fileThreshold);
    // A level reaches an output when its number is at most that output's threshold: for {4, 1, 4},
    // 4 <= 4 reaches the console and 4 > 1 keeps it out of the files.
    eng::defaultLog << static_cast<eng::LogLevel>(r.level) << "message" << eng::LogEnd;
    const std::string console = finish();

    const std::string name = eng::levelName(r.level);
    EXPECT_EQ(console, r.toConsole ? " -0s\tmessage\n" : "");
    EXPECT_EQ(txtBody(), r.toFiles ? " -0\t" + name + "\tmessage\n" : "");
    // The HTML body always ends with the closing tags, even when it has no row.
    EXPECT_EQ(htmlBody(), (r.toFiles ? htmlRow(r.level, name, "message") : "") + "</table>\n</body>\n</html>\n");
}

INSTANTIATE_TEST_SUITE_P(LevelsByThresholds, LogRoutingTest,
                         testing::Values(Routing{5, 5, 5, true, true},   // initial thresholds: Debug everywhere
                                         Routing{2, 3, 3, false, true},  // the game's thresholds: Info to files only
                                         Routing{2, 3, 4, false, false}, // Verbose reaches nothing
                                         Routing{2, 3, 2, true, true},   // Warning reaches both
                                         Routing{0, 0, 1, false, false}, // Error above Critical-only
                                         Routing{4, 1, 1, true, true},
                                         Routing{4, 1, 4, true, false}));

TEST_F(LogTest, MessageWithoutLevelIsDebugAndLevelResetsAfterEachMessage)
{
    start();
    eng::defaultLog << eng::LogLevel::Error << "first" << eng::LogEnd;
    eng::defaultLog << "second" << eng::LogEnd;
    // After LogEnd the level is back to 5 (Debug) and the buffered text is empty, so a message
    // without a level is Debug.
    EXPECT_EQ(core->log()->messageLevel(), 5);
    EXPECT_TRUE(core->log()->message().empty());
    finish();
    EXPECT_EQ(txtBody(), " -0\tError\tfirst\n -0\tDebug\tsecond\n");
    EXPECT_NE(readFile("eng_Log.html").find(htmlRow(5, "Debug", "second")), std::string::npos);
}

TEST_F(LogTest, EmptyMessageGivesOnlyTheConsoleLine)
{
    start();
    eng::defaultLog << eng::LogLevel::Info << eng::LogEnd;
    const std::string console = finish();
    // An empty message still prints the console prefix but writes no file row.
    EXPECT_EQ(console, " -0s\t\n");
    EXPECT_EQ(txtBody(), "");
}

TEST_F(LogTest, LinesSplitLikeLineReads)
{
    start();
    eng::defaultLog << eng::LogLevel::Info << "a\n\nb\n" << eng::LogEnd;
    finish();
    // A trailing newline gives no empty last line; two in a row give an empty one between.
    EXPECT_EQ(txtBody(), " -0\tInfo\ta\n -0\tInfo\t\n -0\tInfo\tb\n");
}

TEST_F(LogTest, LevelOutsideTheTableIsMarked)
{
    start();
    eng::Log::setConsoleThreshold(7);
    eng::Log::setFileThreshold(7);
    eng::defaultLog << static_cast<eng::LogLevel>(7) << "odd" << eng::LogEnd;
    const std::string console = finish();
    EXPECT_EQ(txtBody(), " -0\t?????\todd\n");
    EXPECT_EQ(console, " -0s\todd    ------ WRONG ERROR LEVEL\n");
}

TEST_F(LogTest, CriticalShowsTheMessageBoxOnce)
{
    start();
    eng::defaultLog << eng::LogLevel::Critical << "boom" << eng::LogEnd;
    eng::defaultLog << eng::LogLevel::Error << "not a box" << eng::LogEnd;
    finish();
    // Only the Critical message opens a box; the Error after it adds none.
    ASSERT_EQ(testenv::criticalBoxes().size(), 1u);
    EXPECT_EQ(testenv::criticalBoxes()[0], "boom");
}

TEST_F(LogTest, ExtraStreamsGetWhatTheConsoleGets)
{
    std::ostringstream extra;
    // The stream is added before the Core starts and removed in teardown, since the list is
    // static.
    eng::Log::addStream(&extra);
    start();
    eng::Log::setConsoleThreshold(2);
    eng::defaultLog << eng::LogLevel::Warning << "w" << eng::LogEnd;
    eng::defaultLog << eng::LogLevel::Info << "i" << eng::LogEnd;
    eng::Log::setConsoleThreshold(7);
    eng::defaultLog << static_cast<eng::LogLevel>(7) << "odd" << eng::LogEnd; // named Critical there
    eng::defaultLog << static_cast<eng::LogLevel>(8) << "beyond" << eng::LogEnd;
    finish();
    // Extra streams use "Level: text"; Info is over threshold 2 and level 8 over 7, so neither
    // appears.
    EXPECT_EQ(extra.str(), "Warning: w\nCritical: odd\n");
}

TEST_F(LogTest, ValuesAreFormattedLikeAFreshStream)
{
    start();
    // 0.5f prints as 0.5, 1.0 as 1 and an unsigned char as its character, as a default ostream
    // would.
    eng::defaultLog << eng::LogLevel::Info << 42 << " " << -7 << " " << 4294967295u << " " << 0.5f << " " << 1.0
                    << " " << static_cast<unsigned char>('A') << ' ' << 'z' << eng::LogEnd;
    // The free functions build a message the same way the stream operators do.
    eng::logSetLevel(eng::defaultLog, eng::LogLevel::Info);
    eng::logAppendText(eng::defaultLog, "via ");
    eng::logAppendInt(eng::defaultLog, 3);
    eng::logEndMessage(eng::defaultLog);
    finish();
    EXPECT_EQ(txtBody(), " -0\tInfo\t42 -7 4294967295 0.5 1 A z\n -0\tInfo\tvia 3\n");
}

TEST_F(LogTest, MissingTemplateTurnsHtmlOffAndSaysSoOnTheConsole)
{
    // Deleting the template before the Core starts makes the log skip the HTML file entirely.
    std::remove((dataRoot + "sys/eng_log.html").c_str());
    testing::internal::CaptureStdout();
    core = std::make_unique<eng::Core>(eng::Path(dataRoot));
    eng::defaultLog << eng::LogLevel::Info << "still logged" << eng::LogEnd;
    const std::string console = finish();

    // The reported template path is the data root with "./sys/eng_log.html" appended,
    // unnormalised.
    const std::string templatePath = dataRoot + "./sys/eng_log.html";
    EXPECT_EQ(console, " -0s\t" + templatePath + " : HTML LOG TEMPLATE WAS NOT FOUND - nog logging to HTML\n"
                       " -0s\tstill logged\n");
    EXPECT_FALSE(testenv::fileExists("eng_Log.html"));
    EXPECT_EQ(txtBody(), " -0\tInfo\tstill logged\n");
}

TEST_F(LogTest, ElapsedSecondsComeFromTheLogClock)
{
    testenv::freezeClock(0);
    start();
    // With the frozen clock's frequency of 1, a count of 2 reads as two seconds: -2s on the
    // console and -2 in the file.
    testenv::freezeClock(2); // frequency 1: two seconds later
    eng::defaultLog << eng::LogLevel::Info << "later" << eng::LogEnd;
    const std::string console = finish();
    EXPECT_EQ(console, " -2s\tlater\n");
    EXPECT_EQ(txtBody(), " -2\tInfo\tlater\n");
}

TEST(LogLevelNames, TableAndOutside)
{
    const char* names[] = {"Critical", "Error", "Warning", "Info", "Verbose", "Debug"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(eng::levelName(i), names[i]);
    EXPECT_EQ(eng::levelName(-1), "?????");
    EXPECT_EQ(eng::levelName(6), "?????");
}

} // namespace
