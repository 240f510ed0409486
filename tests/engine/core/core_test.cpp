/*
 * Checks the engine root object: its process-wide settings table and compatibility flag, and how a
 * constructed Core publishes its log through eng::defaultLog until it is destroyed, when the log
 * files are completed. The fixture tests build a Core over the temporary data root from
 * testenv::TempDirTest and read back the log files it writes.
 */
#include <gtest/gtest.h>

#include "engine/Core.h"
#include "engine/Log.h"
#include "support/TestEnv.h"

namespace {

TEST(CoreSettings, LookupsNeverInsertAndStoresOverwrite)
{
    // A lookup of an absent key answers 0, and the repeated hasValue check shows that getValue did
    // not add the key.
    EXPECT_FALSE(eng::Core::hasValue("GLSL_VERSION"));
    EXPECT_EQ(eng::Core::getValue("GLSL_VERSION"), 0);
    EXPECT_FALSE(eng::Core::hasValue("GLSL_VERSION"));

    eng::Core::setValue("GLSL_VERSION", 130);
    EXPECT_TRUE(eng::Core::hasValue("GLSL_VERSION"));
    EXPECT_EQ(eng::Core::getValue("GLSL_VERSION"), 130);
    // A second setValue replaces the stored number rather than keeping the first.
    eng::Core::setValue("GLSL_VERSION", 120);
    EXPECT_EQ(eng::Core::getValue("GLSL_VERSION"), 120);
}

TEST(CoreSettings, CompatibilityFlagIsProcessWide)
{
    EXPECT_FALSE(eng::Core::compatibilityMode());
    eng::Core::setCompatibilityMode(true);
    EXPECT_TRUE(eng::Core::compatibilityMode());
    // Reset so later tests in the same process start with the flag off.
    eng::Core::setCompatibilityMode(false);
}

class CoreTest : public testenv::TempDirTest {};

TEST_F(CoreTest, PublishesItsLogForItsLifetime)
{
    EXPECT_FALSE(eng::defaultLog);
    {
        eng::Core core{eng::Path(dataRoot)};
        ASSERT_TRUE(eng::defaultLog);
        EXPECT_EQ(eng::defaultLog, core.log());
        EXPECT_FALSE(core.graphicsInfoLogged());
    }
    EXPECT_FALSE(eng::defaultLog);
    // The files were finished when the last reference went.
    const std::string html = testenv::readFile("eng_Log.html");
    // The last 25 characters are exactly the three closing tags with their newlines.
    EXPECT_EQ(html.substr(html.size() - 25), "</table>\n</body>\n</html>\n");
}

TEST_F(CoreTest, GraphicsInfoWithoutAContextLogsEachMissingStringAndGoesOn)
{
    eng::Log::setConsoleThreshold(0); // Critical lines reach the console and its message box
    testenv::freezeClock(0);
    testing::internal::CaptureStdout();
    {
        eng::Core core{eng::Path(dataRoot)};
        core.logGraphicsInfo(); // no OpenGL context: every string is missing
        EXPECT_TRUE(core.graphicsInfoLogged());
    }
    testing::internal::GetCapturedStdout();
    eng::Log::setConsoleThreshold(5);
    const std::string txt = testenv::readFile("eng_Log.txt");
    // The first "----\n" is the end of the header's last dash run, so skipping 5 characters past
    // it lands on the first row.
    const std::string rows = txt.substr(txt.find("----\n") + 5);
    // Five FAILED rows in all, two before the card line and one before each of the other three,
    // matching the five message boxes.
    EXPECT_EQ(rows, " -0\tCritical\tFAILED\n -0\tCritical\tFAILED\n -0\tInfo\tGraphics Card:  - \n"
                    " -0\tCritical\tFAILED\n -0\tInfo\tOpenGL Version: \n"
                    " -0\tCritical\tFAILED\n -0\tInfo\tGLSL Version: \n"
                    " -0\tCritical\tFAILED\n -0\tInfo\tExtensions: \n");
    EXPECT_EQ(testenv::criticalBoxes(), std::vector<std::string>(5, "FAILED"));
}

TEST_F(CoreTest, DataRootInBackslashFormStillFindsTheTemplate)
{
    std::string backslashed = dataRoot;
    for (char& c : backslashed)
        if (c == '/')
            c = '\\';
    testing::internal::CaptureStdout();
    {
        eng::Core core{eng::Path(backslashed)};
        // dataRoot() comes back in the forward-slash form of the fixture's root.
        EXPECT_EQ(core.dataRoot(), dataRoot);
    }
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(console.find("TEMPLATE WAS NOT FOUND"), std::string::npos);
    EXPECT_TRUE(testenv::fileExists("eng_Log.html"));
}

} // namespace
