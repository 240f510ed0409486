// The whole program as an ordinary user whose per-user folder can not be written (tests run as
// root, whom a read-only folder does not stop, so the program acts as "nobody" from the moment
// its window is open): with no save file the start-up says why saving can not work and the
// player plays on; with a save file it loads, the start-up says as well that saving can not work
// (no promise of an autosave), and every results page tells that the run was not saved, while
// the game goes on.
//
// With VOLANDROS_SHOTS naming a folder, the window is written there (PPM) at the start-up
// message and at the results page's notice, for a look.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ScreensRunFixture.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/hud/Text.h"
#include "game/screens/MissionUnlockMsg.h"
#include "game/screens/ResultsScreen.h"
#include "support/StorageFaults.h"

namespace {

using screenstest::shot;

class SaveFailureRunTest : public screenstest::ScreensRunTest {
protected:
    void TearDown() override
    {
        // The program ends (its last save failing) as the user it ran as.
        if (app)
            app->end();
        app.reset();
        user.reset();
        ScreensRunTest::TearDown();
    }

    // The program started with its per-user folder read-only, acting as an ordinary user from
    // the opened window on; the start-up dialogs answered with fire.
    void startAsOrdinaryUser()
    {
        testenv::makeReadOnlyFolder(root, vo::GameData::saveFolder());
        // The log is written in the working folder.
        std::filesystem::permissions(root + "/work", std::filesystem::perms::all);
        startApp([this](const std::string& stage) {
            if (stage == "window")
                user = std::make_unique<testenv::AsOrdinaryUser>();
        });
        ASSERT_TRUE(user && user->failure().empty()) << (user ? user->failure() : "no window opened");
        ASSERT_TRUE(vo::window && room()) << "needs a display";
        vo::gameData->playTutorial() = 0;
        runToTitle();
        ASSERT_TRUE(atTitle()) << "start-up reached the title";
    }

    // The start-up dialogs in the log, in their order.
    static std::vector<std::string> dialogs(const std::string& log)
    {
        std::vector<std::string> titles;
        for (const std::string& line : testenv::splitLines(testenv::linesWith(log, "Start-up dialog: ")))
            titles.push_back(line.substr(line.find("Start-up dialog: ") + 17));
        return titles;
    }

    // A flight launched and lost; the title of the panel the results page shows first.
    std::string resultsNotice(const char* shotName)
    {
        std::shared_ptr<vo::Projector> projector = launchAndLoseFlight(30);
        if (!projector)
            return "(no projector)";
        runUntil([&] { return projector->getCurrentPage() != nullptr; }, 400);
        auto page = std::dynamic_pointer_cast<vo::ResultsScreen>(projector->getCurrentPage());
        if (!page)
            return "(no results page)";
        run(20);
        shot(shotName);
        std::shared_ptr<vo::MissionUnlockMsg> panel = page->getMessage();
        std::string title = panel && panel->titleText ? panel->titleText->getText() : "(no panel)";
        // Every panel dismissed with fire, then Up closes the projector for the next flight.
        for (int i = 0; i < 10 && page->getMessage(); ++i) {
            held->keys = {SDLK_x};
            run(2);
            held->keys = {};
            run(2);
        }
        EXPECT_TRUE(pushKey(SDLK_UP));
        runUntil([&] { return room()->count(vo::ObjectType::Screen) == 0; }, 200);
        run(40);
        return title;
    }

    // The program ended; the lines of its log that name a problem other than the writes the
    // folder refuses.
    std::string endAndReadProblems()
    {
        app->end();
        app.reset();
        const std::string refusedWrite = "Could not write " + vo::GameData::saveFolder();
        return logProblems(testenv::readFile("eng_Log.txt"), {}, {"failed (Permission denied)", refusedWrite.c_str()});
    }

    std::unique_ptr<testenv::AsOrdinaryUser> user;
};

// An empty folder the player can not write: no dead end at the start-up, and the cause named.
TEST_F(SaveFailureRunTest, AnEmptyFolderThatCanNotBeWrittenLetsThePlayerPlayOn)
{
    startAsOrdinaryUser();
    EXPECT_FALSE(testenv::fileExists(vo::GameData::savePath()));
    EXPECT_EQ(vo::gameData->saveReady, 0);
    const std::string log = testenv::readFile("eng_Log.txt");
    EXPECT_EQ(dialogs(log), (std::vector<std::string>{"CREATE SAVE FILE", "!!! ERROR  !!!", "!! CAN NOT SAVE !!"}));
    EXPECT_EQ(testenv::linesWith(log, "NO SPACE"), "") << "space was never the cause";
    EXPECT_EQ(resultsNotice("save_failure_empty_folder_results"), "!! NOT SAVED !!");
    EXPECT_EQ(endAndReadProblems(), "");
}

// A save file in a folder the player can not write: it loads, the start-up tells that saving
// can not work instead of promising an autosave, play goes on, and each results page tells that
// the run was not saved.
TEST_F(SaveFailureRunTest, AGoodSaveInAFolderThatCanNotBeWrittenIsToldAtStartUpAndOnEachResultsPage)
{
    std::filesystem::create_directories(vo::GameData::saveFolder());
    vo::GameData made;
    made.playTutorial() = 0;
    made.record()[vo::GameData::kBgmVolume] = 70;
    const auto bytes = made.recordBytes();
    testenv::writeFile(vo::GameData::savePath(), std::string(bytes.begin(), bytes.end()));
    const std::string saved = testenv::readFile(vo::GameData::savePath());

    startAsOrdinaryUser();
    EXPECT_EQ(vo::gameData->record()[vo::GameData::kBgmVolume], 70) << "the save file loaded";
    EXPECT_EQ(dialogs(testenv::readFile("eng_Log.txt")),
              (std::vector<std::string>{"LOADED SAVE FILE", "!! CAN NOT SAVE !!"}));
    EXPECT_EQ(vo::gameData->saveReady, 0);
    EXPECT_EQ(resultsNotice("save_failure_results_notice"), "!! NOT SAVED !!") << "the first failed save";
    EXPECT_EQ(resultsNotice("save_failure_results_again"), "!! NOT SAVED !!") << "saves keep failing";
    EXPECT_EQ(room()->count(vo::ObjectType::Player), 0);
    held->keys = {SDLK_UP};
    runUntil([&] { return room()->count(vo::ObjectType::Player) == 1; }, 400);
    held->keys = {};
    EXPECT_EQ(room()->count(vo::ObjectType::Player), 1) << "the game goes on";
    EXPECT_EQ(testenv::readFile(vo::GameData::savePath()), saved);
    EXPECT_EQ(endAndReadProblems(), "");
}

} // namespace
