#pragma once
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include "engine/Timer.h"

namespace eng {

class Log;

// The log's outputs: console, HTML, TXT and CSV files.
class LogLogImpl {
public:
    enum Output : int16_t { Console = 1, Html = 2, Text = 4, Csv = 8 };

    explicit LogLogImpl(Log* log);
    virtual ~LogLogImpl();

    // Console, HTML and TXT on; CSV off.
    void open();
    void openHtml();
    void openText();
    void openCsv();
    void closeText();
    void closeCsv();

    void write(const std::string& text, int level);
    void writeConsole(const std::string& text, int level, float seconds);

    int16_t outputs() const { return m_outputs; }

    // What a Critical message shows: by default a modal box; tests install their own.
    using MessageBoxHook = std::function<void(const std::string& caption, const std::string& text)>;
    static MessageBoxHook setMessageBoxHook(MessageBoxHook hook);

private:
    int16_t m_outputs = 0;
    std::ofstream m_html;
    std::ofstream m_text;
    std::ofstream m_csv;
    Timer m_clock;
    Log* m_log;
};

// Text made safe for an HTML cell, and a field for a CSV row (quotes doubled).
std::string escapeHtml(const std::string& text);
std::string escapeCsv(const std::string& text);

} // namespace eng
