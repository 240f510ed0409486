#pragma once
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "engine/Math.h"
#include "engine/Path.h"

namespace eng {

class Core;
class LogLogImpl;

enum class LogLevel : int32_t {
    Critical = 0,
    Error = 1,
    Warning = 2,
    Info = 3,
    Verbose = 4,
    Debug = 5,
};

// Marker streamed last to end a message.
struct LogEndMarker {
    char unused = 0;
};
extern const LogEndMarker LogEnd;

// "Critical" ... "Debug" for 0-5, "?????" otherwise.
std::string levelName(int level);

// The diagnostic channel. A message is built piece by piece (level, texts, values) and ended
// with LogEnd; it then goes to the console, the HTML and TXT log files and, when enabled, a
// CSV file, each output taking levels up to its threshold.
class Log {
public:
    Log(const Path& baseName, Core* core);
    virtual ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    Log& setLevel(LogLevel level);
    Log& setLevel(int level);
    Log& appendText(const char* text);
    Log& appendString(const std::string& text);
    Log& appendInt(int value);
    Log& appendUnsigned(unsigned int value);
    Log& appendFloat(float value);
    Log& appendDouble(double value);
    Log& appendUnsignedChar(unsigned char value);
    Log& appendVector3f(const Vector3f& value);
    Log& appendMatrix4f(const Matrix4f& value);
    Log& endMessage(const LogEndMarker& = LogEnd);
    Log& clearMessage();

    // Writes a finished text at a level, then resets the message level to Debug.
    void write(const std::string& text, int level);

    // Starts the CSV log file next to the others (off by default).
    void enableCsv();

    Core* core() const { return m_core; }
    const Path& baseName() const { return m_baseName; }
    const std::string& message() const { return m_message; }
    int messageLevel() const { return m_messageLevel; }

    static void setConsoleThreshold(int level);
    static void setFileThreshold(int level);
    static int consoleThreshold();
    static int fileThreshold();
    static void addStream(std::ostream* stream);
    static void clearStreams();

private:
    LogLogImpl* m_impl = nullptr;
    Core* m_core = nullptr;
    Path m_baseName;
    std::string m_message;
    int m_messageLevel = 5;
};

// The process-wide log, set by the engine root's constructor and emptied by its destructor.
extern std::shared_ptr<Log> defaultLog;

// Stream style: log << LogLevel::Error << "text" << value << LogEnd.
inline Log& operator<<(Log& log, LogLevel level) { return log.setLevel(level); }
inline Log& operator<<(Log& log, const char* text) { return log.appendText(text); }
inline Log& operator<<(Log& log, const std::string& text) { return log.appendString(text); }
inline Log& operator<<(Log& log, int value) { return log.appendInt(value); }
inline Log& operator<<(Log& log, unsigned int value) { return log.appendUnsigned(value); }
inline Log& operator<<(Log& log, float value) { return log.appendFloat(value); }
inline Log& operator<<(Log& log, double value) { return log.appendDouble(value); }
inline Log& operator<<(Log& log, unsigned char value) { return log.appendUnsignedChar(value); }
// A character is appended as itself, as a stream would, not as its code.
inline Log& operator<<(Log& log, char value) { return log.appendUnsignedChar(static_cast<unsigned char>(value)); }
inline Log& operator<<(Log& log, const Vector3f& value) { return log.appendVector3f(value); }
inline Log& operator<<(Log& log, const Matrix4f& value) { return log.appendMatrix4f(value); }
inline Log& operator<<(Log& log, const LogEndMarker& end) { return log.endMessage(end); }
Log& operator<<(Log& log, int64_t value);
Log& operator<<(Log& log, uint64_t value);

// The same operations on a shared pointer; each returns that pointer. A call on an empty
// pointer does nothing.
using LogPtr = std::shared_ptr<Log>;
const LogPtr& logSetLevel(const LogPtr& log, LogLevel level);
const LogPtr& logAppendText(const LogPtr& log, const char* text);
const LogPtr& logAppendString(const LogPtr& log, const std::string& text);
const LogPtr& logAppendInt(const LogPtr& log, int value);
const LogPtr& logAppendUnsigned(const LogPtr& log, unsigned int value);
const LogPtr& logAppendFloat(const LogPtr& log, float value);
const LogPtr& logAppendDouble(const LogPtr& log, double value);
const LogPtr& logAppendUnsignedChar(const LogPtr& log, unsigned char value);
const LogPtr& logAppendMatrix4f(const LogPtr& log, const Matrix4f& value);
const LogPtr& logEndMessage(const LogPtr& log, const LogEndMarker& end = LogEnd);
// Always appends to the default log.
const LogPtr& logAppendVector3f(const LogPtr& log, const Vector3f& value);

template <class T>
const LogPtr& operator<<(const LogPtr& log, const T& value)
{
    if (log)
        *log << value;
    return log;
}

// One whole message on the default log; nothing when no log exists yet.
void logMessage(LogLevel level, const std::string& text);

} // namespace eng
