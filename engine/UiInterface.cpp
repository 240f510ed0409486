/*
 * Gives the user-interface library a clock that starts when the interface is made, and a render
 * hook that only logs.
 */
#include "engine/UiInterface.h"

#include "engine/Log.h"
#include "engine/Timer.h"
#include "engine/Window.h"

namespace eng {

void RocketRenderInterfaceGraphicsImpl::render(std::weak_ptr<void> item)
{
    logMessage(LogLevel::Error, "Reimplement this!");
}

RocketInterface::RocketInterface(const std::shared_ptr<Window>& window)
    : m_graphics(std::make_unique<RocketRenderInterfaceGraphicsImpl>(this)),
      m_clock(std::make_shared<Timer>()),
      m_window(window)
{
}

RocketInterface::~RocketInterface()
{
    m_reserved.clear();
    // Only the weak reference is dropped here; the window itself lives on with its owners.
    m_window.reset();
    m_clock.reset();
    m_graphics.reset();
}

double RocketInterface::elapsedSeconds() { return m_clock->elapsed(); }

} // namespace eng
