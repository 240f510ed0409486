/*
 * Sends an application's error reports to the log at Error level and its sleep requests to the
 * thread layer, and drives one application object through its whole lifecycle.
 */
#include "engine/Application.h"

#include "engine/Log.h"
#include "engine/Thread.h"

namespace eng {

void ApplicationImpl::reportError(const std::string& message)
{
    logMessage(LogLevel::Error, message);
}

void ApplicationImpl::sleep(float seconds)
{
    Thread::sleep(seconds);
}

void Application::run(const std::shared_ptr<Application>& app)
{
    // The calls are not guarded, so an exception thrown by start or update skips end.
    app->start();
    while (!app->isDone())
        app->update();
    app->end();
}

} // namespace eng
