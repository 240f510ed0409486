// The player controller's per-step sampling from held input (through the engine's held-input
// seam), its bindings file and pad presets, and its window shortcuts on a real window.
#include <gtest/gtest.h>

#include <SDL.h>

#include <sys/stat.h>
#include <utime.h>

#include <chrono>
#include <filesystem>

#include <map>
#include <set>
#include <string>

#include "engine/File.h"
#include "engine/Window.h"
#include "engine/platform/InputEvent.h"
#include "engine/platform/InputState.h"
#include "engine/platform/WindowSdlImpl.h"
#include "game/framework/Globals.h"
#include "game/framework/PlayerController.h"
#include "game/framework/SaveFileImpl.h"
#include "game/framework/IdleState.h"
#include "game/screens/Options.h"
#include "support/StorageFaults.h"
#include "support/TestEnv.h"
#include "../framework/RoomFixture.h"

namespace {

// Held input by engine codes: keys, pad buttons (pad 0), axes of pad 0 and the pad's name.
class HeldInput : public eng::InputState {
public:
    // HeldInput answers only for pad 0; any other pad reads as nothing pressed, axes at 0 and an
    // empty name.
    bool isSdlKeyDown(int sdlKey) override { return sdlKeys.count(sdlKey) != 0; }
    uint32_t mouseButtonMask() override { return 0; }
    bool isSdlJoystickButtonDown(int joystick, int sdlButton) override
    {
        return joystick == 0 && sdlButtons.count(sdlButton) != 0;
    }
    int16_t joystickAxis(int joystick, int axis) override
    {
        const auto it = axes.find(axis);
        return joystick == 0 && it != axes.end() ? it->second : 0;
    }
    std::string joystickName(int joystick) override { return joystick == 0 ? padName : ""; }

    // Engine codes are turned into SDL codes on the way in, because the controller asks the input
    // state by SDL code.
    void key(int code, bool down = true)
    {
        const int sdl = eng::keyToSdlKey(code);
        // The void casts let insert and erase, which return different types, sit in one
        // conditional expression.
        down ? (void)sdlKeys.insert(sdl) : (void)sdlKeys.erase(sdl);
    }
    void button(int code, bool down = true)
    {
        const int sdl = eng::joystickButtonToSdlButton(code);
        down ? (void)sdlButtons.insert(sdl) : (void)sdlButtons.erase(sdl);
    }
    void clear()
    {
        sdlKeys.clear();
        sdlButtons.clear();
        axes.clear();
    }

    std::set<int> sdlKeys;
    std::set<int> sdlButtons;
    std::map<int, int16_t> axes;
    std::string padName;
};

// Engine key codes matching NameTables: the letters run from A as 1, so X is 24 and W 23, and
// Space is 68.
constexpr int kLeft = 83, kRight = 84, kUp = 85, kDown = 86, kX = 24, kSpace = 68;

// What start-up writes without a file and without a pad.
const std::string kDefaultFile =
    "Up\t\t\t\t= Up\nDown\t\t\t= Down\nLeft\t\t\t= Left\nRight\t\t\t= Right\nFire\t\t\t= X\n"
    "Pause\t\t\t= P\nCancel\t\t\t= Escape\nFullscreen\t\t= F11\nUpButton\t\t= 1\n"
    "DownButton\t\t= 2\nLeftButton\t\t= 3\nRightButton\t\t= 4\nFireButton\t\t= 11\n"
    "PauseButton\t\t= 5\nCancelButton\t= 6\nLeftRightAxis\t= 0\nDownUpAxis\t\t= 1\nFireAxis\t\t= 5";

class ControllerTest : public roomtest::RoomTest {
protected:
    // HeldInput becomes the engine's input state, so each sampling reads it. The global bindings
    // are reset before and after each test, because the controller loads them at registration and
    // writes them back when it is destroyed.
    void SetUp() override
    {
        RoomTest::SetUp();
        eng::setInputState(held);
        vo::inputBindings = vo::InputBindings();
    }
    void TearDown() override
    {
        controller.reset();
        eng::setInputState(nullptr);
        vo::inputBindings = vo::InputBindings();
        RoomTest::TearDown();
    }

    std::string configPath() const { return vo::PlayerController::configPath(); }

    // A controller registered as the program makes it (twice: two event types).
    void start()
    {
        controller = std::make_shared<vo::PlayerController>();
        controller->onRegistered(nullptr);
        // The second load finds buttons already bound, so the pad preset and its log line come
        // only from the first.
        controller->onRegistered(nullptr);
    }

    void sample()
    {
        // One game step's sampling: endFrame reads the held input and the queued presses, and
        // endStep then drops the presses.
        controller->endFrame();
        controller->endStep();
    }

    std::string axesText() const
    {
        const eng::Vector2f* a = controller->getAxes();
        // The axes as "x,y", truncated to ints.
        return std::to_string(static_cast<int>(a->x())) + "," + std::to_string(static_cast<int>(a->y()));
    }

    std::shared_ptr<HeldInput> held = std::make_shared<HeldInput>();
    std::shared_ptr<vo::PlayerController> controller;
};

TEST_F(ControllerTest, HeldCombinationsAddUpWithoutClamping)
{
    start(); // no pad: the fallback preset binds buttons 1..4 and axes 0 and 1
    // Each source held adds 1 in its direction, with no clamping: x grows to the left and y grows
    // downward. Left key, button 3 and stick give x 3; right key, button 4 and stick give x -3.
    // 13106/32767 is just under 0.4 and counts as 0, while 13435/32767 is about 0.41 and counts as
    // 1 with the stick's sign flipped on x.
    const struct {
        const char* what;
        std::vector<int> keys;
        std::vector<int> buttons;
        std::map<int, int16_t> axes;
        const char* expected;
    } cases[] = {
        {"nothing", {}, {}, {}, "0,0"},
        {"left", {kLeft}, {}, {}, "1,0"},
        {"left and right", {kLeft, kRight}, {}, {}, "0,0"},
        {"up", {kUp}, {}, {}, "0,-1"},
        {"down", {kDown}, {}, {}, "0,1"},
        {"left key, button and stick", {kLeft}, {3}, {{0, -32767}}, "3,0"},
        {"up key, button and stick", {kUp}, {1}, {{1, -32767}}, "0,-3"},
        {"right everywhere, down stick", {kRight}, {4}, {{0, 32767}, {1, 32767}}, "-3,1"},
        {"stick just under 0.4", {}, {}, {{0, 13106}, {1, -13106}}, "0,0"},
        {"stick at 0.41", {}, {}, {{0, -13435}, {1, 13435}}, "1,1"},
    };
    for (const auto& c : cases) {
        // Clearing first means each case is sampled from a blank state.
        held->clear();
        for (int k : c.keys)
            held->key(k);
        for (int b : c.buttons)
            held->button(b);
        held->axes = c.axes;
        sample();
        EXPECT_EQ(axesText(), c.expected) << c.what;
    }
}

TEST_F(ControllerTest, ReleaseFlagsLastExactlyOneSampling)
{
    start();
    // What is held at each sampling, then the three flags expected right after it.
    struct Step {
        bool up;
        bool fireKey;
        bool fireButton;
        bool upReleased;
        bool fireHeld;
        bool fireReleased;
    };
    // upReleased is true only in the sampling right after Up stops. Fire stays held while either
    // the key or button 11 is down, so fireReleased comes only in the fifth sampling, when both
    // are up.
    const Step steps[] = {
        {true, true, false, false, true, false},  {true, true, true, false, true, false},
        {false, false, true, true, true, false},  // up let go; fire still held through the button
        {false, false, true, false, true, false}, {false, false, false, false, false, true},
        {false, false, false, false, false, false},
    };
    int n = 0;
    for (const Step& s : steps) {
        held->clear();
        if (s.up)
            held->key(kUp);
        if (s.fireKey)
            held->key(kX);
        if (s.fireButton)
            held->button(11);
        sample();
        ++n;
        EXPECT_EQ(controller->isUpReleased(), s.upReleased) << "sampling " << n;
        EXPECT_EQ(controller->isFireHeld(), s.fireHeld) << "sampling " << n;
        EXPECT_EQ(controller->isFireReleased(), s.fireReleased) << "sampling " << n;
    }
    // The fire axis past 0.4 holds fire too.
    held->clear();
    // Axis 5 is the default fire axis; 20000/32767 is about 0.61, past 0.4.
    held->axes[5] = 20000;
    sample();
    EXPECT_TRUE(controller->isFireHeld());
}

TEST_F(ControllerTest, PressesAreSeenUntilTheEndOfTheStep)
{
    start();
    // A press queued by onKeyDown can be seen until endStep, across endFrame.
    controller->onKeyDown(kSpace);
    EXPECT_TRUE(controller->wasKeyPressed(kSpace));
    controller->endFrame();
    EXPECT_TRUE(controller->wasKeyPressed(kSpace)) << "sampling keeps the presses";
    controller->endStep();
    EXPECT_FALSE(controller->wasKeyPressed(kSpace));
}

TEST_F(ControllerTest, ATapBetweenTwoSamplingsCountsInOneSamplingOnly)
{
    start(); // no pad: the fallback preset binds fire to button 11 and up to button 1
    // Pressed and let go before a sampling: nothing is held when it samples.
    const struct {
        const char* what;
        bool button;
        int code;
        const char* axes;
        bool fire;
    } taps[] = {
        {"fire key", false, kX, "0,0", true},
        {"up key", false, kUp, "0,-1", false},
        {"left key", false, kLeft, "1,0", false},
        {"fire button", true, 11, "0,0", true},
        {"up button", true, 1, "0,-1", false},
        {"a key without an engine code", false, 0, "0,0", false},
        {"a button without an engine code", true, 0, "0,0", false},
    };
    for (const auto& tap : taps) {
        held->clear();
        sample();
        if (tap.button) {
            // The button events pass the engine code and, as the other argument, one less.
            controller->onJoystickButtonDown(0, tap.code, tap.code - 1);
            controller->onJoystickButtonUp(0, tap.code, tap.code - 1);
        } else {
            controller->onKeyDown(tap.code);
            controller->onKeyUp(tap.code);
        }
        sample();
        EXPECT_EQ(axesText(), tap.axes) << tap.what;
        EXPECT_EQ(controller->isFireHeld(), tap.fire) << tap.what;
        sample(); // the second step of a two-step frame, or the next frame: no more
        EXPECT_EQ(axesText(), "0,0") << tap.what;
        EXPECT_FALSE(controller->isFireHeld()) << tap.what;
        // The sampling after the one that counted the tap reports the release, just as a real hold
        // would.
        EXPECT_EQ(controller->isFireReleased(), tap.fire) << tap.what;
        EXPECT_EQ(controller->isUpReleased(), std::string(tap.axes) == "0,-1") << tap.what;
    }

    // A press held on through the sampling is a hold as before; its release ends it.
    held->key(kX);
    controller->onKeyDown(kX);
    sample();
    sample();
    EXPECT_TRUE(controller->isFireHeld());
    held->key(kX, false);
    controller->onKeyUp(kX);
    sample();
    EXPECT_FALSE(controller->isFireHeld());
    EXPECT_TRUE(controller->isFireReleased());
}

TEST_F(ControllerTest, AMissingFileIsWrittenWithTheDefaultsAndThePreset)
{
    // The temporary per-user folder starts with no bindings file.
    ASSERT_FALSE(testenv::fileExists(configPath()));
    start();
    EXPECT_EQ(testenv::readFile(configPath()), kDefaultFile);
    EXPECT_EQ(countCaptured("Currently attached joypad at port 0: "), 1) << "the second load finds buttons bound";
    // The menu binding ends up on 15, the code of O.
    EXPECT_EQ(vo::inputBindings.menu, 15);
}

TEST_F(ControllerTest, AFreshPerUserFolderIsMadeWithItsParents)
{
    // XDG_DATA_HOME names folders that do not exist yet, so writing the file needs every parent
    // made. The controller is dropped, writing its file, before the variable is pointed back at
    // root/xdg.
    setenv("XDG_DATA_HOME", (root + "/xdg/not/yet").c_str(), 1);
    start();
    EXPECT_TRUE(testenv::fileExists(root + "/xdg/not/yet/.VOLANDROS/input0.txt"));
    controller.reset();
    setenv("XDG_DATA_HOME", (root + "/xdg").c_str(), 1);
}

TEST_F(ControllerTest, BindingLinesAsWritten)
{
    // A line the bindings can not take leaves them as they were, with one Warning naming the
    // file, the line and what it could not read.
    const struct {
        std::string line;
        int32_t vo::InputBindings::*field;
        int32_t expected;
        const char* warning; // "" for a line that is taken
    } cases[] = {
        {"Fire = Space", &vo::InputBindings::fire, kSpace, ""},
        {"Fire\t\t=\tSpace\r", &vo::InputBindings::fire, kSpace, ""},
        {"  \t\r", &vo::InputBindings::fire, kX, ""}, // a blank line is no binding and no fault
        {"Fire = space", &vo::InputBindings::fire, kX, "\"space\" names no key; Fire stays on X"},
        {"Up = Banana", &vo::InputBindings::up, kUp, "\"Banana\" names no key; Up stays on Up"},
        {"Fire =", &vo::InputBindings::fire, kX, "\"\" names no key"},
        {"Fire = ", &vo::InputBindings::fire, kX, "\"\" names no key"},
        {std::string("Up = Up\0", 8), &vo::InputBindings::up, kUp, "\"Up\\x00\" names no key"},
        {std::string("Up = \0Up", 8), &vo::InputBindings::up, kUp, "\"\\x00Up\" names no key"},
        {"Fire = Invalid", &vo::InputBindings::fire, kX, "\"Invalid\" names no key"},
        {"Fire = Count", &vo::InputBindings::fire, kX, "\"Count\" names no key"},
        {"Fire = Dash", &vo::InputBindings::fire, kX, "\"Dash\" names no key"}, // no key arrives as Dash
        {"Fire = Minus", &vo::InputBindings::fire, 112, ""},
        {"Fire = Space = X", &vo::InputBindings::fire, kX, "is not one \"Name = value\""},
        {"Fire Space", &vo::InputBindings::fire, kX, "\"Fire Space\" is not one \"Name = value\""},
        {"fire = Space", &vo::InputBindings::fire, kX, "\"fire\" is no binding"}, // names are case-sensitive
        {"FireButton = 3", &vo::InputBindings::fireButton, 3, ""},
        {"FireButton = 36", &vo::InputBindings::fireButton, 36, ""},
        {"FireButton = abc", &vo::InputBindings::fireButton, 7, "FireButton must be a number in 0..36, not \"abc\""},
        {"FireButton =", &vo::InputBindings::fireButton, 7, "FireButton must be a number"},
        {"FireButton = 37", &vo::InputBindings::fireButton, 7, "FireButton must be a number in 0..36, not \"37\""},
        {"FireButton = -1", &vo::InputBindings::fireButton, 7, "FireButton must be a number"},
        {"FireButton = 99999999999999999999", &vo::InputBindings::fireButton, 7, "FireButton must be a number"},
        {"FireAxis = -1", &vo::InputBindings::fireAxis, -1, ""},
        {"FireAxis = 15", &vo::InputBindings::fireAxis, 15, ""},
        {"FireAxis = 16", &vo::InputBindings::fireAxis, 2, "FireAxis must be a number in -1..15, not \"16\""},
        {"FireAxis = -2", &vo::InputBindings::fireAxis, 2, "FireAxis must be a number"},
    };
    for (const auto& c : cases) {
        clearLog();
        vo::InputBindings b;
        b.setDefaultKeys();
        // Non-default values for fireButton and fireAxis make a refused line visible: it leaves 7
        // or 2 in place.
        b.fireButton = 7;
        b.fireAxis = 2;
        // read returns how many lines it refused and logs one Warning for each, with the file and
        // line number.
        const int refused = b.read(c.line, "/some/input0.txt");
        EXPECT_EQ(b.*c.field, c.expected) << c.line;
        const bool warned = *c.warning != '\0';
        EXPECT_EQ(refused, warned ? 1 : 0) << c.line << "\n" << capturedText();
        if (warned)
            EXPECT_EQ(countCaptured(std::string("Warning: Ignoring line 1 of /some/input0.txt: ")), 1) << c.line;
        if (warned)
            EXPECT_EQ(countCaptured(c.warning), 1) << c.line << "\nexpected: " << c.warning << "\nlogged: "
                                                   << capturedText();
    }
    vo::InputBindings later;
    // Starting from empty bindings, "Up = A" then "Up = B" leaves 2, B's code; a last line with no
    // newline is still read.
    later.read("Up = A\nUp = B\nDownButton = 4", "input0.txt");
    EXPECT_EQ(later.up, 2) << "a later line wins";
    EXPECT_EQ(later.downButton, 4) << "the last line needs no line break";
    later.read("Up = C\nUp = Banana", "input0.txt");
    EXPECT_EQ(later.up, 3) << "a line naming no key leaves what an earlier line set";
}

TEST_F(ControllerTest, HostileFilesAreRefusedLineByLineAndNamed)
{
    std::string text = "FireButton = 1000\n" + std::string(5000, 'A') + "=B\n";
    text += std::string("Up = \xff\xfe\x80\0Z", 10) + "\n";
    for (int i = 0; i < 200; ++i)
        text += "Down = W\n";
    text += "Left = Q\n"; // past the hundredth line: never read
    vo::InputBindings b;
    b.setDefaultKeys();
    EXPECT_EQ(b.read(text, "/some/input0.txt"), 4) << capturedText();
    // setDefaultKeys leaves the buttons at 0, and the refused 1000 leaves fireButton there.
    EXPECT_EQ(b.fireButton, 0);
    EXPECT_EQ(b.up, kUp);
    EXPECT_EQ(b.down, 23);
    EXPECT_EQ(b.left, kLeft);
    EXPECT_EQ(countCaptured("Ignoring line 1 of /some/input0.txt"), 1) << capturedText();
    EXPECT_EQ(countCaptured("Ignoring line 2 of /some/input0.txt: the line is too long"), 1) << capturedText();
    EXPECT_EQ(countCaptured("Ignoring line 3 of /some/input0.txt: \"\\xff\\xfe\\x80\\x00Z\" names no key"), 1)
        << capturedText();
    EXPECT_EQ(countCaptured("Ignoring line 101 and the lines after it of /some/input0.txt: only the first 100"), 1)
        << capturedText();

    // Past the size limit: the whole lines before it are read, the cut one is not.
    std::string big = "Fire = Space\n";
    // Blank lines pad the text to four bytes under the limit. The 10-byte "Up = Down\n" then
    // crosses 65536, so only the size notice is refused and Up keeps its default.
    while (big.size() < vo::InputBindings::kMaxFileSize - 4)
        big += "\n";
    big += "Up = Down\n"; // crosses the limit
    vo::InputBindings large;
    large.setDefaultKeys();
    clearLog();
    EXPECT_EQ(large.read(big, "/some/input0.txt"), 1) << capturedText();
    EXPECT_EQ(large.fire, kSpace);
    EXPECT_EQ(large.up, kUp);
    EXPECT_EQ(countCaptured("only the first 65536 bytes are read"), 1) << capturedText();
}

TEST_F(ControllerTest, WrittenKeysAreAlwaysKeys)
{
    // A binding that names no key is written as its action's default, so the file never holds
    // a name the game would not take back.
    vo::InputBindings b;
    b.setDefaultKeys();
    // The written file must name only keys: 0, 133 (past the last key code, 132) and LSystem are
    // written as their actions' defaults, while Q is written as itself. Reading it back gives 16,
    // P's code, for pause.
    b.up = 0;
    b.fire = 133;
    b.pause = vo::PlayerController::keyFromName("LSystem");
    b.cancel = vo::PlayerController::keyFromName("Q");
    const std::string text = b.write();
    EXPECT_EQ(text.find("Invalid"), std::string::npos) << text;
    EXPECT_EQ(text.find("Count"), std::string::npos) << text;
    EXPECT_EQ(text.find("LSystem"), std::string::npos) << text;
    vo::InputBindings again;
    EXPECT_EQ(again.read(text, "input0.txt"), 0) << capturedText();
    EXPECT_EQ(again.up, kUp);
    EXPECT_EQ(again.fire, kX);
    EXPECT_EQ(again.pause, 16);
    EXPECT_EQ(again.cancel, vo::PlayerController::keyFromName("Q"));
}

TEST_F(ControllerTest, AFileWithLinesTheGameCanNotReadIsWarnedOnceAndKeptAside)
{
    // The per-user folder is made first so that the test can place the file in it.
    eng::File::createDirectory(eng::File::userDirectory(vo::saveFolderName));
    static const char kMine[] = "Up = Banana\nFire =\nCancel = Q\nDown = \0Down\nFireButton = 2";
    // sizeof minus one keeps the embedded NUL and drops only the terminator.
    const std::string mine(kMine, sizeof kMine - 1);
    testenv::writeFile(configPath(), mine);
    start(); // registered twice, as connecting does
    EXPECT_EQ(vo::inputBindings.up, kUp) << "Up can still launch";
    EXPECT_EQ(vo::inputBindings.fire, kX) << "X can still fire";
    EXPECT_EQ(vo::inputBindings.down, kDown);
    EXPECT_EQ(vo::inputBindings.cancel, vo::PlayerController::keyFromName("Q")) << "good lines are taken";
    EXPECT_EQ(vo::inputBindings.fireButton, 2);
    const std::string file = " of " + configPath() + ": ";
    EXPECT_EQ(countCaptured("Ignoring line 1" + file + "\"Banana\" names no key; Up stays on Up"), 1) << capturedText();
    EXPECT_EQ(countCaptured("Ignoring line 2" + file + "\"\" names no key; Fire stays on X"), 1) << capturedText();
    EXPECT_EQ(countCaptured("Ignoring line 4" + file + "\"\\x00Down\" names no key; Down stays on Down"), 1)
        << capturedText();
    EXPECT_EQ(countCaptured("Ignoring line"), 3) << "each once: " << capturedText();
    EXPECT_EQ(testenv::readFile(configPath()), mine) << "the file is not touched while the game runs";

    controller.reset(); // the end of the run writes the bindings back
    const std::string written = testenv::readFile(configPath());
    EXPECT_EQ(written.find("Invalid"), std::string::npos) << written;
    EXPECT_NE(written.find("Up\t\t\t\t= Up\n"), std::string::npos) << written;
    EXPECT_NE(written.find("Fire\t\t\t= X\n"), std::string::npos) << written;
    EXPECT_NE(written.find("Cancel\t\t\t= Q\n"), std::string::npos) << written;
    // Because the file had refused lines, quitting moves the player's text to .bad and writes the
    // clean bindings in its place.
    EXPECT_EQ(testenv::readFile(configPath() + ".bad"), mine) << "the player's file is kept as it was";
    EXPECT_EQ(countCaptured("Kept " + configPath() + " as it was in " + configPath() + ".bad"), 1)
        << capturedText();

    // The next run reads the clean file: nothing to say, nothing more kept aside.
    clearLog();
    // The clean file reads without refusals and the bindings do not change, so quitting neither
    // rewrites it nor keeps anything aside.
    vo::inputBindings = vo::InputBindings();
    start();
    controller.reset();
    EXPECT_EQ(countCaptured("Ignoring"), 0) << capturedText();
    EXPECT_EQ(testenv::readFile(configPath()), written);
    EXPECT_FALSE(testenv::fileExists(configPath() + ".bad2"));
    EXPECT_EQ(testenv::readFile(configPath() + ".bad"), mine);
}

TEST_F(ControllerTest, AFileKeptAsideNeverReplacesAnEarlierOne)
{
    eng::File::createDirectory(eng::File::userDirectory(vo::saveFolderName));
    // An existing .bad is left alone, so the new copy goes to .bad2.
    testenv::writeFile(configPath() + ".bad", "an older one");
    testenv::writeFile(configPath(), "Up = Banana");
    start();
    controller.reset();
    EXPECT_EQ(testenv::readFile(configPath() + ".bad"), "an older one");
    EXPECT_EQ(testenv::readFile(configPath() + ".bad2"), "Up = Banana");
    EXPECT_NE(testenv::readFile(configPath()).find("Up\t\t\t\t= Up\n"), std::string::npos);
}

TEST_F(ControllerTest, AFileKeptAsideStaysInPlaceWhenItsRewriteFails)
{
    eng::File::createDirectory(eng::File::userDirectory(vo::saveFolderName));
    // "Uo" names no key, so the file counts as one to keep aside.
    const std::string mine = "Fire = Z\nUp = Uo\n";
    testenv::writeFile(configPath(), mine);
    // A folder holding a file at the temporary name: the rewrite at quit can not be made.
    std::filesystem::create_directories(configPath() + ".tmp");
    testenv::writeFile(configPath() + ".tmp/inside", "in the way");
    start();
    ASSERT_EQ(vo::inputBindings.fire, vo::PlayerController::keyFromName("Z"));
    controller.reset();
    // The rewrite fails on the folder at the temporary name. The player's file stays in place, and
    // no .bad copy is left beside it.
    EXPECT_EQ(countCaptured("Kept " + configPath() + " as it was in " + configPath() + ".bad"), 1) << capturedText();
    EXPECT_EQ(countCaptured("Could not write " + configPath()), 1) << capturedText();
    EXPECT_EQ(testenv::readFile(configPath()), mine) << "the player's file is as it was";
    EXPECT_FALSE(testenv::fileExists(configPath() + ".bad")) << "no copy is left beside a file that is still there";

    // The next start reads the player's keys from the file itself.
    std::filesystem::remove_all(configPath() + ".tmp");
    vo::inputBindings = vo::InputBindings();
    start();
    EXPECT_EQ(vo::inputBindings.fire, vo::PlayerController::keyFromName("Z"));
    controller.reset();
    EXPECT_EQ(testenv::readFile(configPath() + ".bad"), mine) << "kept aside once the rewrite can be made";
    EXPECT_NE(testenv::readFile(configPath()).find("Fire\t\t\t= Z\n"), std::string::npos)
        << testenv::readFile(configPath());
}

TEST_F(ControllerTest, AnEmptyFileOrOneWithoutABindingIsWarnedAboutAndKeptAside)
{
    // Both an empty file and one of blank lines give the warning. Each case wipes the per-user
    // folder first, so the previous case's .bad does not push this one to .bad2.
    for (const std::string text : {"", "\n  \n\t\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(text));
        std::filesystem::remove_all(eng::File::userDirectory(vo::saveFolderName).toString());
        eng::File::createDirectory(eng::File::userDirectory(vo::saveFolderName));
        testenv::writeFile(configPath(), text);
        clearLog();
        vo::inputBindings = vo::InputBindings();
        start();
        EXPECT_EQ(vo::inputBindings.up, kUp);
        EXPECT_EQ(countCaptured("Warning: No binding could be read from " + configPath() + "; the defaults are used"),
                  1)
            << capturedText();
        controller.reset();
        EXPECT_EQ(testenv::fileKind(configPath() + ".bad"), "file");
        EXPECT_EQ(testenv::readFile(configPath() + ".bad"), text);
        EXPECT_EQ(testenv::readFile(configPath()), kDefaultFile);
    }
}

TEST_F(ControllerTest, ABindingsFileThatIsAPipeIsKeptAsideWithoutWaiting)
{
    eng::File::createDirectory(eng::File::userDirectory(vo::saveFolderName));
    const std::string path = configPath();

    // In place at start: read at start, written at quit.
    const testenv::NamedPipe atStart(path);
    ASSERT_EQ(atStart.failure(), "");
    EXPECT_TRUE(atStart.finishesWithin(std::chrono::seconds(5), [&] { start(); })) << "start-up waited for a writer";
    EXPECT_EQ(vo::inputBindings.fire, kX);
    EXPECT_EQ(vo::inputBindings.fireButton, 11) << "the pad preset applies";
    EXPECT_TRUE(atStart.finishesWithin(std::chrono::seconds(5), [&] { controller.reset(); }))
        << "quitting waited for a reader";
    EXPECT_EQ(testenv::fileKind(path + ".bad"), "named pipe") << "the pipe is kept aside";
    EXPECT_EQ(testenv::readRegularFile(path), kDefaultFile);
    EXPECT_EQ(countCaptured("it is not a regular file: " + path), 1) << capturedText();
    EXPECT_EQ(countCaptured("Kept " + path + " as it was in " + path + ".bad"), 1) << capturedText();

    // Put in place while the game runs: met at quit.
    clearLog();
    vo::inputBindings = vo::InputBindings();
    start();
    vo::inputBindings.fire = kSpace;
    // The file is swapped for a pipe after start-up, so only the write at quit meets it; the first
    // pipe already holds .bad, so this one goes to .bad2.
    ASSERT_EQ(::unlink(path.c_str()), 0);
    const testenv::NamedPipe whileRunning(path);
    ASSERT_EQ(whileRunning.failure(), "");
    EXPECT_TRUE(whileRunning.finishesWithin(std::chrono::seconds(5), [&] { controller.reset(); }))
        << "quitting waited for a reader";
    EXPECT_EQ(testenv::fileKind(path + ".bad2"), "named pipe");
    EXPECT_NE(testenv::readRegularFile(path).find("Fire\t\t\t= Space\n"), std::string::npos)
        << testenv::readRegularFile(path);
}

TEST_F(ControllerTest, TheBindingsAreWrittenWholeAndOnlyWhenTheyChange)
{
    start();
    controller.reset();
    ASSERT_EQ(testenv::readFile(configPath()), kDefaultFile);

    // Nothing changed: the file is not written again.
    struct utimbuf times {};
    times.actime = times.modtime = 946684800; // 2000-01-01
    // The modification time is set back; if quitting with unchanged bindings leaves it as it was,
    // the file was not rewritten.
    ASSERT_EQ(utime(configPath().c_str(), &times), 0);
    start();
    controller.reset();
    struct stat st {};
    ASSERT_EQ(::stat(configPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, 946684800) << "the file was written though it holds the bindings already";

    // A write stopped midway, as by a killed process, leaves the file as it was.
    start();
    vo::inputBindings.fire = kSpace;
    // The hook is asked at each save stage and returns true for every stage but Written. The save
    // stops before the file is replaced, and the hook is cleared straight after so later writes
    // run.
    vo::SaveFileImpl::setInterruption(
        [](vo::SaveFileImpl::Stage stage) { return stage != vo::SaveFileImpl::Stage::Written; });
    controller.reset();
    vo::SaveFileImpl::setInterruption(nullptr);
    EXPECT_EQ(testenv::readFile(configPath()), kDefaultFile);

    // The next write goes through.
    start();
    vo::inputBindings.fire = kSpace;
    controller.reset();
    EXPECT_NE(testenv::readFile(configPath()).find("Fire\t\t\t= Space\n"), std::string::npos);
}

TEST_F(ControllerTest, PresetsApplyOnlyWhenNoButtonIsBound)
{
    // Expected order: up, down, left, right, fire, pause and cancel buttons, then the left-right,
    // down-up and fire axes. With every button at 0, the preset picked by the exact pad name
    // replaces buttons and axes, so "controller" in lower case gets the fallback rather than the
    // preset for "Controller".
    const struct {
        const char* pad;
        std::vector<int32_t> expected; // seven buttons, three axes
    } cases[] = {
        {"Microsoft X-Box 360 pad", {0, 0, 0, 0, 1, 8, 7, 0, 1, 5}},
        {"Sony PLAYSTATION(R)3 Controller", {5, 7, 8, 6, 15, 4, 1, 0, 1, 3}},
        {"Controller", {12, 13, 14, 15, 1, 9, 10, 0, 1, 3}},
        {"MotioninJoy Virtual Game Controller", {0, 0, 0, 0, 3, 10, 9, 0, 1, 3}},
        {"XInput Controller #1", {1, 2, 3, 4, 11, 5, 6, 0, 1, 5}},
        {"controller", {1, 2, 3, 4, 11, 5, 6, 0, 1, 5}},
    };
    const std::string allZero = "UpButton = 0\nDownButton = 0\nLeftButton = 0\nRightButton = 0\nFireButton = 0\n"
                                "PauseButton = 0\nCancelButton = 0\nLeftRightAxis = -1\nDownUpAxis = -1\n"
                                "FireAxis = 3";
    for (const auto& c : cases) {
        eng::File::createDirectory(eng::File::userDirectory(vo::saveFolderName));
        testenv::writeFile(configPath(), allZero);
        vo::inputBindings = vo::InputBindings();
        held->padName = c.pad;
        controller = std::make_shared<vo::PlayerController>();
        // Registered only once here, so each load applies its preset; only the "Controller" pad's
        // log line is counted afterwards.
        controller->onRegistered(nullptr);
        const vo::InputBindings& b = vo::inputBindings;
        EXPECT_EQ((std::vector<int32_t>{b.upButton, b.downButton, b.leftButton, b.rightButton, b.fireButton,
                                        b.pauseButton, b.cancelButton, b.leftRightAxis, b.downUpAxis, b.fireAxis}),
                  c.expected)
            << c.pad;
        EXPECT_EQ(testenv::readFile(configPath()), allZero) << "an existing file is left as it was";
        controller.reset(); // the destructor writes the run's bindings
        EXPECT_NE(testenv::readFile(configPath()).find("FireButton\t\t= " + std::to_string(c.expected[4])),
                  std::string::npos);
    }
    EXPECT_EQ(countCaptured("Currently attached joypad at port 0: Controller"), 1);

    // A file that binds one button keeps its pad bindings and logs nothing.
    const int before = countCaptured("Currently attached joypad");
    // One bound button is enough to skip the preset, so upButton stays 0 and no pad line is
    // logged.
    testenv::writeFile(configPath(), "FireButton = 2");
    vo::inputBindings = vo::InputBindings();
    controller = std::make_shared<vo::PlayerController>();
    controller->onRegistered(nullptr);
    EXPECT_EQ(vo::inputBindings.fireButton, 2);
    EXPECT_EQ(vo::inputBindings.upButton, 0);
    EXPECT_EQ(countCaptured("Currently attached joypad"), before);
}

TEST_F(ControllerTest, NameTables)
{
    EXPECT_EQ(vo::PlayerController::keyFromName("Space"), 68);
    EXPECT_EQ(vo::PlayerController::keyFromName("Invalid"), 0);
    EXPECT_EQ(vo::PlayerController::keyFromName("F11"), 98);
    EXPECT_EQ(vo::PlayerController::keyFromName(""), 0);
    // Undo is the last key code, 132; every code from 1 to 132 must survive keyName and
    // keyFromName.
    EXPECT_EQ(vo::PlayerController::keyFromName("Undo"), 132);
    for (int code = 1; code < 133; ++code)
        EXPECT_EQ(vo::PlayerController::keyFromName(eng::keyName(code)), code) << code;
    // Button 0 and codes outside 0..37 are Invalid, 1..24 are Action0..Action23, named buttons
    // follow from 25, and 37 is Count.
    const std::map<int, std::string> buttons = {{0, "Invalid"}, {1, "Action0"},       {24, "Action23"},
                                                {25, "A"},      {30, "RightShoulder"}, {36, "Right"},
                                                {37, "Count"},  {38, "Invalid"},       {-1, "Invalid"}};
    for (const auto& [code, name] : buttons)
        EXPECT_EQ(vo::PlayerController::buttonName(code), name) << code;
}

// A launch submarine as the menu sees it: waiting or not.
class WaitingSubmarine : public vo::Object, public vo::IdleState {
public:
    // The object is built with type 35 and reports whatever idle holds.
    WaitingSubmarine() : Object(35) {}
    bool isIdle() const override { return idle; }
    bool idle = true;
};

TEST_F(ControllerTest, TheMenuKeysOpenAndCloseTheOptionsOnlyWhileTheSubmarineWaits)
{
    start();
    vo::currentRoom = room;
    // The options screen is looked up in the room by type 53.
    auto options = [this] { return std::dynamic_pointer_cast<vo::Options>(room->findFirst(53)); };
    auto sub = room->create<WaitingSubmarine>(0.0f, 0.0f);

    controller->onKeyDown(15); // O
    ASSERT_NE(options(), nullptr);
    options()->customizing = true;
    controller->onKeyDown(16); // P while a binding is asked for: stays
    EXPECT_FALSE(options()->destroyed);
    options()->customizing = false;
    controller->onKeyDown(16);
    EXPECT_TRUE(options()->destroyed);
    // update removes destroyed objects, after which the lookup finds nothing.
    room->update();
    EXPECT_EQ(options(), nullptr);

    sub->idle = false;
    controller->onKeyDown(15);
    EXPECT_EQ(options(), nullptr) << "the submarine is not waiting";
    sub->idle = true;
    // Only a player object blocks the menu; a cloud does not.
    make("cloud"); // a generic object is no player
    controller->onKeyDown(15);
    EXPECT_NE(options(), nullptr);
    options()->destroy();
    room->update();
    make("player", 6);
    controller->onKeyDown(15);
    EXPECT_EQ(options(), nullptr) << "no menu while a plane flies";
    vo::currentRoom.reset();
}

// The shortcuts on a real window under the display.
class ControllerWindowTest : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        // A real 600 x 400 window. The controller is built with it so that the size and
        // full-screen shortcuts act on it.
        window = std::make_shared<eng::Window>(core, nullptr, eng::Vector2i(600, 400));
        controller = std::make_shared<vo::PlayerController>(window);
        controller->onRegistered(nullptr);
    }
    void TearDown() override
    {
        controller.reset();
        window.reset();
        ControllerTest::TearDown();
    }
    void press(int key)
    {
        // The key is held in the input state while the event is delivered and the window updates,
        // so shortcuts that check held keys such as Alt see it; it is let go afterwards.
        held->key(key);
        controller->onKeyDown(key);
        window->update(std::weak_ptr<eng::Component>());
        held->key(key, false);
    }
    std::shared_ptr<eng::Window> window;
};

TEST_F(ControllerWindowTest, SizeKeysAndLeavingFullScreen)
{
    press(89); // F2
    // F2 doubles the 600 x 400 size to 1200 x 800, and F1 brings it back to 600 x 400.
    EXPECT_EQ(window->getSize(), eng::Vector2i(1200, 800));
    press(98); // F11: full screen
    EXPECT_TRUE(window->isFullscreen());
    press(98); // and back, at 600 x 400
    EXPECT_FALSE(window->isFullscreen());
    EXPECT_EQ(window->getSize(), eng::Vector2i(600, 400));

    press(89); // F2 again
    // With left Alt held, Return toggles full screen; leaving it restores the last windowed size,
    // 1200 x 800.
    held->key(50); // LAlt held
    press(69);     // Alt+Return
    EXPECT_TRUE(window->isFullscreen());
    press(69);
    EXPECT_FALSE(window->isFullscreen());
    EXPECT_EQ(window->getSize(), eng::Vector2i(1200, 800)) << "the size last set comes back";
    held->key(50, false);
    press(88); // F1
    EXPECT_EQ(window->getSize(), eng::Vector2i(600, 400));
}

TEST_F(ControllerWindowTest, AltF4ClosesTheWindow)
{
    // F4 sets the window's quit flag only while left Alt is held.
    press(91); // F4 alone does nothing
    EXPECT_FALSE(window->sdl().quit);
    held->key(50);
    press(91);
    EXPECT_TRUE(window->sdl().quit);
}

} // namespace
