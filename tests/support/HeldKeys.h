#pragma once
// Keys held by the test, read through the engine's input seam; no mouse, no pad.
#include <SDL_keycode.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "engine/platform/InputState.h"
#include "game/framework/Globals.h"
#include "game/framework/PlayerController.h"

namespace testenv {

class HeldKeys : public eng::InputState {
public:
    bool isSdlKeyDown(int sdlKey) override
    {
        if (tapFire && sdlKey == SDLK_x)
            return vo::playerController && vo::playerController->steps % 2 == 0;
        return keys.count(sdlKey) != 0;
    }
    uint32_t mouseButtonMask() override { return 0; }
    bool isSdlJoystickButtonDown(int, int) override { return false; }
    int16_t joystickAxis(int, int) override { return 0; }
    std::string joystickName(int) override { return ""; }
    std::set<int> keys;
    // While set, the fire key (X) reads as held on every other step of the program's player
    // controller and as up on the steps between, whatever `keys` holds: a player tapping fire,
    // so that the start-up dialogs, each waiting for a fire release, go on by themselves.
    bool tapFire = false;
};

// Starts the application with fire tapped, so that the start-up dialogs are answered as a player
// would, then gives input back to SDL.
template <class App>
void startTappingFire(App& app)
{
    auto tapping = std::make_shared<HeldKeys>();
    tapping->tapFire = true;
    eng::setInputState(tapping);
    app.start();
    eng::setInputState(nullptr);
}

} // namespace testenv
