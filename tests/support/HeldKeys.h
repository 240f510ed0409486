#pragma once
// Keys held by the test, read through the engine's input seam; no mouse, no pad.
#include <cstdint>
#include <set>
#include <string>

#include "engine/platform/InputState.h"

namespace testenv {

class HeldKeys : public eng::InputState {
public:
    bool isSdlKeyDown(int sdlKey) override { return keys.count(sdlKey) != 0; }
    uint32_t mouseButtonMask() override { return 0; }
    bool isSdlJoystickButtonDown(int, int) override { return false; }
    int16_t joystickAxis(int, int) override { return 0; }
    std::string joystickName(int) override { return ""; }
    std::set<int> keys;
};

} // namespace testenv
