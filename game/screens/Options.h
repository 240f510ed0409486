#pragma once
// The options menu (object type 53). Its rows and prompts come with the screens; this holds
// the palette row and the control-customizing state the player controller talks to.
#include "game/framework/Object.h"

namespace vo {

class Options : public Object {
public:
    static constexpr int kEscapeKey = 47;

    Options() : Object(53) {}

    // Steps the selected palette by `delta` within 0..15 (stopping at the ends) and sets the
    // background colour to colour 5 of the new palette.
    void stepPalette(int delta);

    // While customizing, each call takes the input for the binding being asked for and moves
    // to the next prompt (Escape skips a key binding); otherwise they do nothing.
    void onKey(int key);
    void onJoystickButton(int button);
    void onJoystickAxis(int axis);

    // True while the menu waits for the input of a binding.
    bool customizing = false;
    // The prompt being asked for, and the last input taken (-1 after a skip).
    int prompt = 0;
    int lastInput = -1;

private:
    void take(int input);
};

} // namespace vo
