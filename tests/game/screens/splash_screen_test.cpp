// The start-up sequence in a bare room with a temporary per-user folder: the two logos and
// the platform connection, then the save check with each of its dialogs (first start, a good
// save, a save that can not be loaded, a record that can not be written), every step waiting
// for a fire release and never for a press.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/Achievements.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/SaveFileImpl.h"
#include "game/hud/Text.h"
#include "game/screens/MissionPanelFixture.h"
#include "game/screens/MissionUnlockMsg.h"
#include "game/screens/SplashScreen.h"

namespace {

namespace fs = std::filesystem;

class SplashTest : public paneltest::MissionPanelTest {
protected:
    void SetUp() override
    {
        MissionPanelTest::SetUp();
        vo::Achievements::replaceInstance(std::make_shared<vo::Achievements>());
        vo::gameData = std::make_shared<vo::GameData>();
    }
    void TearDown() override
    {
        vo::SaveFileImpl::setInterruption(nullptr);
        splash.reset();
        vo::Achievements::replaceInstance(nullptr);
        MissionPanelTest::TearDown();
    }

    void start() { splash = room->create<vo::SplashScreen>(0.0f, 0.0f); }
    // Steps until the splash shows a dialog (at most `limit`); the steps taken.
    int untilDialog(int limit = 200)
    {
        int steps = 0;
        while (!splash->dialog && steps < limit) {
            stepOnce();
            ++steps;
        }
        return steps;
    }
    // Fire down for a step, up for a step (the release is sampled then), and `after` more steps.
    void tapFire(int after = 2)
    {
        held->keys = {SDLK_x};
        stepOnce();
        held->keys = {};
        stepOnce();
        for (int i = 0; i < after; ++i)
            stepOnce();
    }
    // The dialog on screen as "TITLE|line 1|line 2|line 3|prompt".
    std::string dialog() const
    {
        const auto& d = splash->dialog;
        if (!d)
            return "(none)";
        // A built empty text holds a single space.
        const auto text = [](const std::shared_ptr<vo::Text>& t) {
            return !t ? std::string("-") : t->getText() == " " ? std::string() : t->getText();
        };
        return text(d->titleText) + "|" + text(d->hintText) + "|" + text(d->hintLine2) + "|" + text(d->hintLine3) +
               "|" + text(d->promptText);
    }
    std::string save() const { return vo::GameData::savePath(); }
    // Record bytes of a game data whose music volume is 60.
    static std::string recordWithVolume60()
    {
        vo::GameData data;
        data.record()[vo::GameData::kBgmVolume] = 60;
        const auto bytes = data.recordBytes();
        return std::string(bytes.begin(), bytes.end());
    }

    std::shared_ptr<vo::SplashScreen> splash;
};

const std::string kCreate = "CREATE SAVE FILE|No save file found.| a new save file will be created||PRESS [X]";
const std::string kCreated = "SAVE FILE CREATED|A new savegame has| been successfully created||PRESS [X]";
const std::string kAutosave = "AUTOSAVE|This game uses an autosave feature|Feel free to quit at any time!||PRESS [X]";
const std::string kLoaded = "LOADED SAVE FILE|save file loaded successfully|||PRESS [X]";
const std::string kLoadError =
    "! ERROR !|Failed loading savegame|Access denied / no storage media!| or savegame corrupt?|PRESS [X]";

TEST_F(SplashTest, ThePublisherLogoThenTheMakerLogoThenTheConnectionAndTheSaveCheck)
{
    start();
    const auto logo = [&] { return splash->showLogo ? splash->getSprite() : nullptr; };
    const auto publisher = vo::menuSpriteBatch->getSheet()->getSprite("tarrowby_logo");
    const auto maker = vo::menuSpriteBatch->getSheet()->getSprite("kelvarn_logo");
    std::vector<std::pair<std::string, int>> shown; // what showed, for how many steps
    for (int step = 1; step <= 100 && !splash->dialog; ++step) {
        takeDrawn();
        stepOnce();
        const std::string now = logo() == publisher ? "publisher" : logo() == maker ? "maker" : "none";
        if (shown.empty() || shown.back().first != now)
            shown.push_back({now, 0});
        ++shown.back().second;
        if (step == 1) {
            const std::vector<vo::SpriteRecord> drawn = takeDrawn();
            ASSERT_EQ(drawn.size(), 1u) << "the backdrop only: the logo comes with the first alarm pass";
            EXPECT_EQ(drawn[0].scaleX, 600.0f);
            EXPECT_EQ(drawn[0].scaleY, 400.0f);
            EXPECT_EQ(drawn[0].depth, 0.25f);
        }
    }
    // The publisher from the first alarm pass for 60 steps, the maker for 30 more, then the
    // connection and its sync (a step each) until the save check hides the logo.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], (std::pair<std::string, int>{"publisher", 60}));
    EXPECT_EQ(shown[1], (std::pair<std::string, int>{"maker", 32}));
    EXPECT_EQ(shown[2].first, "none");
    EXPECT_NE(vo::Achievements::instance()->getStatus(), 0) << "the platform layer was asked to connect";
    EXPECT_EQ(dialog(), kCreate);
    takeDrawn();
    stepOnce();
    EXPECT_EQ(takeDrawn().size(), 1u + 3u) << "the backdrop, then the dialog's icon, stipple and frame";
    EXPECT_EQ(spriteProblems(), 0) << capturedText();
}

TEST_F(SplashTest, AFirstStartWaitsForAReleaseAtEachDialogNotForAPress)
{
    start();
    // Fire held down from the logos on, across the save check and long after it.
    held->keys = {SDLK_x};
    untilDialog();
    EXPECT_EQ(dialog(), kCreate);
    for (int i = 0; i < 90; ++i)
        stepOnce();
    EXPECT_EQ(dialog(), kCreate) << "a held key is no answer";
    EXPECT_FALSE(testenv::fileExists(save()));

    held->keys = {};
    stepOnce(); // the release is sampled
    stepOnce(); // seen by the splash
    stepOnce(); // the record is written
    EXPECT_EQ(dialog(), kCreated);
    ASSERT_TRUE(testenv::fileExists(save()));
    EXPECT_EQ(testenv::readFile(save()).size(), vo::GameData::kRecordSize);
    EXPECT_EQ(vo::gameData->saveReady, 1);

    for (int i = 0; i < 200; ++i)
        stepOnce();
    EXPECT_EQ(dialog(), kCreated) << "no timer ends this dialog";
    tapFire();
    EXPECT_EQ(dialog(), kAutosave);
    for (int i = 0; i < 200; ++i)
        stepOnce();
    EXPECT_FALSE(splash->isDone);
    tapFire(0);
    stepOnce();
    EXPECT_TRUE(splash->isDone);
    EXPECT_EQ(dialog(), kAutosave) << "the last dialog stays until the loading room goes";
    EXPECT_EQ(countStarting("Error: ") + countStarting("Critical: "), 0) << capturedText();
}

TEST_F(SplashTest, AGoodSaveIsLoadedAndTheSequenceEndsByItselfAfter120Steps)
{
    fs::create_directories(vo::GameData::saveFolder());
    testenv::writeFile(save(), recordWithVolume60());
    start();
    untilDialog();
    EXPECT_EQ(dialog(), kLoaded);
    EXPECT_EQ(vo::gameData->record()[vo::GameData::kBgmVolume], 60);
    EXPECT_EQ(vo::gameData->saveReady, 1);

    int steps = 0;
    int autosaveAt = 0;
    while (!splash->isDone && steps < 300) {
        stepOnce();
        ++steps;
        if (!autosaveAt && dialog() == kAutosave)
            autosaveAt = steps;
    }
    EXPECT_EQ(autosaveAt, 61) << "the notice follows 60 steps of the loaded dialog";
    EXPECT_EQ(steps, 120) << "and the sequence ends 120 steps after the save check";
    EXPECT_EQ(testenv::readFile(save()), recordWithVolume60()) << "loading writes nothing";
}

TEST_F(SplashTest, ASaveThatCanNotBeLoadedIsKeptAsideAndANewRecordIsMade)
{
    struct Row {
        const char* what;
        std::string bytes;
    };
    const Row rows[] = {{"a short file", std::string(100, '\x7f')}, {"an empty file", std::string()}};
    fs::create_directories(vo::GameData::saveFolder());
    std::vector<std::string> kept;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testenv::writeFile(save(), row.bytes);
        vo::gameData = std::make_shared<vo::GameData>();
        start();
        untilDialog();
        EXPECT_EQ(dialog(), kLoadError);
        const std::string aside = save() + ".bad" + (kept.empty() ? "" : std::to_string(kept.size() + 1));
        EXPECT_FALSE(testenv::fileExists(save()));
        ASSERT_TRUE(testenv::fileExists(aside));
        EXPECT_EQ(testenv::readFile(aside), row.bytes) << "kept as it was";
        kept.push_back(aside);

        tapFire();
        EXPECT_EQ(dialog(), kCreate);
        tapFire();
        EXPECT_EQ(dialog(), kCreated);
        EXPECT_EQ(testenv::readFile(save()).size(), vo::GameData::kRecordSize);
        EXPECT_EQ(vo::gameData->saveReady, 1);
        tapFire();
        EXPECT_EQ(dialog(), kAutosave);
        tapFire(0);
        stepOnce();
        EXPECT_TRUE(splash->isDone);
        splash->destroy();
        splash->dialog->destroy();
        splash.reset();
        stepOnce();
        stepOnce();
    }
    // Every earlier file is still there, beside the new record.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(testenv::readFile(kept[0]), rows[0].bytes);
    EXPECT_EQ(testenv::readFile(kept[1]), rows[1].bytes);
    EXPECT_EQ(countStarting("Warning: Save file could not be loaded and is kept as "), 2) << capturedText();
}

TEST_F(SplashTest, ARecordThatCanNotBeWrittenEndsAtTheNoSpaceMessage)
{
    vo::SaveFileImpl::setInterruption([](vo::SaveFileImpl::Stage) { return false; });
    start();
    untilDialog();
    tapFire();
    EXPECT_EQ(dialog(), "!!! ERROR  !!!|Failed creating new savegame!|Please check if there is enough space|"
                        "and the game has access to write.|PRESS [X]");
    EXPECT_EQ(vo::gameData->saveReady, 0);
    tapFire();
    // 262144 bytes are asked for, in KB.
    EXPECT_EQ(dialog(), "!! NO SPACE !!|Please free at least 256 KB on the|storage media, and restart the game|"
                        "The game can not continue|");
    for (int i = 0; i < 20; ++i)
        tapFire();
    EXPECT_FALSE(splash->isDone) << "only closing the window ends it";
    EXPECT_EQ(splash->dialog->titleText->getText(), "!! NO SPACE !!");
}

} // namespace
