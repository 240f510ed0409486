#pragma once
// Adapter for a user-interface library: the library's clock, and a stand-in for its drawing.
#include <memory>
#include <vector>

namespace eng {

class RocketInterface;
class Timer;
class Window;

class RocketRenderInterfaceGraphicsImpl {
public:
    explicit RocketRenderInterfaceGraphicsImpl(RocketInterface* owner) : m_owner(owner) {}
    virtual ~RocketRenderInterfaceGraphicsImpl() = default;
    // Draws nothing yet; says so at Error.
    void render(std::weak_ptr<void> item);
    RocketInterface* owner() const { return m_owner; }

private:
    RocketInterface* m_owner;
};

class RocketInterface {
public:
    explicit RocketInterface(const std::shared_ptr<Window>& window);
    virtual ~RocketInterface();
    RocketInterface(const RocketInterface&) = delete;
    RocketInterface& operator=(const RocketInterface&) = delete;

    // Seconds since the interface was made.
    virtual double elapsedSeconds();
    RocketRenderInterfaceGraphicsImpl& graphics() { return *m_graphics; }
    std::shared_ptr<Window> window() const { return m_window.lock(); }

private:
    std::unique_ptr<RocketRenderInterfaceGraphicsImpl> m_graphics;
    std::shared_ptr<Timer> m_clock;
    std::weak_ptr<Window> m_window;
    std::vector<int> m_reserved;
};

} // namespace eng
