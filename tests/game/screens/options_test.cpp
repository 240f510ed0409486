// The options menu over a bare room: the palette and volume rules as tables, the cursor and
// left/right under held keys with their repeat, control customizing, the cutscene, credits and
// tutorial rows, and the menu standing still while a cutscene or the credits run.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <memory>
#include <string>

#include "ScreensFixture.h"
#include "WrittenBinding.h"
#include "engine/platform/InputState.h"
#include "game/app/Volandros.h"
#include "game/framework/AudioController.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/InputBindings.h"
#include "game/framework/Music.h"
#include "game/framework/Statistics.h"
#include "game/hud/Text.h"
#include "game/framework/IdleState.h"
#include "game/screens/Character.h"
#include "game/screens/Credits.h"
#include "game/screens/Cutscenes.h"
#include "game/screens/Options.h"
#include "game/world/CameraBehaviour.h"
#include "support/HeldKeys.h"

namespace {

using screenstest::writtenBinding;

using Levels = std::array<uint32_t, 3>;

// A launch submarine as the menu sees it.
class Submarine : public vo::Object, public vo::IdleState {
public:
    Submarine() : Object(vo::ObjectType::UVromer) {}
    bool isIdle() const override { return true; }
};

// Each test gets a fresh room from a view camera, the held-key set as the engine's input state,
// both remembered volumes reset, and a copy of the global bindings that TearDown puts back.
class OptionsTest : public screenstest::ScreensTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first because the camera below is built from its core.
        ScreensTest::SetUp();
        // A room whose view is the camera group's place, as in the game.
        camera = std::make_unique<roomtest::ViewCamera>(core);
        room = camera->freshRoom();
        vo::Volandros::loadPalettes();
        held = std::make_shared<testenv::HeldKeys>();
        eng::setInputState(held);
        // The remembered volumes are static and outlive each test, so they are reset to -1 here;
        // opening the menu fills them from the record, as the first layout test checks with 0 and
        // 40.
        vo::Options::rememberedSfxVolume = -1;
        vo::Options::rememberedMusicVolume = -1;
        // The customizing test rewrites the global bindings, so a copy is kept for TearDown.
        saved = vo::inputBindings;
    }
    void TearDown() override
    {
        // The menu is released before the globals it may touch are cleared, and the input state is
        // unset so no later test reads these held keys.
        options.reset();
        vo::inputBindings = saved;
        vo::gameCamera.reset();
        vo::audio.reset();
        vo::music.reset();
        eng::setInputState(nullptr);
        ScreensTest::TearDown();
        camera.reset();
    }
    void open()
    {
        // The frame is ended once after creation so the menu starts from a cleared input frame.
        options = room->create<vo::Options>(0.0f, 0.0f);
        controller->endFrame();
    }
    // One step as the application runs it: input sampled, room updated, presses cleared.
    void frame(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            controller->endFrame();
            step();
            endStep();
        }
    }
    // Fire held for a step and let go: the release is seen in the next step.
    void fire()
    {
        held->keys = {SDLK_x};
        frame();
        held->keys = {};
        frame();
    }
    void moveTo(int row)
    {
        // Sets the row directly, without the wrap and empty-row rules of moveCursor or any key
        // repeat.
        options->cursor = row;
    }
    // The record holds bytes; reading one as int8_t lets a damaged value above 127 show as
    // negative, as the clamping rows expect.
    int record(size_t offset) const { return static_cast<int8_t>(vo::gameData->record()[offset]); }

    std::unique_ptr<roomtest::ViewCamera> camera;
    std::shared_ptr<testenv::HeldKeys> held;
    std::shared_ptr<vo::Options> options;
    vo::InputBindings saved;
};

// The table shows palette 0 always open; 1 to 5 open when levels[0] reaches the palette's place in
// its group, 6 to 10 by levels[1] and 11 to 15 by levels[2]. For example, palette 10 is fifth in
// the second group, so {0,4,0} locks it and {0,5,0} opens it. Palettes 16 and -1 stay locked even
// at full levels.
TEST(OptionsRules, PaletteLocksFollowTheUnlockLevelOfTheirCategory)
{
    struct Row {
        int palette;
        Levels levels;
        bool unlocked;
    };
    const Row rows[] = {
        {0, {0, 0, 0}, true},   {1, {0, 0, 0}, false},  {1, {1, 0, 0}, true},   {5, {4, 0, 0}, false},
        {5, {5, 0, 0}, true},   {6, {5, 0, 0}, false},  {6, {0, 1, 0}, true},   {10, {0, 4, 0}, false},
        {10, {0, 5, 0}, true},  {11, {0, 0, 1}, true},  {15, {5, 5, 4}, false}, {15, {0, 0, 5}, true},
        {16, {5, 5, 5}, false}, {-1, {5, 5, 5}, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(vo::Options::isPaletteUnlocked(row.palette, row.levels), row.unlocked)
            << "palette " << row.palette << " with levels " << row.levels[0] << "," << row.levels[1] << ","
            << row.levels[2];
}

// From the rows: {9,-1,{5,1,0}} gives 6 because levels[1] of 1 opens only 6 in its group;
// {127,-1,{5,5,5}} first clamps 127 to 15, then steps left to 14; {-128,-1,{1,0,0}} clamps to 0,
// then wraps left to 1, the highest open palette.
TEST(OptionsRules, PaletteStepsOverLockedOnesAndWrapsAndAnyByteIsClampedFirst)
{
    struct Row {
        int from;
        int d;
        Levels levels;
        int expected;
    };
    const Row rows[] = {
        {0, 1, {0, 0, 0}, 0},     // nothing unlocked: right stays on 0
        {0, -1, {0, 0, 0}, 0},    // and so does left
        {0, 0, {0, 0, 0}, 0},     // fire steps like right
        {0, 1, {2, 0, 0}, 1},     //
        {2, 1, {2, 0, 0}, 0},     // past the last unlocked palette: back to 0
        {15, 1, {5, 5, 5}, 0},    // from 15 right goes to 0
        {0, -1, {5, 5, 5}, 15},   // from 0 left goes to the highest unlocked
        {0, -1, {3, 2, 0}, 7},    // ... below 16
        {9, -1, {5, 1, 0}, 6},    // locked 7 and 8 are stepped over
        {3, 1, {1, 0, 1}, 11},    //
        {-7, 1, {1, 0, 0}, 1},    // a damaged byte reads as 0
        {-128, -1, {1, 0, 0}, 1}, //
        {99, 1, {5, 5, 5}, 0},    // ... or as 15
        {127, -1, {5, 5, 5}, 14}, //
    };
    for (const Row& row : rows)
        EXPECT_EQ(vo::Options::nextPalette(row.from, row.d, row.levels), row.expected)
            << "from " << row.from << " d " << row.d;
}

// From the rows: d of 1 or -1 moves by ten, and the shown value stays within 0 to 100 while the
// remembered one may not. {100,1,100} shows 100 but remembers 110, and {0,0,110} unmutes to 100.
// {10,-1,10} lands on 0 and keeps remembering 10.
TEST(OptionsRules, VolumesStepByTenClampAndMuteToTheRememberedValue)
{
    struct Row {
        int current;
        int d;
        int remembered;
        int expected;
        int rememberedAfter;
    };
    const Row rows[] = {
        {50, 1, 50, 60, 60},   {50, -1, 50, 40, 40},  {100, 1, 100, 100, 110}, // kept above the clamp
        {0, -1, 30, 0, -10},   {10, -1, 10, 0, 10},   // reaching 0 keeps the last value
        {70, 0, 70, 0, 70},    {0, 0, 70, 70, 70},    // mute and back
        {0, 0, 110, 100, 110}, {0, 0, -10, 0, -10},   {0, 0, 0, 0, 0}, // stays muted
        {-56, 1, 5, 0, -46},   {120, 0, 0, 0, 0},     // a damaged byte is clamped
    };
    for (const Row& row : rows) {
        // nextVolume writes the remembered value through its argument, so a copy is passed and the
        // table row stays as written for the message.
        int remembered = row.remembered;
        EXPECT_EQ(vo::Options::nextVolume(row.current, row.d, remembered), row.expected)
            << "from " << row.current << " d " << row.d << " remembered " << row.remembered;
        EXPECT_EQ(remembered, row.rememberedAfter) << "from " << row.current << " d " << row.d;
    }
}

// Rows 2 and 7 are the empty ones, so 1 down gives 3 and 6 down gives 8. Row 0 is the title: 1 up
// wraps past it to 11, and 11 down wraps to 1.
TEST(OptionsRules, TheCursorWrapsAndNeverRestsOnTheEmptyRows)
{
    struct Row {
        int from;
        int dy;
        int expected;
    };
    const Row rows[] = {{1, -1, 11}, {11, 1, 1}, {1, 1, 3}, {3, -1, 1}, {6, 1, 8}, {8, -1, 6}, {5, 1, 6}, {10, -1, 9}};
    for (const Row& row : rows)
        EXPECT_EQ(vo::Options::moveCursor(row.from, row.dy), row.expected) << "from " << row.from << " dy " << row.dy;
}

TEST_F(OptionsTest, OpeningLaysOutTheRowsAndMovesTheViewIntoTheSky)
{
    vo::gameData->record()[vo::GameData::kSfxVolume] = 0;
    vo::gameData->record()[vo::GameData::kBgmVolume] = 40;
    // A palette index of -7 is still laid out as palette 0, ORIGINAL, and a saved sfx byte of 0 is
    // shown as muted.
    vo::currentPaletteIndex() = -7; // a damaged record
    open();
    EXPECT_EQ(room->getViewOrigin(), eng::Vector2f(0.0f, -800.0f));
    EXPECT_EQ(options->cursor, 1);
    const char* const expected[] = {"OPTIONS",
                                    "color palette (0/x): ORIGINAL",
                                    "",
                                    "fullscreen: off",
                                    "sfx volume: muted",
                                    "music volume: 40%",
                                    "customize controls",
                                    "",
                                    "watch cutscene (0/x): arrival",
                                    "watch credits",
                                    "replay tutorial",
                                    "quit game"};
    for (int row = 0; row < vo::Options::kRowCount; ++row)
        EXPECT_EQ(options->getRowText(row), expected[row]) << "row " << row;
    // Only the empty row 7 gets no text object. Row 0 sits 48 below the raised view origin, and
    // row 8 sits 276 below it.
    EXPECT_EQ(options->getRowTextObject(7), nullptr);
    EXPECT_EQ(options->getRowTextObject(8)->getPosition(), eng::Vector2f(300.0f, -800.0f + 96.0f + 180.0f));
    EXPECT_EQ(options->getRowTextObject(0)->getPosition(), eng::Vector2f(300.0f, -800.0f + 48.0f));
    EXPECT_EQ(options->getBackHint()->getText(), "PRESS [O] BACK");
    EXPECT_EQ(options->getBackHint()->getPosition(), eng::Vector2f(550.0f, -800.0f + 355.0f));
    EXPECT_EQ(vo::Options::rememberedSfxVolume, 0);
    EXPECT_EQ(vo::Options::rememberedMusicVolume, 40);
    // presenter is held weakly, so it is locked here and kept alive to check its state after the
    // menu goes.
    auto presenter = vo::Options::presenter.lock();
    ASSERT_TRUE(presenter);
    EXPECT_EQ(presenter->requestedType, vo::Character::Scientist);

    // 12 row texts less one, three outlines each, every text but one outline of three shadowed,
    // and the back hint.
    const int texts = room->count(vo::ObjectType::Generic);
    frame();
    EXPECT_EQ(undefinedSprites(), "");
    EXPECT_EQ(vo::menuSpriteBatch->getRecords().size(), 2u) << "background lines and highlight bar";

    options->destroy();
    // Closing takes three steps, one for each layer the existing comment names. After that the
    // view is back at (-300,-200).
    frame(3); // the menu, then its texts, then their shadows
    EXPECT_EQ(room->getViewOrigin(), eng::Vector2f(-300.0f, -200.0f));
    EXPECT_EQ(room->count(vo::ObjectType::Generic), 0) << "of " << texts;
    options.reset();
    EXPECT_EQ(presenter->state, vo::Character::Exiting) << "the Scientist leaves";
}

// Down moves the cursor in the first held step, from 1 to 3 past the empty row, and then once
// every five steps: to 4 at step 5, 5 at step 10 and 6 at step 15.
TEST_F(OptionsTest, HeldKeysMoveTheCursorAtOnceThenEveryFiveStepsAndChangeEveryNine)
{
    open();
    held->keys = {SDLK_DOWN};
    std::string moves;
    for (int i = 0; i < 16; ++i) {
        frame();
        moves += std::to_string(options->cursor) + " ";
    }
    EXPECT_EQ(moves, "3 3 3 3 3 4 4 4 4 4 5 5 5 5 5 6 ");
    held->keys = {};
    // The keys are released so that the right key below counts as a new hold.
    frame();

    moveTo(vo::Options::kSfxRow);
    vo::gameData->record()[vo::GameData::kSfxVolume] = 40;
    held->keys = {SDLK_RIGHT};
    std::string values;
    for (int i = 0; i < 60; ++i) {
        frame();
        // Right changes the volume in step 0 and every ninth step after it: 40 becomes 50 at step
        // 0 and 100 at step 45. Step 54 leaves it at 100 but moves the remembered value to 110.
        if (i % 9 == 0 || i == 59)
            values += std::to_string(record(vo::GameData::kSfxVolume)) + " ";
    }
    EXPECT_EQ(values, "50 60 70 80 90 100 100 100 ") << "at steps 0, 9, 18, ... and 59";
    EXPECT_EQ(options->getRowText(vo::Options::kSfxRow), "sfx volume: 100%");
    EXPECT_EQ(vo::Options::rememberedSfxVolume, 110);
    held->keys = {};
    frame();
    // Fire on the sfx row mutes. The second fire unmutes to 100, because the remembered 110 is
    // clamped.
    fire();
    EXPECT_EQ(options->getRowText(vo::Options::kSfxRow), "sfx volume: muted");
    fire();
    EXPECT_EQ(record(vo::GameData::kSfxVolume), 100);
}

TEST_F(OptionsTest, VolumeRowsSetTheEffectAndMusicGains)
{
    auto sounds = std::make_shared<vo::AudioController>();
    vo::audio = sounds;
    auto tune = room->create<vo::Music>(0.0f, 0.0f);
    vo::music = tune;
    vo::gameData->record()[vo::GameData::kSfxVolume] = 80;
    vo::gameData->record()[vo::GameData::kBgmVolume] = 30;
    open();
    // Gains are the record value over 100: sfx 80 stepped down gives 70, or 0.7, and music 30
    // stepped up gives 40, or 0.4. Muting sets the music gain to 0, and a second call puts it back
    // to 0.4.
    options->changeSfxVolume(-1);
    EXPECT_FLOAT_EQ(sounds->getVolume(), 0.7f);
    options->changeMusicVolume(1);
    EXPECT_FLOAT_EQ(tune->volume, 0.4f);
    options->changeMusicVolume(0);
    EXPECT_FLOAT_EQ(tune->volume, 0.0f);
    EXPECT_EQ(options->getRowText(vo::Options::kMusicRow), "music volume: muted");
    options->changeMusicVolume(0);
    EXPECT_FLOAT_EQ(tune->volume, 0.4f);
    EXPECT_EQ(record(vo::GameData::kBgmVolume), 40);
    EXPECT_EQ(options->getRowText(vo::Options::kSfxRow), "sfx volume: 70%");
}

TEST_F(OptionsTest, ThePaletteRowSetsTheSavedPaletteTheBackgroundAndItsName)
{
    // Levels {1,0,1} open only palettes 0, 1 and 11. Fire steps from 0 to 1, right then skips 2 to
    // 10 and lands on 11, and two steps left go from 11 to 1 and then to 0.
    vo::statistics->editBlock().palettesUnlocked = {1, 0, 1};
    open();
    fire(); // fire steps like right
    EXPECT_EQ(vo::currentPaletteIndex(), 1);
    EXPECT_EQ(vo::gameData->record()[vo::GameData::kLastColorPaletteID], 1);
    EXPECT_EQ(vo::backgroundColour, vo::palettes[1][5]);
    EXPECT_EQ(options->getRowText(1), "color palette (1/x): " + vo::paletteNames[1]);
    options->changePalette(1);
    EXPECT_EQ(vo::currentPaletteIndex(), 11);
    options->changePalette(-1);
    options->changePalette(-1);
    EXPECT_EQ(vo::currentPaletteIndex(), 0);
    EXPECT_EQ(options->getRowText(1), "color palette (0/x): ORIGINAL");
}

TEST_F(OptionsTest, CustomizingAsksForTenBindingsAndWritesTheFile)
{
    open();
    moveTo(vo::Options::kCustomizeRow);
    // Right on the customize row starts the prompts in one step.
    held->keys = {SDLK_RIGHT};
    frame();
    held->keys = {};
    ASSERT_TRUE(options->customizing);
    EXPECT_EQ(options->getRowText(6), "[Press Pause/Start/Options] (ESCAPE:skip)");

    const vo::InputBindings before = vo::inputBindings;
    const int q = vo::PlayerController::keyFromName("Q");
    press(q); // Pause
    EXPECT_EQ(options->getRowText(6), "[Press Back/Select/Cancel] (ESCAPE:skip)");
    // Prompt 1 stays up for both an unreadable key and a button, and the cancel bindings keep
    // their old values.
    press(0);                     // a key without an engine code can not be read back:
    options->onJoystickButton(0); // the prompt waits, and so for a button without one
    EXPECT_EQ(options->prompt, 1);
    EXPECT_EQ(vo::inputBindings.cancel, before.cancel);
    EXPECT_EQ(vo::inputBindings.cancelButton, before.cancelButton);
    // The button arrives through the controller's joystick callback, not through the menu
    // directly, and it fills prompt 1. Escape then skips prompt 2, and D fills prompt 3.
    controller->onJoystickButtonDown(0, 9, 9); // Cancel button
    press(vo::Options::kEscapeKey);        // Left: skipped
    press(vo::PlayerController::keyFromName("D"));
    EXPECT_EQ(options->prompt, 4);
    press(vo::PlayerController::keyFromName("E")); // a key at the axis prompt does nothing
    options->onJoystickButton(4);                  // nor does a button
    EXPECT_EQ(options->prompt, 4);
    // At prompt 4 only an axis is taken, so 3 becomes the left/right axis. The four escapes then
    // skip prompts 5 to 8, which brings the tenth prompt, the fire axis.
    options->onJoystickAxis(3);
    for (int i = 5; i < 9; ++i)
        press(vo::Options::kEscapeKey);
    EXPECT_EQ(options->getRowText(6), "[Press (ANALOG) fire] (ESCAPE:skip)");
    // The menu's own input is off meanwhile, and the options toggle does not close it.
    const int cursor = options->cursor;
    held->keys = {SDLK_UP};
    frame();
    held->keys = {};
    EXPECT_EQ(options->cursor, cursor);
    press(15);
    EXPECT_FALSE(options->destroyed);
    // Axis 2 answers the last prompt. This ends customizing, restores the row text and writes the
    // bindings.
    options->onJoystickAxis(2);
    EXPECT_FALSE(options->customizing);
    EXPECT_EQ(options->getRowText(6), "customize controls");

    EXPECT_EQ(vo::inputBindings.pause, q);
    EXPECT_EQ(vo::inputBindings.cancelButton, 9);
    EXPECT_EQ(vo::inputBindings.left, before.left);
    EXPECT_EQ(vo::inputBindings.right, vo::PlayerController::keyFromName("D"));
    EXPECT_EQ(vo::inputBindings.leftRightAxis, 3);
    EXPECT_EQ(vo::inputBindings.up, before.up);
    EXPECT_EQ(vo::inputBindings.fireAxis, 2);
    // The file at configPath is read back, and writtenBinding finds the value stored for each
    // name.
    const std::string file = testenv::readFile(vo::PlayerController::configPath());
    EXPECT_EQ(writtenBinding(file, "Pause"), "Q") << file;
    EXPECT_EQ(writtenBinding(file, "FireAxis"), "2") << file;
}

TEST_F(OptionsTest, TheCutsceneRowPlaysOnlyScenesSeenBefore)
{
    // Only scene 1 is marked as played, so every other scene on the row is locked.
    vo::gameData->setCutscenePlayed(1);
    open();
    moveTo(vo::Options::kCutsceneRow);
    EXPECT_EQ(options->getRowText(8), "watch cutscene (0/x): arrival") << "no mark before a change";
    // Stepping left from 0 wraps to 6, which is all parts and is locked, so the mark appears once
    // the row has changed.
    options->watchCutscene(-1);
    EXPECT_EQ(options->getRowText(8), "watch cutscene (6/x): all parts (locked)");
    options->watchCutscene(0);
    EXPECT_EQ(room->count(vo::ObjectType::Cutscenes), 0) << "a locked scene does not play";
    // Two steps right go from 6 to 0 and then to 1, the one scene that was seen.
    options->watchCutscene(1);
    options->watchCutscene(1);
    EXPECT_EQ(options->getRowText(8), "watch cutscene (1/x): first part");
    fire();
    auto scenes = std::dynamic_pointer_cast<vo::Cutscenes>(room->findFirst(vo::ObjectType::Cutscenes));
    ASSERT_TRUE(scenes);
    EXPECT_EQ(scenes->current(), 1);

    // While it plays the menu neither draws nor reads input.
    vo::menuSpriteBatch->clear();
    held->keys = {SDLK_DOWN};
    frame();
    held->keys = {};
    // The down key held while the scene runs leaves the cursor where it was.
    EXPECT_EQ(options->cursor, vo::Options::kCutsceneRow);
    press(15);
    EXPECT_FALSE(options->destroyed) << "the toggle waits for the scene";
}

TEST_F(OptionsTest, TheCreditsRowNeedsTheSubmarineAndAFireRelease)
{
    open();
    moveTo(vo::Options::kCreditsRow);
    fire();
    // Without an object like Submarine in the room, fire on this row creates no credits.
    EXPECT_EQ(room->count(vo::ObjectType::Credits), 0) << "no submarine";
    auto submarine = room->create<Submarine>(0.0f, 0.0f);
    held->keys = {SDLK_RIGHT};
    frame();
    held->keys = {};
    // The extra step lets the release of right be seen, which shows that neither the press nor the
    // release starts the credits.
    frame();
    EXPECT_EQ(room->count(vo::ObjectType::Credits), 0) << "right does nothing";
    fire();
    EXPECT_EQ(room->count(vo::ObjectType::Credits), 1);
    EXPECT_EQ(room->count(vo::ObjectType::SpawnCoordinator), 1);
    int steps = 0;
    // Alarm 0 on the submarine reads kDelay - 1. It was set in the firing step and has been ticked
    // once since.
    ASSERT_TRUE(submarine->getAlarm(0, steps));
    EXPECT_EQ(steps, vo::Credits::kDelay - 1) << "set in this step and ticked once since";
    EXPECT_EQ(submarine->getVelocity(), eng::Vector2f(0.0f, 0.5f));
    // Starting the credits also installs the room's camera behaviour as gameCamera, destroys the
    // menu and sets recordingDisabled to 1.
    ASSERT_TRUE(vo::gameCamera);
    EXPECT_EQ(room->findFirst(vo::ObjectType::CameraBehaviour), vo::gameCamera);
    EXPECT_TRUE(options->destroyed);
    EXPECT_EQ(vo::statistics->recordingDisabled, 1);
}

TEST_F(OptionsTest, ReplayTutorialClearsTheRoomWithTheFirstPlane)
{
    // The 255 entry checks that even an out-of-range part is reset to 0 when the tutorial is
    // replayed.
    vo::statistics->editBlock().selectedPlanePartBEW = {2, 3, 255};
    vo::statistics->editBlock().lastUsedPlanePartsBEW = {2, 3, 4};
    open();
    moveTo(vo::Options::kTutorialRow);
    held->keys = {SDLK_LEFT};
    frame();
    held->keys = {};
    frame();
    // The extra step after releasing left shows that left neither starts the tutorial nor clears
    // the room.
    EXPECT_EQ(vo::gameData->playTutorial(), 0) << "left does nothing";
    fire();
    EXPECT_EQ(vo::gameData->playTutorial(), 1);
    EXPECT_EQ(vo::statistics->getBlock().selectedPlanePartBEW, (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(vo::statistics->getBlock().lastUsedPlanePartsBEW, (std::array<uint8_t, 3>{0, 0, 0}));
    // Replaying the tutorial leaves the room empty and puts the view back at the same origin the
    // menu leaves when it closes.
    EXPECT_EQ(room->size(), 0u);
    EXPECT_EQ(room->getViewOrigin(), eng::Vector2f(-300.0f, -200.0f));
}

} // namespace
