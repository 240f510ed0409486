// The whole game walked as a player meets it, in a real window under a stepping clock and a
// fixed seed, first in a per-user folder with no save: the start-up dialogs answered and the save
// created; the training to "TRAINING COMPLETE!"; the flight that follows fought until kills
// come, then the plane lost; the game-over chain with its cutscene to the results page, its
// announcements dismissed one per fire release; the hangar with a part changed and confirmed;
// back to the results, on to the statistics and their ranking face; Up to the next flight; the
// options on the title (palette, a volume, the pause binding changed to Q and written to
// "input0.txt"); the credits, where P no longer ends them and Q does, into a new flight; a
// pause and its resume; a game over whose blimp kill plays the blimp's cutscene and unlocks the
// second play mode; quit through the options' last row. Then the program is started again in
// the same per-user folder: the save it made is loaded (no create dialog, no training, the
// hangar's parts, the statistics and the binding kept), the title's X switches to the second
// mode, whose data the flight reads and whose frame the projector shows, and the results page's
// X switches back before the quit.
// Menu keys are typed into the window through the display (xdotool); flying and training keep
// held keys, which the steps read exactly when they need them. Each stage's frame is read back
// and checked for what the stage must show; with SCRIPTED_SHOTS set, the frames are written as
// SCRIPTED_SHOTS-name.ppm for a look. The log of each start has no error, no unknown sprite, no
// refused file and no component left unexpired.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Group.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/Fighter.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/InputBindings.h"
#include "game/framework/JsonPropertyTree.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/framework/Statistics.h"
#include "game/app/Volandros.h"
#include "game/hud/BackController.h"
#include "game/hud/Text.h"
#include "game/hud/Tutorial.h"
#include "game/player/Player.h"
#include "game/screens/CustomizeScreen.h"
#include "game/screens/Cutscenes.h"
#include "game/hud/MissionText.h"
#include "game/screens/MissionUnlockMsg.h"
#include "game/screens/Options.h"
#include "game/screens/Projector.h"
#include "game/screens/ResultsScreen.h"
#include "game/screens/StatsScreen.h"
#include "game/world/UVromer.h"
#include "support/ProgramRunTest.h"
#include "support/WindowPixels.h"

#include "Trainee.h"
#include "../screens/WrittenBinding.h"

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 400;

class ScriptedPlayerTest : public testenv::ProgramRunTest {
protected:
    vo::Room& room() const { return *app->getRoom(); }

    // A key typed into the window through the display, as a player types it ("X", "Up").
    void type(const std::string& name) { ASSERT_TRUE(typeKey(name)); }

    // The view as the window shows it now, written as SCRIPTED_SHOTS-name.ppm when set.
    testpixels::Frame look(const std::string& name) const
    {
        return ProgramRunTest::look("SCRIPTED_SHOTS", name, kWidth, kHeight);
    }

    // The texts of the room now drawn.
    std::vector<std::shared_ptr<vo::Text>> shownTexts() const
    {
        std::vector<std::shared_ptr<vo::Text>> shown;
        for (const auto& entry : room().getObjectsOfType(vo::ObjectType::Generic))
            if (auto text = std::dynamic_pointer_cast<vo::Text>(entry.lock()))
                if (auto group = text->getGroup())
                    if (auto renderer = group->getComponent<eng::Renderer>();
                        renderer && renderer->isActive(renderer->getScene()))
                        shown.push_back(text);
        return shown;
    }
    // Pixels of the box that differ between the view as shown and the view with its texts
    // hidden: the texts' own pixels where the page puts them. The texts are shown again.
    int textPixels(const std::string& name, int x0, int y0, int x1, int y1) const
    {
        const testpixels::Frame shown = look(name);
        const auto texts = shownTexts();
        for (const auto& text : texts)
            text->setVisible(false);
        const testpixels::Frame hidden = look(name + "-without-text");
        for (const auto& text : texts)
            text->setVisible(true);
        int n = 0;
        for (int row = y0; row < y1; ++row)
            for (int x = x0; x < x1; ++x)
                n += !testpixels::near(shown.at(x, row), hidden.at(x, row));
        return n;
    }
    // Pixels of the box that differ between two frames.
    static int differingIn(const testpixels::Frame& a, const testpixels::Frame& b, int x0, int y0, int x1, int y1)
    {
        int n = 0;
        for (int row = y0; row < y1; ++row)
            for (int x = x0; x < x1; ++x)
                n += !testpixels::near(a.at(x, row), b.at(x, row));
        return n;
    }
    // The share of the frame near a palette colour.
    static double share(const testpixels::Frame& f, const eng::Vector4f& colour)
    {
        const testpixels::Rgb want = testpixels::bytesOf(colour);
        int n = 0;
        for (int row = 0; row < kHeight; ++row)
            for (int x = 0; x < kWidth; ++x)
                n += testpixels::near(f.at(x, row), want);
        return static_cast<double>(n) / (kWidth * kHeight);
    }

    std::shared_ptr<vo::Player> plane() const
    {
        return std::dynamic_pointer_cast<vo::Player>(room().findFirst(vo::ObjectType::Player));
    }
    std::shared_ptr<vo::Tutorial> tutorial() const
    {
        return std::dynamic_pointer_cast<vo::Tutorial>(room().findFirst(vo::ObjectType::Tutorial));
    }
    std::shared_ptr<vo::Projector> projector() const
    {
        return std::dynamic_pointer_cast<vo::Projector>(room().findFirst(vo::ObjectType::Screen));
    }
    std::shared_ptr<vo::Options> options() const
    {
        return std::dynamic_pointer_cast<vo::Options>(room().findFirst(vo::ObjectType::Options));
    }
    bool titleWaits() const
    {
        auto submarine = std::dynamic_pointer_cast<vo::UVromer>(room().findFirst(vo::ObjectType::UVromer));
        return submarine && submarine->isIdle() && room().count(vo::ObjectType::Cutscenes) == 0 &&
               room().count(vo::ObjectType::Player) == 0;
    }
    int kills() const { return vo::statistics->getBlock().prevNumKills; }

    // The plane lost, then the game-over chain until the projector's first page, any cutscene
    // of the run played out on the way. With `scene` given, that cutscene must come and hold
    // the page; its frame is looked at as `shot` and must be the scene's, not the projector's.
    void dieToProjector(int scene = -1, const std::string& shot = "")
    {
        auto p = plane();
        ASSERT_TRUE(p) << "a plane to lose";
        p->health = -10.0f;
        p.reset();
        int frames = stepUntil([&] { return static_cast<bool>(projector()); }, 300);
        ASSERT_TRUE(projector()) << "no projector after " << frames << " frames";
        if (scene >= 0) {
            frames = stepUntil([&] { return room().count(vo::ObjectType::Cutscenes) > 0; }, 300);
            auto cutscenes = std::dynamic_pointer_cast<vo::Cutscenes>(room().findFirst(vo::ObjectType::Cutscenes));
            ASSERT_TRUE(cutscenes) << "no cutscene after " << frames << " frames";
            EXPECT_EQ(cutscenes->current(), scene);
            steps(90);
            EXPECT_TRUE(cutscenes->isPlaying());
            EXPECT_FALSE(projector()->getCurrentPage()) << "the scene holds the page";
            cutscenes.reset();
            const testpixels::Frame playing = look(shot);
            frames = stepUntil([&] { return room().count(vo::ObjectType::Cutscenes) == 0; }, 3000);
            ASSERT_EQ(room().count(vo::ObjectType::Cutscenes), 0) << "the scene still plays after " << frames;
            steps(1);
            EXPECT_GT(testpixels::differing(playing, look(shot + "-over")), kWidth * kHeight / 3)
                << "the scene covers the view";
        }
        frames = stepUntil([&] { return projector()->getCurrentPage() != nullptr; }, 1500);
        ASSERT_TRUE(projector()->getCurrentPage()) << "no page after " << frames << " frames";
    }
    // Announcements on the results page dismissed one per fire release; their headings.
    std::vector<std::string> dismissAnnouncements()
    {
        std::vector<std::string> headings;
        for (int i = 0; i < 30 && room().count(vo::ObjectType::MissionUnlockMsg) > 0; ++i) {
            auto message = std::dynamic_pointer_cast<vo::MissionUnlockMsg>(room().findFirst(vo::ObjectType::MissionUnlockMsg));
            if (message && message->titleText)
                headings.push_back(message->titleText->getText());
            message.reset();
            type("X");
            steps(10);
        }
        return headings;
    }
    // Up held until the submarine launches the plane.
    void launch()
    {
        useHeldKeys();
        held->keys = {SDLK_UP};
        const int frames = stepUntil([&] { return static_cast<bool>(plane()); }, 400);
        held->keys = {};
        ASSERT_TRUE(plane()) << "no launch after " << frames << " frames";
    }
    void toTitle()
    {
        const int frames = stepUntil([&] { return titleWaits(); }, 600);
        ASSERT_TRUE(titleWaits()) << "the submarine did not wait on the title after " << frames << " frames";
    }
    void cursorTo(int row)
    {
        for (int i = 0; i < 14 && options() && options()->cursor != row; ++i)
            type("Down");
        ASSERT_TRUE(options());
        ASSERT_EQ(options()->cursor, row);
    }
    // From the results page: Up back to the title, which offers the second mode, then the
    // options opened with the cursor on their last row, quit.
    void toQuitRow()
    {
        type("Up");
        ASSERT_NO_FATAL_FAILURE(toTitle());
        EXPECT_EQ(app->getBackController()->getModeText()->getText(), "PRESS [X] SFMT");
        type("O");
        ASSERT_TRUE(options());
        type("Up");
        ASSERT_EQ(options()->cursor, vo::Options::kQuitRow);
    }
};

TEST_F(ScriptedPlayerTest, APlayerWalksTheWholeGameFromANewSaveToQuit)
{
    // Start-up in a per-user folder with no save: its dialogs are answered and a save is made.
    ASSERT_FALSE(testenv::fileExists(vo::GameData::savePath()));
    startApp();
    ASSERT_TRUE(vo::window && app->getRoom()) << "needs a display";
    vo::random = std::make_shared<eng::Random>(35);
    ASSERT_TRUE(vo::gameData && vo::statistics);
    EXPECT_EQ(testenv::readFile(vo::GameData::savePath()).size(), vo::GameData::kRecordSize) << "the new save";
    EXPECT_EQ(vo::gameData->playTutorial(), 1) << "a new player trains first";
    steps(30);
    {
        EXPECT_EQ(room().count(vo::ObjectType::Cutscenes), 1) << "a new player sees the opening";
        const testpixels::Frame first = look("start");
        double inPalette = 0.0;
        for (const eng::Vector4f& colour : vo::getCurrentPalette())
            inPalette += share(first, colour);
        EXPECT_GT(inPalette, 0.5) << "the opening drawn in the first palette's colours";
    }

    // The training, followed as its instructions say, to "TRAINING COMPLETE!".
    int frames = stepUntil([&] { return static_cast<bool>(tutorial()); }, 2000);
    ASSERT_TRUE(tutorial()) << "no training after " << frames << " frames";
    std::set<int32_t> reached;
    bool complete = false;
    testenv::Trainee trainee;
    bool instructionSeen = false;
    for (frames = 0; frames < 6000 && !complete; ++frames) {
        std::shared_ptr<vo::Tutorial> t = tutorial();
        if (!t) {
            complete = testenv::trainingComplete(room());
            held->keys = {};
            steps(1);
            continue;
        }
        reached.insert(t->tutorialStep);
        held->keys = trainee.play(room(), *t, plane(), frames);
        if (t->tutorialStep == 2 && t->typingCounter == 30 && !instructionSeen) {
            instructionSeen = true;
            steps(1);
            EXPECT_GT(textPixels("training", 200, 340, 400, 372), 200) << "the instruction at the bottom";
            continue;
        }
        steps(1);
        complete = !tutorial() && vo::gameData->playTutorial() == 0;
    }
    held->keys = {};
    ASSERT_TRUE(complete) << "the training did not end in " << frames << " frames; steps reached "
                          << reached.size();
    EXPECT_EQ(reached, (std::set<int32_t>{0, 1, 2, 3, 4, 5}));
    stepUntil([&] { return room().count(vo::ObjectType::MissionText) > 0; }, 100);
    auto message = std::dynamic_pointer_cast<vo::MissionText>(room().findFirst(vo::ObjectType::MissionText));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->message, "TRAINING COMPLETE!");
    steps(30);
    EXPECT_GT(textPixels("training-complete", 0, 0, kWidth, kHeight), 300) << "TRAINING COMPLETE! shows";
    message.reset();

    // The flight goes on: fire and turn until kills come, the script lining up the shots.
    const int killsBefore = kills();
    ASSERT_TRUE(plane()) << "the flight goes on after the training";
    for (frames = 0; frames < 1500 && kills() < killsBefore + 3 && plane(); ++frames) {
        held->keys = {SDLK_x, SDLK_LEFT};
        if (frames % 40 > 10)
            testenv::lineUpFighter(room(), *plane());
        steps(1);
    }
    held->keys = {};
    EXPECT_GE(kills(), killsBefore + 3) << "kills in " << frames << " frames";
    look("combat");
    if (!plane()) {
        // Lost in the fight: the next flight is the one lost below.
        ASSERT_NO_FATAL_FAILURE(dieToProjector());
        dismissAnnouncements();
        type("Up");
        toTitle();
        launch();
    }

    // A player far enough on for the hangar and the first parts, then the plane lost: the
    // game over plays the first part's cutscene before the page.
    vo::gameData->unlockHangar();
    vo::statistics->editBlock().unlockChecksum |= 0x001f1f1f;
    const int runKills = kills();
    EXPECT_GT(runKills, 0) << "the flight lost scored kills";
    ASSERT_NO_FATAL_FAILURE(dieToProjector(1, "cutscene-first-part"));
    auto results = std::dynamic_pointer_cast<vo::ResultsScreen>(projector()->getCurrentPage());
    ASSERT_TRUE(results) << "the results page first";
    steps(30);
    look("results-announcement");
    dismissAnnouncements();
    EXPECT_EQ(room().count(vo::ObjectType::MissionUnlockMsg), 0);
    steps(20);
    EXPECT_GT(textPixels("results", 0, 0, kWidth, kHeight), 500) << "the results page's texts";
    ASSERT_FALSE(results->destroyed);
    results.reset();

    // Right to the hangar; a part turned on each drum and confirmed.
    type("Right");
    auto hangar = std::dynamic_pointer_cast<vo::CustomizeScreen>(projector()->getCurrentPage());
    ASSERT_TRUE(hangar) << "Right opened the hangar";
    steps(10);
    look("hangar");
    type("X");
    EXPECT_EQ(hangar->getRow(), vo::CustomizeScreen::WeaponRow);
    const auto before = hangar->getValues();
    for (int drum = 0; drum < 3; ++drum) {
        type("Right");
        steps(8);
        if (drum < 2)
            type("Down");
    }
    EXPECT_NE(hangar->getValues(), before) << "a part changed";
    EXPECT_GT(textPixels("hangar-parts", 0, 0, kWidth, kHeight), 300) << "the hangar's texts";
    type("X");
    EXPECT_EQ(hangar->getRow(), vo::CustomizeScreen::PageLevel) << "confirmed";
    const uint8_t* chosen = vo::statistics->selectedParts();
    EXPECT_EQ(std::vector<int>(chosen, chosen + 3), (std::vector<int>{1, 1, 1})) << "body, engine, weapon";
    steps(10);

    // Left back to the results, left to the statistics, fire for the ranking face.
    type("Left");
    hangar.reset();
    ASSERT_TRUE(std::dynamic_pointer_cast<vo::ResultsScreen>(projector()->getCurrentPage())) << "back to results";
    steps(30);
    type("Left");
    auto stats = std::dynamic_pointer_cast<vo::StatsScreen>(projector()->getCurrentPage());
    ASSERT_TRUE(stats) << "Left opened the statistics";
    steps(30);
    EXPECT_EQ(stats->lastRow(3)->getText(), "KILLS:" + vo::toZeroPaddedString(runKills, 6))
        << "the last run's kills, a part confirmed in the hangar meanwhile";
    EXPECT_GT(textPixels("stats", 0, 0, kWidth, kHeight), 800) << "the statistics' rows";
    type("X");
    EXPECT_EQ(stats->page, 1) << "the ranking face";
    steps(40);
    EXPECT_GT(textPixels("ranking", 0, 0, kWidth, kHeight), 100) << "the ranking face's texts";
    stats.reset();

    // Up: the frame rises and the next flight waits on the title.
    type("Up");
    EXPECT_TRUE(projector() && projector()->rising) << "Up launched";
    ASSERT_NO_FATAL_FAILURE(toTitle());
    look("title");

    // The options: a palette and a volume.
    vo::statistics->editBlock().palettesUnlocked = {1, 0, 0};
    type("O");
    ASSERT_TRUE(options()) << "O opens the options on the title";
    steps(20);
    EXPECT_GT(textPixels("options", 0, 0, kWidth, kHeight), 1500) << "the options' rows";
    ASSERT_NO_FATAL_FAILURE(cursorTo(vo::Options::kPaletteRow));
    type("Right");
    EXPECT_EQ(vo::backgroundColour, vo::palettes[1][5]) << "the second palette";
    steps(5);
    {
        const testpixels::Frame recoloured = look("options-palette");
        EXPECT_GT(share(recoloured, vo::palettes[1][5]), 0.05) << "the view in the new palette";
    }
    ASSERT_NO_FATAL_FAILURE(cursorTo(vo::Options::kSfxRow));
    const int sfx = vo::gameData->record()[vo::GameData::kSfxVolume];
    type("Left");
    EXPECT_EQ(vo::gameData->record()[vo::GameData::kSfxVolume], sfx - 10) << "the effects volume";

    // The pause binding customized: Q at its prompt, Escape past the others; the file written.
    ASSERT_NO_FATAL_FAILURE(cursorTo(vo::Options::kCustomizeRow));
    type("X");
    ASSERT_TRUE(options()->customizing);
    EXPECT_EQ(options()->getRowText(vo::Options::kCustomizeRow), "[Press Pause/Start/Options] (ESCAPE:skip)");
    steps(5);
    look("options-customize");
    type("Q");
    EXPECT_EQ(options()->getRowText(vo::Options::kCustomizeRow), "[Press Back/Select/Cancel] (ESCAPE:skip)");
    for (int prompt = 1; prompt < vo::Options::kPromptCount; ++prompt)
        type("Escape");
    EXPECT_FALSE(options()->customizing);
    EXPECT_EQ(options()->getRowText(vo::Options::kCustomizeRow), "customize controls");
    const int q = vo::keyFromName("Q");
    EXPECT_EQ(vo::inputBindings.pause, q);
    EXPECT_EQ(vo::inputBindings.cancel, vo::keyFromName("Escape")) << "skipped";
    {
        const std::string file = testenv::readFile(vo::PlayerController::configPath());
        EXPECT_EQ(screenstest::writtenBinding(file, "Pause"), "Q") << "input0.txt:\n" << file;
    }

    // The credits: P, the old pause key, no longer ends them; Q does, into a new flight.
    ASSERT_NO_FATAL_FAILURE(cursorTo(vo::Options::kCreditsRow));
    type("X");
    ASSERT_EQ(room().count(vo::ObjectType::Credits), 1);
    steps(300);
    EXPECT_GT(room().count(vo::ObjectType::CreditText), 0);
    {
        const testpixels::Frame rolling = look("credits");
        EXPECT_GT(share(rolling, vo::palettes[1][5]), 0.05) << "the credits on the palette's ground";
    }
    type("P");
    EXPECT_EQ(room().count(vo::ObjectType::Credits), 1) << "P is no longer the pause key";
    type("Q");
    EXPECT_EQ(room().count(vo::ObjectType::Credits), 0) << "Q ends the credits";
    EXPECT_EQ(room().count(vo::ObjectType::UVromer), 1) << "a new flight";

    // A launch, a pause and its resume.
    ASSERT_NO_FATAL_FAILURE(toTitle());
    ASSERT_NO_FATAL_FAILURE(launch());
    EXPECT_EQ(plane()->weaponName, vo::gameData->getWeaponName(1)) << "the plane flies the chosen weapon";
    steps(30);
    const testpixels::Frame flying = look("flight");
    // The flight's pause key is P whatever the bindings.
    type("P");
    ASSERT_TRUE(vo::paused);
    steps(10);
    {
        const testpixels::Frame pausedFrame = look("paused");
        EXPECT_GT(differingIn(flying, pausedFrame, 0, 185, kWidth, 330), 5000) << "the pause's caption and panels";
    }
    type("P");
    EXPECT_FALSE(vo::paused);
    steps(20);

    // A blimp shot down in this flight (counted as the plane's kill would count it), then the
    // plane lost: the blimp's cutscene plays, and the second play mode is unlocked and announced;
    // dismissing the announcement does not switch to it. Up, and quit through the options' last
    // row.
    EXPECT_FALSE(vo::gameData->isSfmtUnlocked()) << "locked on a new save";
    vo::statistics->addKill(vo::ObjectType::Blimp, false);
    ASSERT_NO_FATAL_FAILURE(dieToProjector(5, "cutscene-blimp"));
    steps(30);
    look("results-mode-unlocked");
    const std::vector<std::string> headings = dismissAnnouncements();
    EXPECT_NE(std::find(headings.begin(), headings.end(), "MODE UNLOCKED"), headings.end())
        << headings.size() << " announcements";
    EXPECT_TRUE(vo::gameData->isSfmtUnlocked());
    EXPECT_EQ(vo::gameData->sfmt(), 0) << "the release that dismissed the panel switched no mode";
    steps(10);
    {
        auto results = std::dynamic_pointer_cast<vo::ResultsScreen>(projector()->getCurrentPage());
        ASSERT_TRUE(results);
        EXPECT_EQ(results->getModePrompt()->getText(), "PRESS      SFMT") << "the page offers the new mode";
    }
    ASSERT_NO_FATAL_FAILURE(toQuitRow());
    look("options-quit");
    const int32_t lifetimeKills = vo::statistics->getLifetimeKills();
    const int32_t launches = vo::statistics->getBlock().numLaunches;
    type("X");
    EXPECT_TRUE(app->isDone()) << "the quit row ends the program";

    app->end();
    app.reset();
    EXPECT_EQ(logProblems(testenv::readFile("eng_Log.txt"), {"not expired", "expired Group"}), "")
        << "log lines of the first start";
    {
        // The save written at the end keeps the run's choices.
        vo::GameData stored;
        ASSERT_EQ(stored.load(), vo::GameData::Loaded);
        EXPECT_EQ(stored.playTutorial(), 0);
        EXPECT_EQ(stored.record()[vo::GameData::kSfxVolume], sfx - 10);
        EXPECT_TRUE(stored.isSfmtUnlocked());
    }

    // The second start, in the same per-user folder: the save it made is loaded.
    vo::inputBindings = vo::InputBindings();
    display = testenv::DisplayWindow();
    useHeldKeys();
    startApp();
    ASSERT_TRUE(vo::window && app->getRoom());
    vo::random = std::make_shared<eng::Random>(36);
    {
        const std::string log = testenv::readFile("eng_Log.txt");
        EXPECT_EQ(testenv::linesWith(log, "Start-up dialog: CREATE SAVE FILE"), "") << "no create dialog";
        EXPECT_NE(testenv::linesWith(log, "Start-up dialog: LOADED SAVE FILE"), "");
    }
    EXPECT_EQ(vo::gameData->playTutorial(), 0) << "no training again";
    EXPECT_EQ(vo::inputBindings.pause, q) << "the binding read back from input0.txt";
    chosen = vo::statistics->selectedParts();
    EXPECT_EQ(std::vector<int>(chosen, chosen + 3), (std::vector<int>{1, 1, 1})) << "the hangar's parts kept";
    EXPECT_EQ(vo::statistics->getLifetimeKills(), lifetimeKills) << "the statistics kept";
    EXPECT_EQ(vo::statistics->getBlock().numLaunches, launches);
    EXPECT_EQ(vo::gameData->record()[vo::GameData::kSfxVolume], sfx - 10);
    EXPECT_EQ(vo::currentPaletteIndex(), 1) << "the palette chosen in the options";
    ASSERT_TRUE(vo::gameData->isSfmtUnlocked());
    ASSERT_NO_FATAL_FAILURE(toTitle());
    EXPECT_FALSE(tutorial()) << "the training skipped";
    EXPECT_EQ(room().count(vo::ObjectType::Cutscenes), 0) << "no opening for a known player";

    // The title's X switches to the second mode: its prompt says so.
    auto modeText = app->getBackController()->getModeText();
    ASSERT_TRUE(modeText);
    steps(10);
    EXPECT_EQ(modeText->getText(), "PRESS [X] SFMT");
    const testpixels::Frame normalTitle = look("second-title");
    type("X");
    EXPECT_EQ(vo::gameData->sfmt(), 1) << "X switched the mode";
    steps(2);
    EXPECT_EQ(modeText->getText(), "PRESS [X] NORMAL");
    {
        const testpixels::Frame sfmtTitle = look("second-title-sfmt");
        EXPECT_GT(differingIn(normalTitle, sfmtTitle, 440, 322, 600, 342), 300) << "the prompt's new words";
        EXPECT_GT(differingIn(normalTitle, sfmtTitle, 168, 236, 450, 330), 5000) << "the mode's own missions";
    }
    modeText.reset();

    // The flight reads the second mode's files; its game over shows the mode's projector.
    ASSERT_NO_FATAL_FAILURE(launch());
    EXPECT_NE(app->getEnemiesTree()->getPath().toString().find("enemies_sfmt.json"), std::string::npos);
    EXPECT_NE(app->getSpawnTree()->getPath().toString().find("spawncoordinator_sfmt.json"), std::string::npos);
    steps(60);
    look("second-flight-sfmt");
    ASSERT_NO_FATAL_FAILURE(dieToProjector());
    dismissAnnouncements();
    steps(10);
    EXPECT_EQ(vo::gameData->sfmt(), 1);
    {
        auto results = std::dynamic_pointer_cast<vo::ResultsScreen>(projector()->getCurrentPage());
        ASSERT_TRUE(results) << "the results page";
        EXPECT_EQ(results->getModePrompt()->getText(), "PRESS      NORMAL");
        const testpixels::Frame sfmtPage = look("second-results-sfmt");

        // The results page's X switches back: the mode's backdrop goes.
        type("X");
        EXPECT_EQ(vo::gameData->sfmt(), 0) << "X on the results page switched back";
        steps(2);
        EXPECT_EQ(results->getModePrompt()->getText(), "PRESS      SFMT");
        EXPECT_GT(testpixels::differing(sfmtPage, look("second-results-normal")), 20000)
            << "the second mode's backdrop and missions gone";
    }
    ASSERT_NO_FATAL_FAILURE(toQuitRow());
    type("X");
    EXPECT_TRUE(app->isDone());
    app->end();
    app.reset();
    EXPECT_EQ(logProblems(testenv::readFile("eng_Log.txt"), {"not expired", "expired Group"}), "")
        << "log lines of the second start";
    vo::GameData stored;
    ASSERT_EQ(stored.load(), vo::GameData::Loaded);
    EXPECT_EQ(stored.sfmt(), 0) << "the normal mode stored";
    EXPECT_TRUE(stored.isSfmtUnlocked());
}

} // namespace
