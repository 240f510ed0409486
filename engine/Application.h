#pragma once
#include <memory>
#include <string>

namespace eng {

class ApplicationImpl {
public:
    virtual ~ApplicationImpl() = default;
    // Logs the message at Error.
    void reportError(const std::string& message);
    void sleep(float seconds);
};

// The one application object the entry point drives: start once, update until done, end.
class Application : public ApplicationImpl, public std::enable_shared_from_this<Application> {
public:
    Application() = default;
    ~Application() override = default;

    virtual void start() = 0;
    virtual void end() = 0;
    virtual void update() = 0;
    virtual bool isDone() = 0;

    void reportError(const std::string& message) { ApplicationImpl::reportError(message); }

    // start, update until isDone, end.
    static void run(const std::shared_ptr<Application>& app);
};

} // namespace eng
