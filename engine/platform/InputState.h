#pragma once
// What is held down right now. Controllers read keyboard, mouse and pad state only through
// this seam; the default reads SDL's state as of the last event pump, tests install their own.
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class InputState {
public:
    virtual ~InputState() = default;
    // An SDL key code: whether the key at its scancode is pressed.
    virtual bool isSdlKeyDown(int sdlKey) = 0;
    // SDL's mouse button mask (bit n for button n + 1).
    virtual uint32_t mouseButtonMask() = 0;
    // Whether SDL button `sdlButton` of pad `joystick` is down.
    virtual bool isSdlJoystickButtonDown(int joystick, int sdlButton) = 0;
    // The raw 16-bit position of an axis; 0 when the pad or axis is unknown.
    virtual int16_t joystickAxis(int joystick, int axis) = 0;
    // SDL's name of the pad; "" when it has none.
    virtual std::string joystickName(int joystick) = 0;
};

// The state every controller reads.
InputState& inputState();
// Installs a state source; nullptr restores SDL's.
void setInputState(std::shared_ptr<InputState> state);

} // namespace eng
