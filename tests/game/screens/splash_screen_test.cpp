// The start-up sequence in a bare room with a temporary per-user folder: the two logos and
// the platform connection, then the save check with each of its dialogs (first start, a good
// save, a save that can not be loaded, a repaired one, a record that can not be written and
// why), every step waiting for a fire release and never for a press.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "game/framework/Achievements.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/SaveFileImpl.h"
#include "game/hud/BitmapFont.h"
#include "game/hud/Text.h"
#include "game/screens/MissionPanelFixture.h"
#include "game/screens/MissionUnlockMsg.h"
#include "game/screens/SaveNotice.h"
#include "game/screens/SplashScreen.h"
#include "support/StorageFaults.h"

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
    // Each line of the dialog on screen inside the panel: the hints within the width the panel
    // gives a hint, the title within the frame.
    void expectLinesFit() const
    {
        const auto& d = splash->dialog;
        ASSERT_TRUE(d);
        for (const auto& line : {d->hintText, d->hintLine2, d->hintLine3, d->promptText})
            if (line)
                EXPECT_LE(line->getSize().x(), 226u) << "\"" << line->getText() << "\" is wider than the panel's lines";
        EXPECT_LE(d->titleText->getSize().x(), 232u) << "\"" << d->titleText->getText() << "\" is wider than the frame";
    }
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

// When saving can not work the player is told why, in the dialog's width, and plays on without
// saving: the no-space message only when the system answers so, an entry in the way of the save
// by its name, otherwise the folder that can not be written. A save that loads is no promise that
// saving works: that is tried before the autosave notice. Each failure is real where the machine
// allows it (an ordinary user's read-only folder, a file system that is full); a save stopped
// half way is the seam's. The message waits for the player: no timer moves on from it.
TEST_F(SplashTest, WhenSavingCanNotWorkThePlayerIsToldWhyAndPlaysOn)
{
    const std::string folder = vo::GameData::saveFolder();
    const std::string kSaveError = "!!! ERROR  !!!|Failed creating new savegame!|Please check if there is enough space|"
                                   "and the game has access to write.|PRESS [X]";
    const std::string kNoSpace = "!! NO SPACE !!|Please free at least 256 KB on the|storage media, and restart the game|"
                                 "or play on without saving|PRESS [X]";
    const std::string kCanNotSave = "!! CAN NOT SAVE !!|The game can not write to|(the folder)|"
                                    "You may play on without saving|PRESS [X]";
    const std::string kInTheWay = "!! CAN NOT SAVE !!|The game can not remove|(the temporary file)|Is a directory|PRESS [X]";
    const std::string junk(50, '\x11');
    const std::string good = recordWithVolume60();
    enum Fault { Stopped, ReadOnly, Full, FolderInTheWay };
    struct Row {
        const char* what;
        Fault fault;
        std::string saved; // the save file there before, none when empty
        std::vector<std::string> dialogs;
    };
    const Row rows[] = {
        {"a save stopped half way", Stopped, "", {kCreate, kSaveError, kCanNotSave}},
        {"a folder the player can not write", ReadOnly, "", {kCreate, kSaveError, kCanNotSave}},
        {"a file that does not load, in a folder the player can not write", ReadOnly, junk, {kLoadError, kCanNotSave}},
        {"a good save in a folder the player can not write", ReadOnly, good, {kLoaded, kCanNotSave}},
        {"no space left", Full, "", {kCreate, kSaveError, kNoSpace}},
        {"a good save, and no space for another record", Full, good, {kLoaded, kNoSpace}},
        {"a good save, and a folder at the save's temporary name", FolderInTheWay, good, {kLoaded, kInTheWay}},
    };
    // A path named in a dialog line after `before`, as it fits the line: whole, or its last names
    // after ".../"; checked against the whole path and replaced by `shownAs`.
    const auto namedPath = [](std::string& shown, const std::string& before, const std::string& path,
                              const std::string& shownAs) {
        const size_t named = shown.find(before);
        if (named == std::string::npos)
            return;
        const size_t from = named + before.size();
        const size_t to = shown.find('|', from);
        const std::string line = shown.substr(from, to - from);
        const std::string tail = line.compare(0, 4, ".../") == 0 ? line.substr(4) : line;
        EXPECT_TRUE(!tail.empty() && (path.find(tail) == 0 || path.find("/" + tail) != std::string::npos))
            << "\"" << line << "\" names " << path;
        shown.replace(from, to - from, shownAs);
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testenv::makeEmptyFolder(folder);
        std::unique_ptr<testenv::AsOrdinaryUser> user;
        std::unique_ptr<testenv::SmallFileSystem> full;
        if (row.fault == Full) {
            // Room for a save file, when there is one, and not for another record.
            full = std::make_unique<testenv::SmallFileSystem>(folder, row.saved.empty() ? 8192 : 16384);
            if (!full->failure().empty()) {
                std::cout << "[ SKIPPED  ] " << row.what << ": " << full->failure() << std::endl;
                continue;
            }
        }
        if (!row.saved.empty())
            testenv::writeFile(save(), row.saved);
        if (row.fault == FolderInTheWay) {
            fs::create_directory(save() + ".tmp");
            testenv::writeFile(save() + ".tmp/inside", "kept");
        } else if (row.fault == ReadOnly) {
            testenv::makeReadOnlyFolder(root, folder);
            user = std::make_unique<testenv::AsOrdinaryUser>();
            ASSERT_EQ(user->failure(), "");
        } else if (row.fault == Stopped) {
            vo::SaveFileImpl::setInterruption([](vo::SaveFileImpl::Stage) { return false; });
        }
        vo::gameData = std::make_shared<vo::GameData>();
        start();
        untilDialog();
        for (const std::string& expected : row.dialogs) {
            if (&expected == &row.dialogs.back()) {
                for (int i = 0; i < 150; ++i)
                    stepOnce();
                EXPECT_FALSE(splash->isDone) << "the last message waits for the player";
            }
            std::string shown = dialog();
            namedPath(shown, "|The game can not write to|", folder, "(the folder)");
            namedPath(shown, "|The game can not remove|", save() + ".tmp", "(the temporary file)");
            EXPECT_EQ(shown, expected);
            expectLinesFit();
            tapFire();
        }
        EXPECT_TRUE(splash->isDone) << "the player goes on to play";
        EXPECT_EQ(vo::gameData->saveReady, 0);
        if (row.saved.empty())
            EXPECT_FALSE(testenv::fileExists(save()));
        else
            EXPECT_TRUE(testenv::readFile(save()) == row.saved) << "the save file is still as it was";
        EXPECT_EQ(testenv::fileExists(save() + ".tmp"), row.fault == Stopped || row.fault == FolderInTheWay);

        vo::SaveFileImpl::setInterruption(nullptr);
        user.reset();
        full.reset();
        splash->destroy();
        splash->dialog->destroy();
        splash.reset();
        stepOnce();
        stepOnce();
    }
}

// What the results page tells of a save that failed for an entry in the way: that entry, as it
// fits the line, and the system's reason.
TEST_F(SplashTest, ANoticeNamesTheEntryInTheWayOfTheSave)
{
    fs::create_directories(save() + ".tmp");
    ASSERT_EQ(vo::gameData->save(0), vo::GameData::SaveFailed);
    const vo::SplashDialog told = vo::SaveNotice::notSaved();
    EXPECT_EQ(told.title, "!! NOT SAVED !!");
    EXPECT_EQ(told.lines[0], "The game can not remove");
    const std::string path = save() + ".tmp";
    const std::string& line = told.lines[1];
    const std::string tail = line.compare(0, 4, ".../") == 0 ? line.substr(3) : "";
    EXPECT_TRUE(line == path || (!tail.empty() && path.size() > tail.size() &&
                                 path.compare(path.size() - tail.size(), tail.size(), tail) == 0))
        << "\"" << line << "\" names " << path;
    EXPECT_EQ(told.lines[2], "Is a directory");
}

// A record that loads only after values were brought into range is told as repaired, with the
// name its old bytes are kept under, and waits for the player: no timer moves on from it.
TEST_F(SplashTest, ARepairedSaveIsToldAndWaitsForThePlayer)
{
    fs::create_directories(vo::GameData::saveFolder());
    std::string damaged = recordWithVolume60();
    damaged[vo::GameData::kSfxVolume] = char(230);
    testenv::writeFile(save(), damaged);
    start();
    untilDialog();
    EXPECT_EQ(dialog(), "SAVE FILE REPAIRED|The save file was damaged|and has been repaired.|"
                        "Old file kept as save.0.0.96e.bad|PRESS [X]");
    expectLinesFit();
    EXPECT_EQ(testenv::readFile(save() + ".bad"), damaged);
    EXPECT_EQ(vo::gameData->record()[vo::GameData::kBgmVolume], 60) << "the rest of the record is taken";
    EXPECT_EQ(vo::gameData->record()[vo::GameData::kSfxVolume], 100);
    for (int i = 0; i < 200; ++i)
        stepOnce();
    EXPECT_EQ(dialog().substr(0, 18), "SAVE FILE REPAIRED");
    tapFire();
    EXPECT_EQ(dialog(), kAutosave);
    tapFire();
    EXPECT_TRUE(splash->isDone);
    EXPECT_EQ(vo::gameData->saveReady, 1);
}

// Where a path is too wide for a dialog line it keeps its last names after ".../"; a path under
// the home folder is written from "~".
TEST(SaveNoticeTest, APathIsFittedToTheLine)
{
    // Every character ten pixels wide.
    std::string description = "common lineHeight=16 base=12 scaleW=256 scaleH=256 pages=1\n";
    for (int code = 32; code < 127; ++code)
        description += "char id=" + std::to_string(code) + " x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 "
                                                           "xadvance=10 page=0\n";
    ext::BitmapFont font;
    ASSERT_TRUE(font.read(description).clean());
    const char* home = std::getenv("HOME");
    const std::string oldHome = home ? home : "";
    setenv("HOME", "/home/pilot", 1);
    struct Row {
        std::string path;
        int width;
        std::string shown;
    };
    const Row rows[] = {
        {"/games/.VOLANDROS/", 200, "/games/.VOLANDROS"},
        {"/home/pilot/.local/share/.VOLANDROS/", 250, "~/.local/share/.VOLANDROS"},
        {"/home/pilot/.local/share/.VOLANDROS/", 200, ".../share/.VOLANDROS"},
        {"/home/pilotess/.VOLANDROS", 300, "/home/pilotess/.VOLANDROS"},
        {"/a/very-long-folder-name/.VOLANDROS", 150, ".../.VOLANDROS"},
        {"/a/an-even-longer-folder-name", 100, ".../an-even-longer-folder-name"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(vo::SaveNotice::fitPath(font, row.path, row.width), row.shown) << row.path << " in " << row.width;
    if (home)
        setenv("HOME", oldHome.c_str(), 1);
    else
        unsetenv("HOME");
}

} // namespace
