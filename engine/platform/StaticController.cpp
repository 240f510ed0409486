/*
 * Records, per frame, which keys and pad buttons went down or up and where each pad axis stands,
 * for queries made between input events and endFrame. The on* handlers only set bits in four
 * bitsets or store an axis value; endFrame then clears the bits and copies the current axes into
 * the previous ones, so edge queries compare against the last endFrame. The axis edge tests call
 * ensureAxis first, which can change both maps.
 */
#include "engine/platform/StaticController.h"

namespace ext {

// Set by onRegistered and left expired once the registered controller is destroyed.
std::weak_ptr<StaticController> StaticController::current;

namespace {

// A negative code or one at or past N, such as 133 for the key set, is dropped; the sign is tested
// before the cast so a negative code cannot wrap to a huge index.
template <size_t N>
void setBit(std::bitset<N>& bits, int code)
{
    if (code >= 0 && static_cast<size_t>(code) < N)
        bits.set(static_cast<size_t>(code));
}

template <size_t N>
bool testBit(const std::bitset<N>& bits, int code)
{
    return code >= 0 && static_cast<size_t>(code) < N && bits.test(static_cast<size_t>(code));
}

} // namespace

void StaticController::onRegistered(std::shared_ptr<eng::EventDispatcher> dispatcher)
{
    // shared_from_this needs this object to be owned by a shared_ptr already.
    current = std::static_pointer_cast<StaticController>(shared_from_this());
}

// Pressed and released are separate sets, so a key that goes down and up in one frame shows in
// both.
void StaticController::onKeyDown(int key) { setBit(m_keysPressed, key); }
void StaticController::onKeyUp(int key) { setBit(m_keysReleased, key); }

void StaticController::onJoystickButtonDown(int joystick, int button, int rawButton)
{
    setBit(m_buttonsPressed, button);
}

void StaticController::onJoystickButtonUp(int joystick, int button, int rawButton)
{
    setBit(m_buttonsReleased, button);
}

void StaticController::onJoystickAxis(int joystick, int axis, float value)
{
    m_currentAxes[{joystick, axis}] = value;
}

void StaticController::endFrame()
{
    m_keysPressed.reset();
    m_keysReleased.reset();
    m_buttonsPressed.reset();
    m_buttonsReleased.reset();
    // The four sets are cleared and the axes are copied, so each edge query covers one frame.
    m_previousAxes = m_currentAxes;
}

bool StaticController::wasKeyPressed(int key) const { return testBit(m_keysPressed, key); }
bool StaticController::wasKeyReleased(int key) const { return testBit(m_keysReleased, key); }

bool StaticController::wasJoystickButtonPressed(int button) const
{
    return testBit(m_buttonsPressed, button);
}

bool StaticController::wasJoystickButtonReleased(int button) const
{
    return testBit(m_buttonsReleased, button);
}

bool StaticController::isKeyDownOrPressed(int key) const
{
    // isKeyDown comes from the base controller.
    return key != 0 && (isKeyDown(key) || wasKeyPressed(key));
}

bool StaticController::isJoystickButtonDownOrPressed(int button) const
{
    return button != 0 && (isJoystickButtonDown(button) || wasJoystickButtonPressed(button));
}

void StaticController::ensureAxis(int joystick, int axis)
{
    const AxisKey pair{joystick, axis};
    if (m_previousAxes.count(pair) != 0)
        return;
    m_previousAxes[pair] = 0.0f;
    m_currentAxes[pair] = 0.0f;
}

bool StaticController::axisRoseAbove(int joystick, int axis, float threshold)
{
    ensureAxis(joystick, axis);
    const AxisKey pair{joystick, axis};
    // Example: previous 0.3, current 0.6, threshold 0.5 gives true; current exactly 0.5 also gives
    // true; previous 0.5 gives false.
    return m_previousAxes[pair] < threshold && threshold <= m_currentAxes[pair];
}

bool StaticController::axisFellBelow(int joystick, int axis, float threshold)
{
    ensureAxis(joystick, axis);
    const AxisKey pair{joystick, axis};
    return m_previousAxes[pair] > threshold && threshold >= m_currentAxes[pair];
}

} // namespace ext
