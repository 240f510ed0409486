/*
 * Builds log messages piece by piece on a Log and hands each finished text to a platform writer
 * and to any extra output streams. A message keeps its text and level in the Log until endMessage
 * writes and clears it; write then resets the level to Debug. The thresholds and extra streams are
 * shared by every Log. The free functions go through either the process-wide defaultLog or a
 * LogPtr that may be empty.
 */
#include "engine/Log.h"

#include <vector>

#include "engine/Convert.h"
#include "engine/platform/LogLogImpl.h"

namespace eng {

const LogEndMarker LogEnd{};
std::shared_ptr<Log> defaultLog;

namespace {
// These thresholds and streams are process-wide and shared by every Log; the value 5 lets every
// level up to Debug through.
int s_consoleThreshold = 5;
int s_fileThreshold = 5;
std::vector<std::ostream*> s_streams;
} // namespace

std::string levelName(int level)
{
    switch (level) {
    case 0: return "Critical";
    case 1: return "Error";
    case 2: return "Warning";
    case 3: return "Info";
    case 4: return "Verbose";
    case 5: return "Debug";
    default: return "?????";
    }
}

Log::Log(const Path& baseName, Core* core) : m_core(core), m_baseName(baseName)
{
    // The writer gets this Log and opens its outputs at once; it is deleted together with the Log.
    m_impl = new LogLogImpl(this);
    m_impl->open();
}

Log::~Log()
{
    delete m_impl;
}

Log& Log::setLevel(LogLevel level) { m_messageLevel = static_cast<int>(level); return *this; }
Log& Log::setLevel(int level) { m_messageLevel = level; return *this; }
Log& Log::appendText(const char* text) { m_message += text ? text : ""; return *this; }
Log& Log::appendString(const std::string& text) { m_message += toString<std::string>(text); return *this; }
Log& Log::appendInt(int value) { m_message += toString<int>(value); return *this; }
Log& Log::appendUnsigned(unsigned int value) { m_message += toString<unsigned int>(value); return *this; }
Log& Log::appendFloat(float value) { m_message += toString<float>(value); return *this; }
Log& Log::appendDouble(double value) { m_message += toString<double>(value); return *this; }
Log& Log::appendUnsignedChar(unsigned char value) { m_message += toString<unsigned char>(value); return *this; }
Log& Log::appendVector3f(const Vector3f& value) { m_message += toString<Vector3f>(value); return *this; }
Log& Log::appendMatrix4f(const Matrix4f& value) { m_message += toString<Matrix4f>(value); return *this; }

Log& Log::endMessage(const LogEndMarker&)
{
    const std::string text = m_message;
    // The text is written before it is cleared. After write the level is back at Debug, so the
    // next message is written as Debug unless it sets a level of its own.
    write(text, m_messageLevel);
    m_message.clear();
    return *this;
}

Log& Log::clearMessage()
{
    m_message.clear();
    return *this;
}

void Log::write(const std::string& text, int level)
{
    m_impl->write(text, level);
    m_messageLevel = 5;
    // Extra streams take what the console would take.
    if (level <= s_consoleThreshold) {
        // Levels outside 0-5 that pass the threshold are named Critical. With threshold 7, level 7
        // prints "Critical: text"; with threshold 5, level 1 prints "Error: text".
        const std::string name = (level >= 0 && level <= 5) ? levelName(level) : "Critical";
        for (std::ostream* s : s_streams)
            *s << name << ": " << text << std::endl;
    }
}

void Log::enableCsv() { m_impl->openCsv(); }

void Log::setConsoleThreshold(int level) { s_consoleThreshold = level; }
void Log::setFileThreshold(int level) { s_fileThreshold = level; }
int Log::consoleThreshold() { return s_consoleThreshold; }
int Log::fileThreshold() { return s_fileThreshold; }
// Null streams are ignored. The caller keeps ownership of each stream and must keep it alive until
// clearStreams.
void Log::addStream(std::ostream* stream) { if (stream) s_streams.push_back(stream); }
void Log::clearStreams() { s_streams.clear(); }

Log& operator<<(Log& log, int64_t value) { return log.appendString(toString(value)); }
Log& operator<<(Log& log, uint64_t value) { return log.appendString(toString(value)); }

// Each generated function calls the Log only when the pointer is set and returns that same
// pointer, so a chain of calls on an empty pointer does nothing.
#define ENG_LOG_FORWARD(name, type, call) \
    const LogPtr& name(const LogPtr& log, type value) \
    { \
        if (log) \
            log->call(value); \
        return log; \
    }

ENG_LOG_FORWARD(logSetLevel, LogLevel, setLevel)
ENG_LOG_FORWARD(logAppendText, const char*, appendText)
ENG_LOG_FORWARD(logAppendString, const std::string&, appendString)
ENG_LOG_FORWARD(logAppendInt, int, appendInt)
ENG_LOG_FORWARD(logAppendUnsigned, unsigned int, appendUnsigned)
ENG_LOG_FORWARD(logAppendFloat, float, appendFloat)
ENG_LOG_FORWARD(logAppendDouble, double, appendDouble)
ENG_LOG_FORWARD(logAppendUnsignedChar, unsigned char, appendUnsignedChar)
ENG_LOG_FORWARD(logAppendMatrix4f, const Matrix4f&, appendMatrix4f)
ENG_LOG_FORWARD(logEndMessage, const LogEndMarker&, endMessage)
#undef ENG_LOG_FORWARD

const LogPtr& logAppendVector3f(const LogPtr& log, const Vector3f& value)
{
    if (defaultLog)
        defaultLog->appendVector3f(value);
    return log;
}

void logMessage(LogLevel level, const std::string& text)
{
    // This goes straight to write. Any half-built message text stays in place, but that log's
    // message level is reset to Debug.
    if (defaultLog)
        defaultLog->write(text, static_cast<int>(level));
}

} // namespace eng
