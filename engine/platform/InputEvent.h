#pragma once
// Events, the engine's input kinds and key and pad button codes, and the translation between
// SDL codes and engine codes.
#include <cstdint>
#include <string>

namespace eng {

// Base of every dispatched event; receivers register per event type.
class Event {
public:
    virtual ~Event() = default;
    virtual int32_t type() const = 0;
};

enum InputKind : int32_t {
    MouseMove = 1,
    Kind2 = 2,
    KeyDown = 3,
    KeyUp = 4,
    MouseButtonDown = 5,
    MouseButtonUp = 6,
    JoystickButtonDown = 7,
    JoystickButtonUp = 8,
    JoystickAxis = 9,
    Kind10 = 10,
};

// What one input event carries; each kind fills only its own fields.
struct InputPayload {
    int32_t kind = 0;
    int32_t mouseX = 0;
    int32_t mouseY = 0;
    int32_t key = 0;
    int32_t joystickButton = 0;
    int32_t rawJoystickButton = 0;
    int32_t mouseButton = 0;
    int32_t axisIndex = 0;
    float axisValue = 0.0f;
    int32_t joystickIndex = 0;
    int32_t spareValue = 0;
    std::string joystickName;
};

class InputEvent : public Event {
public:
    static constexpr int32_t Type = 2;

    explicit InputEvent(const InputPayload& payload) : m_payload(payload) {}
    int32_t type() const override { return Type; }
    const InputPayload& payload() const { return m_payload; }

private:
    InputPayload m_payload;
};

// Engine key codes 0 to 133; KeyCount (133, "Count") names no key.
namespace Key {
enum : int32_t {
    Invalid = 0,
    A = 1, Z = 26,
    Num0 = 27, Num9 = 36,
    Numpad0 = 37, Numpad9 = 46,
    Escape = 47, LControl, LShift, LAlt, LSystem, RControl, RShift, RAlt, RSystem, Menu,
    LBracket, RBracket, SemiColon, Comma, Period, Quote, Slash, BackSlash, Tilde, Equal, Dash,
    Space, Return, Back, Tab, PageUp, PageDown, End, Home, Insert, Delete, Add, Subtract,
    Multiply, Divide, Backspace, Left, Right, Up, Down, Pause,
    F1 = 88, F15 = 102,
    Clear = 103, Exclaim, Hash, Dollar, Ampersand, LeftParenthesis, RightParenthesis, Asterisk,
    Plus, Minus, Colon, Less, Equals, Greater, Question, At, LeftBracket, RightBracket, Caret,
    Underscore, BackQuote, NumLock, CapsLock, ScrollLock, Mode, Help, PrintScreen, SysReq, Power,
    Undo,
    Count = 133,
};
}

// Engine pad button codes 0 to 36 (no names).
constexpr int32_t JoystickButtonCount = 37;

// "Invalid" for 0 and every code outside 0 to 133.
std::string keyName(int key);
// 0 for any SDL key without an engine code.
int sdlKeyToKey(int sdlKey);
// The first SDL key of the code's row; 0 for codes without one.
int keyToSdlKey(int key);
// 1 to 5 unchanged, anything else 0.
int sdlMouseButtonToButton(int sdlButton);
// SDL buttons 0 to 23 give 1 to 24; anything else 0.
int sdlJoystickButtonToButton(int sdlButton);
// The SDL button read when polling an engine button; -1 when none is read.
int joystickButtonToSdlButton(int button);

} // namespace eng
