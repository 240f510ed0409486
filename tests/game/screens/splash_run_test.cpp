// The whole program on the assembled data root, in a real window under a stepping clock, with
// fire tapped through start-up: the start-up sequence in a temporary per-user folder with no
// save file, with a good one and with one that can not be loaded, each answered through its
// dialogs and each reaching the game room, where the plane is launched.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/app/TestRoom.h"
#include "game/app/Volandros.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/framework/SpriteBatch.h"
#include "game/framework/Statistics.h"
#include "support/ProgramRunTest.h"

namespace {

namespace fs = std::filesystem;

class SplashRunTest : public testenv::ProgramRunTest {
protected:
    // The start-up dialogs in the log, in their order.
    static std::vector<std::string> dialogs(const std::string& log)
    {
        std::vector<std::string> titles;
        const std::string mark = "Start-up dialog: ";
        for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
            const size_t from = at + mark.size();
            titles.push_back(log.substr(from, log.find('\n', from) - from));
        }
        return titles;
    }

    // Starts the program and checks that start-up reached the game room.
    void startChecked()
    {
        startApp();
        ASSERT_TRUE(vo::window && app->getRoom()) << "needs a display";
        EXPECT_TRUE(std::dynamic_pointer_cast<vo::TestRoom>(app->getRoom())) << "the game room";
        EXPECT_EQ(vo::currentRoom, app->getRoom());
        ASSERT_TRUE(vo::gameData);
        EXPECT_EQ(vo::gameData->saveReady, 1);
        ASSERT_TRUE(vo::menuSpriteBatch);
        EXPECT_TRUE(vo::menuSpriteBatch->getRecords().empty()) << "the last dialog is not drawn in the game room";
    }
    // Launches the plane in the game room and ends the program; the log of the run.
    std::string flyAndEnd()
    {
        if (!app || !app->getRoom())
            return std::string();
        run(30);
        held->keys = {SDLK_UP};
        for (int frames = 0; app->getRoom()->count(vo::ObjectType::Player) == 0 && frames < 300; ++frames)
            run(1);
        EXPECT_EQ(app->getRoom()->count(vo::ObjectType::Player), 1) << "the plane launched";
        held->keys = {};
        run(10);
        app->end();
        app.reset();
        const std::string log = testenv::readFile("eng_Log.txt");
        for (const char* problem : {"\tError\t", "\tCritical\t", "undefined sprite", "refused", "outside sprite"})
            EXPECT_EQ(testenv::linesWith(log, problem), "") << problem;
        return log;
    }

    static std::string recordBytes(uint8_t musicVolume)
    {
        vo::GameData data;
        data.record()[vo::GameData::kBgmVolume] = musicVolume;
        const auto bytes = data.recordBytes();
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(SplashRunTest, WithoutASaveFileANewOneIsCreated)
{
    ASSERT_FALSE(testenv::fileExists(vo::GameData::savePath()));
    startChecked();
    EXPECT_EQ(testenv::readFile(vo::GameData::savePath()).size(), vo::GameData::kRecordSize);
    const std::string log = flyAndEnd();
    EXPECT_EQ(dialogs(log), (std::vector<std::string>{"CREATE SAVE FILE", "SAVE FILE CREATED", "AUTOSAVE"}));
    EXPECT_NE(log.find("Steam: no connection to steam server"), std::string::npos) << "the platform layer connected";
}

TEST_F(SplashRunTest, AGoodSaveFileIsLoaded)
{
    fs::create_directories(vo::GameData::saveFolder());
    testenv::writeFile(vo::GameData::savePath(), recordBytes(60));
    startChecked();
    EXPECT_EQ(vo::gameData->record()[vo::GameData::kBgmVolume], 60) << "the record of the file";
    const std::string log = flyAndEnd();
    EXPECT_EQ(dialogs(log), (std::vector<std::string>{"LOADED SAVE FILE", "AUTOSAVE"}));
    EXPECT_FALSE(testenv::fileExists(vo::GameData::savePath() + ".bad"));
}

TEST_F(SplashRunTest, ASaveFileThatCanNotBeLoadedIsKeptAsideAndANewOneIsCreated)
{
    fs::create_directories(vo::GameData::saveFolder());
    const std::string junk(321, '\x5a');
    testenv::writeFile(vo::GameData::savePath(), junk);
    startChecked();
    EXPECT_EQ(vo::gameData->record()[vo::GameData::kBgmVolume], 100) << "a new record";
    EXPECT_EQ(testenv::readFile(vo::GameData::savePath() + ".bad"), junk) << "the old file, kept as it was";
    EXPECT_EQ(testenv::readFile(vo::GameData::savePath()).size(), vo::GameData::kRecordSize);
    const std::string first = flyAndEnd();
    EXPECT_EQ(dialogs(first),
              (std::vector<std::string>{"! ERROR !", "CREATE SAVE FILE", "SAVE FILE CREATED", "AUTOSAVE"}));
    EXPECT_NE(first.find("Save file could not be loaded and is kept as "), std::string::npos);

    // The next start finds the new record and leaves the kept file alone.
    startChecked();
    const std::string log = flyAndEnd();
    EXPECT_EQ(dialogs(log), (std::vector<std::string>{"LOADED SAVE FILE", "AUTOSAVE"}));
    EXPECT_EQ(testenv::readFile(vo::GameData::savePath() + ".bad"), junk);
}

} // namespace
