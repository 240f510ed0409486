/*
 * Puts the calling thread to sleep for a whole number of milliseconds.
 */
#include <chrono>
#include <thread>

#include "engine/Thread.h"

namespace eng {

void ThreadConcurrencyImpl::sleepMilliseconds(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace eng
