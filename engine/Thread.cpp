/*
 * Converts seconds to clamped milliseconds for the platform sleep and keeps a weak reference to an
 * optional task.
 */
#include "engine/Thread.h"

namespace eng {

Thread::Thread(const std::shared_ptr<void>& task) : m_impl(new ThreadConcurrencyImpl(this)), m_task(task) {}

Thread::~Thread()
{
    m_task.reset();
    delete m_impl;
}

int Thread::toMilliseconds(float seconds)
{
    const float ms = seconds * 1000.0f;
    // NaN, zero and negative values give 0; for example, 2.5 s gives 2500.
    if (!(ms > 0.0f))
        return 0;
    if (ms >= 2147483647.0f)
        return 2147483647;
    return static_cast<int>(ms);
}

void Thread::sleep(float seconds)
{
    ThreadConcurrencyImpl::sleepMilliseconds(toMilliseconds(seconds));
}

} // namespace eng
