// The data-file signature loader: the built table, signatures up to the first zero byte, the
// modified-data flag and its Warning, and the refused leaderboard upload that follows.
#include <gtest/gtest.h>

#include <set>

#include "engine/File.h"
#include "engine/Hash.h"
#include "engine/resources/ResourceManager.h"
#include "game/framework/AchievementsImpl.h"
#include "game/framework/AudioController.h"
#include "game/framework/CheckingFileLoader.h"
#include "game/framework/SaveRecordFixture.h"

namespace {

class CheckingLoaderTest : public testenv::SaveRecordTest {
protected:
    void SetUp() override
    {
        SaveRecordTest::SetUp();
        manager->addFileLoader(std::make_shared<vo::CheckingFileLoader>(dataRoot), "");
    }

    // Reads a file through the manager as the game does.
    std::string read(const std::string& path)
    {
        auto tree = vo::loadJsonTree(manager, path);
        return tree ? tree->getRoot().toStyledString() : std::string();
    }

    // The table's signature of a path under the data root.
    uint32_t shipped(const std::string& relative)
    {
        for (size_t i = 0; i < vo::CheckingFileLoader::kSignatureCount; ++i)
            if (relative == vo::CheckingFileLoader::kSignatures[i].path)
                return vo::CheckingFileLoader::kSignatures[i].value;
        ADD_FAILURE() << relative << " is not in the table";
        return 0;
    }
};

TEST_F(CheckingLoaderTest, TheBuiltTableNamesEveryShippedFileOnce)
{
    ASSERT_EQ(vo::CheckingFileLoader::kSignatureCount, 113u);
    std::set<std::string> paths;
    for (size_t i = 0; i < vo::CheckingFileLoader::kSignatureCount; ++i)
        paths.insert(vo::CheckingFileLoader::kSignatures[i].path);
    EXPECT_EQ(paths.size(), 113u) << "no path twice";
    EXPECT_EQ(paths.count(""), 1u);
    for (int id = 1; id <= vo::AudioController::kSoundCount; ++id)
        EXPECT_EQ(paths.count("sfx/" + vo::AudioController::soundName(id) + ".wav"), 1u) << id;
    // The values are those of the assembled data root.
    const std::string built = testenv::builtDataDir();
    for (const char* file : {"res/global.json", "gfx/shaders/post.shader", "gfx/textures/diffuse/nuke.png"}) {
        const std::string bytes = testenv::readFile(built + "/" + file);
        ASSERT_FALSE(bytes.empty()) << file;
        EXPECT_EQ(shipped(file), eng::hashText(bytes)) << file;
    }
}

TEST_F(CheckingLoaderTest, SignaturesStopAtTheFirstZeroByte)
{
    EXPECT_EQ(eng::hashText(std::string("abc")), 193485963u);
    vo::CheckingFileLoader loader(dataRoot);
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\rIHDR", 8) + "rest";
    testenv::writeFile(dataRoot + "a.png", png);
    std::string data(png.size(), '\0');
    loader.load(data, eng::Path(dataRoot + "a.png"));
    EXPECT_EQ(data, png) << "the bytes are delivered unchanged";
    const uint32_t before = eng::hashText(data);
    std::string after = png;
    after[12] = 'X'; // after the first zero byte
    EXPECT_EQ(eng::hashText(after), before);
    after[2] = 'X';
    EXPECT_NE(eng::hashText(after), before);
}

TEST_F(CheckingLoaderTest, ShippedFilesPassAndOthersMarkTheDataModified)
{
    // The shipped global file under this test's root.
    testenv::writeFile(dataRoot + "res/global.json", testenv::readFile(testenv::builtDataDir() + "/res/global.json"));
    read("res/global.json");
    EXPECT_FALSE(vo::resourcesModified) << capturedText();
    EXPECT_EQ(countCaptured("Signature check failed"), 0);

    testenv::writeFile(dataRoot + "res/extra.json", "{}");
    read("res/extra.json");
    EXPECT_TRUE(vo::resourcesModified);
    const std::string path = eng::Path(dataRoot + "res/extra.json").toString();
    EXPECT_EQ(countLines("Warning: Signature check failed for " + path + ", enabling cheat mode."), 1)
        << capturedText();

    // A second mismatch logs again; the flag stays.
    testenv::writeFile(dataRoot + "res/room.json", "{\"changed\": 1}");
    read("res/room.json");
    EXPECT_TRUE(vo::resourcesModified);
    EXPECT_EQ(countStarting("Warning: Signature check failed for "), 2);
}

// One changed data file: the Warning, then the leaderboard refuses the run's score.
TEST_F(CheckingLoaderTest, AChangedDataFileRefusesTheUpload)
{
    std::string global = testenv::readFile(testenv::builtDataDir() + "/res/global.json");
    global.insert(global.find('{') + 1, "\"extra\": 1,");
    makeGameData(global);
    EXPECT_TRUE(vo::resourcesModified);
    EXPECT_EQ(countStarting("Warning: Signature check failed for "), 1) << capturedText();

    vo::Achievements::instance()->connect();
    vo::Achievements::instance()->runCallbacks();
    vo::statistics->setRunScore(4000);
    vo::statistics->endGame();
    EXPECT_EQ(countLines("Error: Attempt to modify game resources detected. Leaderboard post functionality disabled."), 1)
        << capturedText();
    EXPECT_EQ(vo::Achievements::instance()->getImpl().uploadCalls, 0);
    EXPECT_EQ(vo::statistics->getBlock().highScore, 4000) << "the run is booked either way";
    // Unlocks are not affected.
    vo::Achievements::instance()->unlock(1);
    EXPECT_EQ(vo::Achievements::instance()->getImpl().setAchievementCalls, 1);
}

} // namespace
