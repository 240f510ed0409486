#pragma once
// The receiver input consumers derive from: one overridable slot per input kind, plus
// queries of what is held down now.
#include <memory>
#include <string>

#include "engine/platform/EventDispatcher.h"

namespace eng {

class Controller : public EventReceiver, public std::enable_shared_from_this<Controller> {
public:
    Controller() = default;
    ~Controller() override = default;

    // Input events go to the slot of their kind; anything else is ignored.
    void receive(std::shared_ptr<Event> event) override;
    void onRegistered(std::shared_ptr<EventDispatcher> dispatcher) override {}

    virtual void onKeyDown(int key) {}
    virtual void onKeyUp(int key) {}
    virtual void onMouseMove(int x, int y) {}
    virtual void onInputKind2(float value) {}
    virtual void onMouseButtonDown(int button) {}
    virtual void onMouseButtonUp(int button) {}
    virtual void onJoystickButtonDown(int joystick, int button, int rawButton) {}
    virtual void onJoystickButtonUp(int joystick, int button, int rawButton) {}
    virtual void onJoystickAxis(int joystick, int axis, float value) {}
    virtual void onInputKind10(int value) {}
    virtual void endFrame() {}

    // Registers this controller for event types 1 and 2 (so onRegistered runs twice).
    void connect(const std::shared_ptr<EventDispatcher>& dispatcher);

    // Held-down queries through the installed input state (engine codes).
    bool isKeyDown(int key) const;
    bool isMouseButtonDown(int button) const;
    // Any of pads 0 to 3.
    bool isJoystickButtonDown(int button) const;
    // Raw position / 32767, no dead zone.
    float joystickAxis(int joystick, int axis) const;
    std::string joystickName(int joystick) const;
};

} // namespace eng
