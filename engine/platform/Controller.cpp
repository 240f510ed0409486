/*
 * Turns dispatched input events into calls to the controller's on-handlers, and answers polling
 * questions about keys, mouse buttons and joysticks from the shared input state. connect registers
 * the controller with a dispatcher, and receive then picks a handler by the payload's kind. The
 * query methods map engine key and button numbers to SDL ones before reading the state.
 */
#include "engine/platform/Controller.h"

#include "engine/platform/InputState.h"

namespace eng {

void Controller::receive(std::shared_ptr<Event> event)
{
    // Only events whose type equals InputEvent::Type are handled, including those that arrive
    // under the other registered type.
    if (!event || event->type() != InputEvent::Type)
        return;
    // Another event class may answer the same type number; only input events carry a payload.
    const auto* input = dynamic_cast<const InputEvent*>(event.get());
    if (!input)
        return;
    const InputPayload& p = input->payload();
    switch (p.kind) {
    case MouseMove: onMouseMove(p.mouseX, p.mouseY); break;
    // Kind2 passes the payload's mouseY on as a float.
    case Kind2: onInputKind2(static_cast<float>(p.mouseY)); break;
    case KeyDown: onKeyDown(p.key); break;
    case KeyUp: onKeyUp(p.key); break;
    case MouseButtonDown: onMouseButtonDown(p.mouseButton); break;
    case MouseButtonUp: onMouseButtonUp(p.mouseButton); break;
    case JoystickButtonDown:
        onJoystickButtonDown(p.joystickIndex, p.joystickButton, p.rawJoystickButton);
        break;
    case JoystickButtonUp:
        onJoystickButtonUp(p.joystickIndex, p.joystickButton, p.rawJoystickButton);
        break;
    case JoystickAxis: onJoystickAxis(p.joystickIndex, p.axisIndex, p.axisValue); break;
    case Kind10: onInputKind10(p.spareValue); break;
    // Any other kind is ignored.
    default: break;
    }
}

void Controller::connect(const std::shared_ptr<EventDispatcher>& dispatcher)
{
    if (!dispatcher)
        return;
    // shared_from_this requires the controller to be owned by a std::shared_ptr already; the same
    // controller is added under two type numbers.
    dispatcher->addReceiver(1, shared_from_this());
    dispatcher->addReceiver(InputEvent::Type, shared_from_this());
}

bool Controller::isKeyDown(int key) const
{
    if (key == Key::Invalid)
        return false;
    // A key that maps to SDL key 0 has no SDL counterpart and counts as up.
    const int sdlKey = keyToSdlKey(key);
    return sdlKey != 0 && inputState().isSdlKeyDown(sdlKey);
}

bool Controller::isMouseButtonDown(int button) const
{
    if (button < 1 || button > 5)
        return false;
    // Button n is bit n - 1 of the mask. For example, mask 5 (binary 101) means buttons 1 and 3
    // are down.
    return (inputState().mouseButtonMask() >> (button - 1) & 1u) != 0;
}

bool Controller::isJoystickButtonDown(int button) const
{
    const int sdlButton = joystickButtonToSdlButton(button);
    // Button 0 and buttons with no SDL mapping count as up.
    if (button == 0 || sdlButton < 0)
        return false;
    // Pads 0 to 3 are checked, and a press on any one of them counts.
    for (int pad = 0; pad < 4; ++pad) {
        if (inputState().isSdlJoystickButtonDown(pad, sdlButton))
            return true;
    }
    return false;
}

float Controller::joystickAxis(int joystick, int axis) const
{
    // Scales the raw axis value. For example, 32767 gives 1.0, 16384 about 0.5, and -32768
    // slightly below -1.0.
    return static_cast<float>(inputState().joystickAxis(joystick, axis)) * (1.0f / 32767.0f);
}

std::string Controller::joystickName(int joystick) const
{
    return inputState().joystickName(joystick);
}

} // namespace eng
