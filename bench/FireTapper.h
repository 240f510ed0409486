#pragma once
// Input for a benchmark that starts the game: nothing held but fire (X), which reads as held on
// every other step of the player controller, so that the start-up dialogs, each waiting for a
// fire release, are answered as a player tapping fire would.
#include <SDL_keycode.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/InputState.h"
#include "game/framework/Globals.h"
#include "game/framework/PlayerController.h"

namespace benchgame {

class FireTapper : public eng::InputState {
public:
    bool isSdlKeyDown(int sdlKey) override
    {
        return sdlKey == SDLK_x && vo::playerController && vo::playerController->steps % 2 == 0;
    }
    uint32_t mouseButtonMask() override { return 0; }
    bool isSdlJoystickButtonDown(int, int) override { return false; }
    int16_t joystickAxis(int, int) override { return 0; }
    std::string joystickName(int) override { return ""; }
};

// Runs the application's start with fire tapped, then gives input back to SDL.
template <class App>
void startTappingFire(App& app)
{
    eng::setInputState(std::make_shared<FireTapper>());
    app.start();
    eng::setInputState(nullptr);
}

} // namespace benchgame
