#pragma once
#include <memory>

namespace eng {

class Thread;

class ThreadConcurrencyImpl {
public:
    explicit ThreadConcurrencyImpl(Thread* thread) : m_thread(thread) {}
    virtual ~ThreadConcurrencyImpl() = default;
    static void sleepMilliseconds(int milliseconds);

private:
    Thread* m_thread;
};

// Holds an optional task; never starts a thread. Its working operation is sleeping.
class Thread {
public:
    explicit Thread(const std::shared_ptr<void>& task = nullptr);
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Suspends the calling thread for seconds x 1000 ms, truncated toward zero.
    static void sleep(float seconds);
    static int toMilliseconds(float seconds);

private:
    ThreadConcurrencyImpl* m_impl;
    std::weak_ptr<void> m_task;
};

} // namespace eng
