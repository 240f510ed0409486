/*
 * Builds the engine root. It creates the default log and the helper objects, then tears them down
 * with the published default log cleared first and the owned log released last. It also keeps a
 * process-wide compatibility flag and an integer settings map that every Core shares through
 * static members.
 */
#include "engine/Core.h"

#include <GL/glew.h>

#include "engine/Log.h"
#include "mod/gfx-gles/eng/GlHelpers.h"

namespace eng {

namespace {
bool s_compatibility = false;

// A function-local static, so the map is created on first use whatever the order of static
// initialisation.
std::map<std::string, int32_t>& settings()
{
    static std::map<std::string, int32_t> map;
    return map;
}
} // namespace

void CoreGraphicsInfo::log()
{
    // The flag is set before OpenGL is queried, so it reads as logged even when the returned
    // strings are empty.
    m_logged = true;
    const std::string vendor = getGlString(GL_VENDOR);
    const std::string renderer = getGlString(GL_RENDERER);
    logMessage(LogLevel::Info, "Graphics Card: " + vendor + " - " + renderer);
    logMessage(LogLevel::Info, "OpenGL Version: " + getGlString(GL_VERSION));
    logMessage(LogLevel::Info, "GLSL Version: " + getGlString(GL_SHADING_LANGUAGE_VERSION));
    logMessage(LogLevel::Info, "Extensions: " + getGlString(GL_EXTENSIONS));
}

// The data root is stored before the log exists: the log's HTML template lives under it.
Core::Core(const Path& dataRoot)
    : m_graphicsInfo(std::make_unique<CoreGraphicsInfo>()),
      m_dynamics(std::make_unique<CoreDynamicsImpl>(this)),
      m_script(std::make_unique<CoreScriptImpl>()),
      m_dataRoot(dataRoot.toString())
{
    m_log = std::make_shared<Log>(Path("eng_Log"), this);
    defaultLog = m_log;
}

Core::~Core()
{
    // The published default is cleared first, so nothing reaches the log through it while its
    // owner is being taken apart; the log itself is released last.
    defaultLog.reset();
    m_dataRoot.clear();
    m_script.reset();
    m_dynamics.reset();
    m_graphicsInfo.reset();
    m_log.reset();
}

void Core::logGraphicsInfo() { m_graphicsInfo->log(); }
bool Core::graphicsInfoLogged() const { return m_graphicsInfo->logged(); }

void Core::setCompatibilityMode(bool on) { s_compatibility = on; }
bool Core::compatibilityMode() { return s_compatibility; }

bool Core::hasValue(const std::string& name)
{
    return settings().count(name) != 0;
}

int32_t Core::getValue(const std::string& name)
{
    const auto it = settings().find(name);
    // An unknown name reads as 0, the same as a stored 0; use hasValue to tell the two apart.
    return it == settings().end() ? 0 : it->second;
}

void Core::setValue(const std::string& name, int32_t value)
{
    settings()[name] = value;
}

std::string Core::platformName()
{
    // This always answers "Linux".
    return "Linux";
}

} // namespace eng
