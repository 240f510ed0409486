/*
 * Supplies the InputState every controller reads. A test can install its own through
 * setInputState; otherwise a function-local SDL-backed object answers from SDL's current keyboard,
 * mouse and joystick state.
 */
#include "engine/platform/InputState.h"

#include <SDL.h>

namespace eng {

namespace {

class SdlInputState : public InputState {
public:
    bool isSdlKeyDown(int sdlKey) override
    {
        const SDL_Scancode scancode = SDL_GetScancodeFromKey(sdlKey);
        int count = 0;
        const Uint8* keys = SDL_GetKeyboardState(&count);
        // The scancode must fall inside the array SDL returned, so SDL_SCANCODE_UNKNOWN and keys
        // without a scancode read as up.
        return keys && scancode > SDL_SCANCODE_UNKNOWN && scancode < count && keys[scancode] != 0;
    }

    uint32_t mouseButtonMask() override { return SDL_GetMouseState(nullptr, nullptr); }

    bool isSdlJoystickButtonDown(int joystick, int sdlButton) override
    {
        // Each query opens the pad by device index and closes it again, so no handle is held
        // between queries.
        SDL_Joystick* pad = SDL_JoystickOpen(joystick);
        if (!pad)
            return false;
        const bool down = SDL_JoystickGetButton(pad, sdlButton) == 1;
        SDL_JoystickClose(pad);
        return down;
    }

    int16_t joystickAxis(int joystick, int axis) override
    {
        SDL_Joystick* pad = SDL_JoystickOpen(joystick);
        if (!pad)
            return 0;
        const int16_t value = SDL_JoystickGetAxis(pad, axis);
        SDL_JoystickClose(pad);
        return value;
    }

    std::string joystickName(int joystick) override
    {
        const char* name = SDL_JoystickNameForIndex(joystick);
        return name ? std::string(name) : std::string();
    }
};

std::shared_ptr<InputState>& installed()
{
    static std::shared_ptr<InputState> state;
    return state;
}

} // namespace

InputState& inputState()
{
    static SdlInputState sdl;
    const auto& state = installed();
    // A reference to an installed state stays valid only while that state is installed: if the
    // shared pointer here is its only owner, setInputState destroys it.
    return state ? *state : static_cast<InputState&>(sdl);
}

void setInputState(std::shared_ptr<InputState> state)
{
    installed() = std::move(state);
}

} // namespace eng
