#pragma once
// The player's per-step input: a movement vector, a fire flag and two release flags sampled
// from held (or since pressed) keys, pad buttons and pad axes once per step, the key bindings of "input0.txt",
// and the global shortcuts (options menu, full screen, window sizes, closing the window).
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/platform/StaticController.h"
#include "game/framework/InputBindings.h"
#include "game/framework/UserFile.h"

namespace eng {
class Window;
}

namespace vo {

class PlayerController : public ext::StaticController {
public:
    // Keeps a weak reference to the window (vo::window when none is given) and sets the nine
    // key bindings to their defaults; the pad bindings are left as they are.
    explicit PlayerController(const std::shared_ptr<eng::Window>& window = nullptr);
    // Writes the bindings back.
    ~PlayerController() override;

    // The values of the last endFrame. x = left - right, y = down - up, each within -3..3.
    const eng::Vector2f* getAxes() const { return &axes; }
    bool isFireHeld() const { return fireHeld; }
    bool isUpReleased() const { return upReleased; }
    bool isFireReleased() const { return fireReleased; }

    // Becomes the current controller, then loads the bindings.
    void onRegistered(std::shared_ptr<eng::EventDispatcher> dispatcher) override;
    void onKeyDown(int key) override;
    void onJoystickButtonDown(int joystick, int button, int rawButton) override;
    void onJoystickButtonUp(int joystick, int button, int rawButton) override;
    void onJoystickAxis(int joystick, int axis, float value) override;
    // Samples the held state into the movement vector and the flags; a key or pad button
    // pressed since the last sampling counts as held, even when it was let go already.
    void endFrame() override;
    // Clears the pressed and released sets of the step (the base end of frame).
    void endStep();

    // Writes "input0.txt" in the per-user folder when it does not hold the bindings already.
    // When the file read at start had lines the bindings could not take, or none they could, or
    // did not open as a file, the first write keeps it beside the new one (".bad", ".bad2", ...)
    // so that nothing the player wrote is lost.
    void saveConfig();
    // Opens or closes the options menu in the current room.
    void togglePauseMenu();
    // The path of "input0.txt".
    static std::string configPath();

    // endStep calls so far.
    unsigned steps = 0;

    // The code of the key name (exact, case-sensitive); 0 for anything else.
    static int keyFromName(const std::string& name);
    // "Invalid", "Action0".."Action23", "A", "B", "X", "Y", "LeftShoulder", ..., "Count".
    static std::string buttonName(int code);

private:
    void loadConfig();
    void applyPadPreset();

    eng::Vector2f axes{0.0f, 0.0f};
    bool fireHeld = false;
    bool upReleased = false;
    bool fireReleased = false;
    std::weak_ptr<eng::Window> window;
    UserFile configFile;
    bool configLoaded = false;
};

} // namespace vo
