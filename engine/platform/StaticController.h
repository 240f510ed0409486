#pragma once
// The frame input controller: which keys and pad buttons went down or up since the last
// endFrame, and where each pad axis stands now and stood at that endFrame.
#include <bitset>
#include <map>
#include <memory>
#include <utility>

#include "engine/platform/Controller.h"

namespace ext {

class StaticController : public eng::Controller {
public:
    static constexpr int KeyBits = 133;
    static constexpr int ButtonBits = 37;
    using AxisKey = std::pair<int, int>; // (pad, axis)
    using AxisMap = std::map<AxisKey, float>;

    StaticController() = default;
    ~StaticController() override = default;

    // Makes this the current controller.
    void onRegistered(std::shared_ptr<eng::EventDispatcher> dispatcher) override;
    // Codes outside the recorded ranges (keys 0-132, buttons 0-36) are ignored.
    void onKeyDown(int key) override;
    void onKeyUp(int key) override;
    void onJoystickButtonDown(int joystick, int button, int rawButton) override;
    void onJoystickButtonUp(int joystick, int button, int rawButton) override;
    void onJoystickAxis(int joystick, int axis, float value) override;
    // Clears the four sets and remembers the axes as they stand.
    void endFrame() override;

    // False for codes outside the recorded ranges.
    bool wasKeyPressed(int key) const;
    bool wasKeyReleased(int key) const;
    bool wasJoystickButtonPressed(int button) const;
    bool wasJoystickButtonReleased(int button) const;

    // Held now, or pressed since the last endFrame: a press let go again before anything looked
    // still counts, once. Code 0 (unbound, or a key or button without an engine code) never
    // does.
    bool isKeyDownOrPressed(int key) const;
    bool isJoystickButtonDownOrPressed(int button) const;

    // previous < threshold <= current (after ensureAxis).
    bool axisRoseAbove(int joystick, int axis, float threshold);
    // previous > threshold >= current (after ensureAxis).
    bool axisFellBelow(int joystick, int axis, float threshold);
    // A pair not yet remembered at an endFrame is zeroed in both maps.
    void ensureAxis(int joystick, int axis);

    const AxisMap& currentAxes() const { return m_currentAxes; }
    const AxisMap& previousAxes() const { return m_previousAxes; }

    // The program-wide current controller; never keeps it alive.
    static std::weak_ptr<StaticController> current;

private:
    std::bitset<KeyBits> m_keysPressed;
    std::bitset<KeyBits> m_keysReleased;
    std::bitset<ButtonBits> m_buttonsPressed;
    std::bitset<ButtonBits> m_buttonsReleased;
    AxisMap m_currentAxes;
    AxisMap m_previousAxes;
};

} // namespace ext
