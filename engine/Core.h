#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/Path.h"

namespace eng {

class Core;
class Log;

class CoreGraphicsInfo {
public:
    // Logs the graphics card, OpenGL and GLSL versions and the extension list at Info.
    // Needs a current OpenGL context.
    void log();
    bool logged() const { return m_logged; }

private:
    bool m_logged = false;
    std::string m_text;
};

class CoreDynamicsImpl {
public:
    explicit CoreDynamicsImpl(Core* core) : m_core(core) {}
    virtual ~CoreDynamicsImpl() = default;

private:
    Core* m_core;
};

class CoreScriptImpl {
public:
    virtual ~CoreScriptImpl() = default;
};

// The engine root: made first, released last. Creates and publishes the default log, keeps
// the data root, and offers the process-wide compatibility flag and settings map.
class Core {
public:
    explicit Core(const Path& dataRoot);
    virtual ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    const std::string& dataRoot() const { return m_dataRoot; }
    const std::shared_ptr<Log>& log() const { return m_log; }

    void logGraphicsInfo();
    bool graphicsInfoLogged() const;

    static void setCompatibilityMode(bool on);
    static bool compatibilityMode();
    static bool hasValue(const std::string& name);
    static int32_t getValue(const std::string& name);
    static void setValue(const std::string& name, int32_t value);
    static std::string platformName();

private:
    std::shared_ptr<Log> m_log;
    std::unique_ptr<CoreGraphicsInfo> m_graphicsInfo;
    std::unique_ptr<CoreDynamicsImpl> m_dynamics;
    std::unique_ptr<CoreScriptImpl> m_script;
    std::string m_dataRoot;
};

} // namespace eng
