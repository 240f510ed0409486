/*
 * Translates between SDL codes and the engine's key, mouse and pad button codes, and gives names
 * to key codes. Keys go through one table of rows, searched linearly in both directions: an SDL
 * key maps to the code of its row, and a code maps back to the SDL key of its first row. Names
 * come from a separate array indexed by code, which the static assertion keeps in step with the
 * enum. Mouse and pad buttons are translated by arithmetic alone.
 */
#include "engine/platform/InputEvent.h"

#include <SDL.h>

#include <array>

namespace eng {

// The enum numbers most codes implicitly, so adding or dropping one name shifts the rest; pinning
// two of them makes such a shift fail to build instead of giving keys the wrong names.
static_assert(Key::Pause == 87 && Key::Undo == 132, "key codes out of step with their names");

namespace {

// Indexed by engine code: entry 0 is "Invalid" and entry 133 is "Count", so the 134 entries cover
// every code from 0 to Key::Count.
const std::array<const char*, 134> KeyNames = {
    "Invalid",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9",
    "Numpad0", "Numpad1", "Numpad2", "Numpad3", "Numpad4",
    "Numpad5", "Numpad6", "Numpad7", "Numpad8", "Numpad9",
    "Escape", "LControl", "LShift", "LAlt", "LSystem", "RControl", "RShift", "RAlt", "RSystem",
    "Menu", "LBracket", "RBracket", "SemiColon", "Comma", "Period", "Quote", "Slash",
    "BackSlash", "Tilde", "Equal", "Dash", "Space", "Return", "Back", "Tab", "PageUp",
    "PageDown", "End", "Home", "Insert", "Delete", "Add", "Subtract", "Multiply", "Divide",
    "Backspace", "Left", "Right", "Up", "Down", "Pause",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15",
    "Clear", "Exclaim", "Hash", "Dollar", "Ampersand", "LeftParenthesis", "RightParenthesis",
    "Asterisk", "Plus", "Minus", "Colon", "Less", "Equals", "Greater", "Question", "At",
    "LeftBracket", "RightBracket", "Caret", "Underscore", "BackQuote", "NumLock", "CapsLock",
    "ScrollLock", "Mode", "Help", "PrintScreen", "SysReq", "Power", "Undo",
    "Count",
};

struct KeyRow {
    int32_t key;
    SDL_Keycode sdl;
};

// Rows in code order; a code listed twice is read through its first SDL key when polled.
const KeyRow KeyRows[] = {
    {Key::A + 0, SDLK_a}, {Key::A + 1, SDLK_b}, {Key::A + 2, SDLK_c}, {Key::A + 3, SDLK_d},
    {Key::A + 4, SDLK_e}, {Key::A + 5, SDLK_f}, {Key::A + 6, SDLK_g}, {Key::A + 7, SDLK_h},
    {Key::A + 8, SDLK_i}, {Key::A + 9, SDLK_j}, {Key::A + 10, SDLK_k}, {Key::A + 11, SDLK_l},
    {Key::A + 12, SDLK_m}, {Key::A + 13, SDLK_n}, {Key::A + 14, SDLK_o}, {Key::A + 15, SDLK_p},
    {Key::A + 16, SDLK_q}, {Key::A + 17, SDLK_r}, {Key::A + 18, SDLK_s}, {Key::A + 19, SDLK_t},
    {Key::A + 20, SDLK_u}, {Key::A + 21, SDLK_v}, {Key::A + 22, SDLK_w}, {Key::A + 23, SDLK_x},
    {Key::A + 24, SDLK_y}, {Key::A + 25, SDLK_z},
    {Key::Num0 + 0, SDLK_0}, {Key::Num0 + 1, SDLK_1}, {Key::Num0 + 2, SDLK_2},
    {Key::Num0 + 3, SDLK_3}, {Key::Num0 + 4, SDLK_4}, {Key::Num0 + 5, SDLK_5},
    {Key::Num0 + 6, SDLK_6}, {Key::Num0 + 7, SDLK_7}, {Key::Num0 + 8, SDLK_8},
    {Key::Num0 + 9, SDLK_9},
    {Key::Numpad0 + 0, SDLK_KP_0}, {Key::Numpad0 + 1, SDLK_KP_1}, {Key::Numpad0 + 2, SDLK_KP_2},
    {Key::Numpad0 + 3, SDLK_KP_3}, {Key::Numpad0 + 4, SDLK_KP_4}, {Key::Numpad0 + 5, SDLK_KP_5},
    {Key::Numpad0 + 6, SDLK_KP_6}, {Key::Numpad0 + 7, SDLK_KP_7}, {Key::Numpad0 + 8, SDLK_KP_8},
    {Key::Numpad0 + 9, SDLK_KP_9},
    {Key::Escape, SDLK_ESCAPE},
    {Key::LControl, SDLK_LCTRL},
    {Key::LShift, SDLK_LSHIFT},
    {Key::LAlt, SDLK_LALT},
    {Key::RControl, SDLK_RCTRL},
    {Key::RShift, SDLK_RSHIFT},
    {Key::RAlt, SDLK_RALT},
    {Key::Menu, SDLK_MENU},
    {Key::SemiColon, SDLK_SEMICOLON},
    {Key::Comma, SDLK_COMMA},
    {Key::Period, SDLK_PERIOD}, {Key::Period, SDLK_KP_PERIOD},
    {Key::Quote, SDLK_QUOTEDBL},
    {Key::Slash, SDLK_SLASH},
    {Key::BackSlash, SDLK_BACKSLASH},
    {Key::Tilde, SDLK_QUOTE},
    {Key::Space, SDLK_SPACE},
    {Key::Return, SDLK_RETURN}, {Key::Return, SDLK_KP_ENTER},
    {Key::Tab, SDLK_TAB},
    {Key::PageUp, SDLK_PAGEUP},
    {Key::PageDown, SDLK_PAGEDOWN},
    {Key::End, SDLK_END},
    {Key::Home, SDLK_HOME},
    {Key::Insert, SDLK_INSERT},
    {Key::Delete, SDLK_DELETE},
    {Key::Multiply, SDLK_KP_MULTIPLY},
    {Key::Divide, SDLK_KP_DIVIDE},
    {Key::Backspace, SDLK_BACKSPACE},
    {Key::Left, SDLK_LEFT},
    {Key::Right, SDLK_RIGHT},
    {Key::Up, SDLK_UP},
    {Key::Down, SDLK_DOWN},
    {Key::Pause, SDLK_PAUSE},
    {Key::F1 + 0, SDLK_F1}, {Key::F1 + 1, SDLK_F2}, {Key::F1 + 2, SDLK_F3},
    {Key::F1 + 3, SDLK_F4}, {Key::F1 + 4, SDLK_F5}, {Key::F1 + 5, SDLK_F6},
    {Key::F1 + 6, SDLK_F7}, {Key::F1 + 7, SDLK_F8}, {Key::F1 + 8, SDLK_F9},
    {Key::F1 + 9, SDLK_F10}, {Key::F1 + 10, SDLK_F11}, {Key::F1 + 11, SDLK_F12},
    {Key::F1 + 12, SDLK_F13}, {Key::F1 + 13, SDLK_F14}, {Key::F1 + 14, SDLK_F15},
    {Key::Clear, SDLK_CLEAR},
    {Key::Exclaim, SDLK_EXCLAIM},
    {Key::Hash, SDLK_HASH},
    {Key::Dollar, SDLK_DOLLAR},
    {Key::Ampersand, SDLK_AMPERSAND},
    {Key::LeftParenthesis, SDLK_LEFTPAREN},
    {Key::RightParenthesis, SDLK_RIGHTPAREN},
    {Key::Asterisk, SDLK_ASTERISK},
    {Key::Plus, SDLK_PLUS}, {Key::Plus, SDLK_KP_PLUS},
    {Key::Minus, SDLK_MINUS}, {Key::Minus, SDLK_KP_MINUS},
    {Key::Colon, SDLK_COLON},
    {Key::Less, SDLK_LESS},
    {Key::Equals, SDLK_EQUALS}, {Key::Equals, SDLK_KP_EQUALS},
    {Key::Greater, SDLK_GREATER},
    {Key::Question, SDLK_QUESTION},
    {Key::At, SDLK_AT},
    {Key::LeftBracket, SDLK_LEFTBRACKET},
    {Key::RightBracket, SDLK_RIGHTBRACKET},
    {Key::Caret, SDLK_CARET},
    {Key::Underscore, SDLK_UNDERSCORE},
    {Key::BackQuote, SDLK_BACKQUOTE},
    {Key::NumLock, SDLK_NUMLOCKCLEAR},
    {Key::CapsLock, SDLK_CAPSLOCK},
    {Key::ScrollLock, SDLK_SCROLLLOCK},
    {Key::Mode, SDLK_MODE},
    {Key::Help, SDLK_HELP},
    {Key::PrintScreen, SDLK_PRINTSCREEN},
    {Key::SysReq, SDLK_SYSREQ},
    {Key::Power, SDLK_POWER},
    {Key::Undo, SDLK_UNDO},
};

} // namespace

// Negative codes and codes past 133 fall back to entry 0, so keyName(-1) and keyName(200) both
// give "Invalid", while keyName(133) gives "Count".
std::string keyName(int key)
{
    if (key < 0 || key >= static_cast<int>(KeyNames.size()))
        return KeyNames[0];
    return KeyNames[static_cast<size_t>(key)];
}

// A code with two rows is reached from either SDL key: SDLK_RETURN and SDLK_KP_ENTER both give
// Key::Return. Codes with no row, such as LSystem, Add or Dash, are never produced.
int sdlKeyToKey(int sdlKey)
{
    for (const KeyRow& row : KeyRows) {
        if (row.sdl == sdlKey)
            return row.key;
    }
    return Key::Invalid;
}

// The first matching row wins, so keyToSdlKey(Key::Return) is SDLK_RETURN, never SDLK_KP_ENTER;
// going from SDLK_KP_ENTER to a code and back therefore gives SDLK_RETURN.
int keyToSdlKey(int key)
{
    for (const KeyRow& row : KeyRows) {
        if (row.key == key)
            return row.sdl;
    }
    return 0;
}

int sdlMouseButtonToButton(int sdlButton)
{
    return sdlButton >= 1 && sdlButton <= 5 ? sdlButton : 0;
}

// Shifts by one and keeps 0 for out-of-range input: SDL button 0 becomes 1 and 23 becomes 24,
// while 24 or -1 become 0.
int sdlJoystickButtonToButton(int sdlButton)
{
    return sdlButton >= 0 && sdlButton <= 23 ? sdlButton + 1 : 0;
}

// Codes 1 to 24 undo sdlJoystickButtonToButton. Codes 25 to 36 read SDL buttons that codes 1 to 12
// also read, so two engine codes can report the same physical button.
int joystickButtonToSdlButton(int button)
{
    if (button >= 1 && button <= 24)
        return button - 1;
    if (button == 25)
        return 0;
    // For example, code 26 reads SDL button 1 and code 32 reads SDL button 7.
    if (button >= 26 && button <= 32)
        return button - 25;
    // Code 0, negative codes and codes above 36 land on -1, so polling them reads no button.
    switch (button) {
    case 33: return 9;
    case 34: return 11;
    case 35: return 8;
    case 36: return 10;
    default: return -1;
    }
}

} // namespace eng
