/*
 * Turns keyboard and pad events into the per-step input the game reads, and owns the bindings
 * file. onRegistered loads the bindings once, falling back to a pad preset when no pad button is
 * bound. endFrame samples keys, pad buttons and stick axes into a movement vector and fire flags,
 * and endStep counts the step and runs the base end of frame. The event handlers forward input to
 * the options menu when the current room has one, handle window shortcuts and toggle the pause
 * menu. The destructor writes the bindings back.
 */
#include "game/framework/PlayerController.h"

#include <array>

#include "engine/File.h"
#include "engine/Log.h"
#include "engine/Window.h"
#include "engine/platform/InputEvent.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/KeyCodes.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/framework/UserFile.h"
#include "game/framework/IdleState.h"
#include "game/screens/Options.h"

namespace vo {

namespace {

// A stick axis counts as a direction or as fire only beyond ±0.4.
constexpr float kStickThreshold = 0.4f;
// Axis events reach the options menu only beyond ±0.8, a firmer push than movement needs.
constexpr float kMenuAxisThreshold = 0.8f;

// Byte of the save record that holds the play-tutorial setting.
constexpr size_t kPlayTutorialByte = 4;

// A pad preset: the seven buttons then the three axes; kKeep leaves a binding as it is.
constexpr int kKeep = -1000;
// values follow the order of the targets list in applyPadPreset. A row is chosen by exact equality
// with the name of the pad at port 0.
struct PadPreset {
    const char* name;
    std::array<int, 10> values;
};

const PadPreset kPresets[] = {
    {"Microsoft X-Box 360 pad", {kKeep, kKeep, kKeep, kKeep, 1, 8, 7, 0, 1, 5}},
    {"Sony PLAYSTATION(R)3 Controller", {5, 7, 8, 6, 15, 4, 1, 0, 1, kKeep}},
    {"Controller", {12, 13, 14, 15, 1, 9, 10, 0, 1, kKeep}},
    {"MotioninJoy Virtual Game Controller", {kKeep, kKeep, kKeep, kKeep, 3, 10, 9, 0, 1, kKeep}},
};
// Used for any pad name that matches no row, an empty name included. It sets all ten bindings: up
// 1, down 2, left 3, right 4, fire 11, pause 5, cancel 6, and axes 0, 1 and 5.
const PadPreset kOtherPad = {"", {1, 2, 3, 4, 11, 5, 6, 0, 1, 5}};

// Indexed by button code: 0 is "Invalid", 1..24 are Action0..Action23, and 37 is "Count".
const char* const kButtonNames[] = {
    "Invalid",  "Action0",  "Action1",  "Action2",  "Action3",      "Action4",       "Action5", "Action6",
    "Action7",  "Action8",  "Action9",  "Action10", "Action11",     "Action12",      "Action13", "Action14",
    "Action15", "Action16", "Action17", "Action18", "Action19",     "Action20",      "Action21", "Action22",
    "Action23", "A",        "B",        "X",        "Y",            "LeftShoulder",  "RightShoulder",
    "Start",    "Back",     "Up",       "Down",     "Left",         "Right",         "Count",
};

// Looks only at the first object of the Options type. It yields null when there is no current
// room, or when that object is not an Options instance.
std::shared_ptr<Options> findOptions()
{
    if (!currentRoom)
        return nullptr;
    return std::dynamic_pointer_cast<Options>(currentRoom->findFirst(ObjectType::Options));
}

} // namespace

// When no window is passed, the global window is used. configFile is built from configPath before
// the body sets the default keys.
PlayerController::PlayerController(const std::shared_ptr<eng::Window>& window)
    : window(window ? window : vo::window), configFile(configPath())
{
    inputBindings.setDefaultKeys();
}

PlayerController::~PlayerController()
{
    saveConfig();
}

std::string PlayerController::configPath()
{
    return eng::File::userDirectory(saveFolderName).toString() + "input0.txt";
}

int PlayerController::keyFromName(const std::string& name)
{
    return vo::keyFromName(name);
}

std::string PlayerController::buttonName(int code)
{
    // Any code outside the 38 names, negatives included, gives "Invalid" instead of indexing the
    // table.
    if (code < 0 || code >= static_cast<int>(sizeof(kButtonNames) / sizeof(kButtonNames[0])))
        return "Invalid";
    return kButtonNames[code];
}

void PlayerController::onRegistered(std::shared_ptr<eng::EventDispatcher> dispatcher)
{
    StaticController::onRegistered(std::move(dispatcher));
    // The base registration comes first, so the bindings are loaded only after this controller has
    // registered.
    loadConfig();
}

void PlayerController::loadConfig()
{
    // Connecting registers the controller twice: the file was read at the first.
    if (configLoaded)
        return;
    // Set before reading, so a later registration does not read again, even after a failed read.
    configLoaded = true;
    // A real file is a few hundred bytes; of a larger one the head is looked at, and one byte
    // more tells the reader that there is more.
    std::string text;
    const UserFile::Found found = configFile.read(text, InputBindings::kMaxFileSize + 1);
    if (found == UserFile::Found::Opened) {
        int taken = 0;
        // read returns the number of refused lines and stores the number of accepted ones in
        // taken.
        const int refused = inputBindings.read(text, configFile.path(), &taken);
        if (taken == 0)
            eng::logMessage(eng::LogLevel::Warning,
                            "No binding could be read from " + configFile.path() + "; the defaults are used");
        // The rewrite has only what the bindings hold: the player's file goes aside first.
        if (refused > 0 || taken == 0)
            configFile.keepAsideBeforeNextWrite();
    }
    // Only pad buttons and axes come from the preset. Keys keep what the file gave or their
    // defaults.
    if (inputBindings.allButtonsUnbound())
        applyPadPreset();
    // A file that is there is not rewritten while the game runs; one that does not open as a
    // file is put aside now, like a missing one written.
    if (found != UserFile::Found::Opened)
        saveConfig();
}

void PlayerController::applyPadPreset()
{
    // For example, a pad whose name matches no row leaves preset at kOtherPad.
    const std::string pad = joystickName(0);
    eng::logMessage(eng::LogLevel::Info, "Currently attached joypad at port 0: " + pad);
    const PadPreset* preset = &kOtherPad;
    for (const PadPreset& row : kPresets) {
        if (pad == row.name) {
            preset = &row;
            break;
        }
    }
    // The four direction buttons, then fire, pause and cancel, then the left-right, down-up and
    // fire axes: the same order as a preset's values.
    int32_t* targets[] = {&inputBindings.upButton,    &inputBindings.downButton,  &inputBindings.leftButton,
                          &inputBindings.rightButton, &inputBindings.fireButton,  &inputBindings.pauseButton,
                          &inputBindings.cancelButton, &inputBindings.leftRightAxis, &inputBindings.downUpAxis,
                          &inputBindings.fireAxis};
    for (size_t i = 0; i < preset->values.size(); ++i) {
        // kKeep leaves that binding as read or defaulted. The first row, for instance, keeps all
        // four direction buttons.
        if (preset->values[i] != kKeep)
            *targets[i] = preset->values[i];
    }
}

void PlayerController::saveConfig()
{
    configFile.write(inputBindings.write());
}

void PlayerController::endFrame()
{
    // The release flags last one sampling only: they are cleared here and set again only on a
    // transition below.
    upReleased = false;
    fireReleased = false;
    // The state of the previous sampling, taken before axes and fireHeld are overwritten.
    const bool wasUp = axes.y() < 0.0f;
    const bool wasFire = fireHeld;
    const InputBindings& b = inputBindings;

    // A press since the last sampling counts as held in this one, however short it was: a tap
    // that came and went between two steps is not lost. The presses are cleared by endStep, so
    // it counts in one sampling only.
    auto key = [this](int code) { return isKeyDownOrPressed(code) ? 1 : 0; };
    auto button = [this](int code) { return isJoystickButtonDownOrPressed(code) ? 1 : 0; };
    // A negative axis index means unbound and reads as 0.
    auto axis = [this](int index) { return index >= 0 ? joystickAxis(0, index) : 0.0f; };

    // Each source adds its own ±1. For example, the left key plus the left button gives x = 2,
    // while the left key with the right button gives 0.
    int x = key(b.left) - key(b.right);
    int y = key(b.down) - key(b.up);
    x += button(b.leftButton) - button(b.rightButton);
    y += button(b.downButton) - button(b.upButton);
    const float downUp = axis(b.downUpAxis);
    const float leftRight = axis(b.leftRightAxis);
    // A stick value beyond ±0.4 adds one unit. A downUp of 0.5 adds 1 to y, -0.5 subtracts 1, and
    // 0.3 adds nothing. leftRight is inverted so that x stays left minus right.
    y += (downUp > kStickThreshold ? 1 : 0) - (downUp < -kStickThreshold ? 1 : 0);
    x += (leftRight < -kStickThreshold ? 1 : 0) - (leftRight > kStickThreshold ? 1 : 0);
    axes = eng::Vector2f(static_cast<float>(x), static_cast<float>(y));

    // upReleased is true only when up was held in the last sampling and y is no longer negative.
    if (wasUp)
        upReleased = y >= 0;
    fireHeld = key(b.fire) == 1 || button(b.fireButton) == 1 || axis(b.fireAxis) > kStickThreshold;
    if (fireHeld != wasFire)
        eng::logMessage(eng::LogLevel::Debug, "Fire flipped.");
    // fireReleased marks only the sampling in which fire went from held to not held.
    if (wasFire)
        fireReleased = !fireHeld;
}

void PlayerController::endStep()
{
    // The step is counted even when no controller is current. The base end of frame, which clears
    // the per-step sets, runs only while one is.
    ++steps;
    if (!ext::StaticController::current.expired())
        StaticController::endFrame();
}

void PlayerController::onKeyDown(int key)
{
    StaticController::onKeyDown(key);
    // The options menu gets every key before the shortcuts below are checked.
    if (std::shared_ptr<Options> options = findOptions())
        options->onKey(key);

    std::shared_ptr<eng::Window> target = window.lock();
    if (target) {
        // Only the left Alt is tested: Alt+F4 closes the window and Alt+Return toggles full
        // screen.
        if (isKeyDown(eng::Key::LAlt) && key == functionKey(4))
            target->close();
        if (isKeyDown(eng::Key::LAlt) && key == eng::Key::Return)
            target->setFullscreen(!target->isFullscreen());
        // The size shortcuts test whether the function key is held, so they act on any key-down
        // event while it is down.
        if (isKeyDown(functionKey(1)))
            target->setSize(eng::Vector2i(600, 400));
        if (isKeyDown(functionKey(2)))
            target->setSize(eng::Vector2i(1200, 800));
        if (isKeyDown(functionKey(3)))
            target->setSize(eng::Vector2i(1800, 1200));
    }
    // Both the bound menu key and P toggle the menu, so P keeps working when the menu key is
    // rebound.
    if (key == inputBindings.menu || key == letterKey('P'))
        togglePauseMenu();
    // Leaving full screen through this binding also resets the size to 600x400. Alt+Return keeps
    // whatever size the window has.
    if (target && key == inputBindings.fullscreen) {
        if (target->isFullscreen()) {
            target->setFullscreen(false);
            target->setSize(eng::Vector2i(600, 400));
        } else {
            target->setFullscreen(true);
        }
    }
}

void PlayerController::onJoystickButtonDown(int joystick, int button, int rawButton)
{
    StaticController::onJoystickButtonDown(joystick, button, rawButton);
    // The pause toggle runs first, so the menu found next may be one this press just opened or
    // just marked destroyed.
    if (button == inputBindings.pauseButton)
        togglePauseMenu();
    if (std::shared_ptr<Options> options = findOptions())
        options->onJoystickButton(button);
    eng::logMessage(eng::LogLevel::Debug, "Joypad button pressed " + buttonName(button));
}

void PlayerController::onJoystickButtonUp(int joystick, int button, int rawButton)
{
    StaticController::onJoystickButtonUp(joystick, button, rawButton);
}

void PlayerController::onJoystickAxis(int joystick, int axis, float value)
{
    StaticController::onJoystickAxis(joystick, axis, value);
    if (value > kMenuAxisThreshold || value < -kMenuAxisThreshold) {
        if (std::shared_ptr<Options> options = findOptions())
            options->onJoystickAxis(axis);
    }
}

void PlayerController::togglePauseMenu()
{
    if (!currentRoom)
        return;
    if (std::shared_ptr<Options> options = findOptions()) {
        // An open menu stays while it is customizing or while a cutscene object exists. Otherwise
        // it is only marked, and the room's removal pass takes it out.
        if (options->customizing || currentRoom->findFirst(ObjectType::Cutscenes))
            return;
        options->destroy();
        return;
    }
    // Opening requires no Player or Screen object, exactly one UVromer, a zero play-tutorial byte
    // in the save (or no game data), and that UVromer reporting idle.
    if (currentRoom->findFirst(ObjectType::Player) || currentRoom->findFirst(ObjectType::Screen))
        return;
    if (currentRoom->count(ObjectType::UVromer) != 1)
        return;
    if (gameData && gameData->record()[kPlayTutorialByte] != 0)
        return;
    // A UVromer that is not an IdleState counts as not idle, so the menu does not open.
    const auto* submarine = dynamic_cast<const IdleState*>(currentRoom->findFirst(ObjectType::UVromer).get());
    if (!submarine || !submarine->isIdle())
        return;
    // The menu is created at the origin of the current room.
    currentRoom->create<Options>(0.0f, 0.0f);
}

} // namespace vo
