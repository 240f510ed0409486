/*
 * Writes each log message to up to four outputs, each switched on by a bit in m_outputs: an HTML
 * file that starts with a template's content, a text file, a CSV file and the console. open sets
 * the bits and opens the files before write is used. The close methods drop one output each, and
 * the destructor finishes the HTML document.
 */
#include "engine/platform/LogLogImpl.h"

#include <SDL.h>
#include <unistd.h>

#include <iomanip>
#include <iostream>
#include <sstream>

#include "engine/Core.h"
#include "engine/Log.h"

namespace eng {

namespace {

void showModalBox(const std::string& caption, const std::string& text)
{
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr);
}

// A function-local static, so the hook exists on first use; it starts as SDL's modal error box.
LogLogImpl::MessageBoxHook& messageBoxHook()
{
    static LogLogImpl::MessageBoxHook hook = &showModalBox;
    return hook;
}

// ANSI equivalents of the console colours: Critical red, Error light red, Warning yellow,
// Info white, Verbose grey, Debug dark grey, any other level green + blue.
const char* ansiColour(int level)
{
    switch (level) {
    case 0: return "\033[31m";
    case 1: return "\033[91m";
    case 2: return "\033[93m";
    case 3: return "\033[97m";
    case 4: return "\033[37m";
    case 5: return "\033[90m";
    default: return "\033[36m";
    }
}

} // namespace

// Replaces the five characters HTML treats specially: "a<b" becomes "a&lt;b".
std::string escapeHtml(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

// Doubles each quote for a field the caller wraps in quotes: say "hi" becomes say ""hi"".
std::string escapeCsv(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out;
}

// A null hook restores SDL's box, so the stored hook is never empty when called; the previous hook
// is returned so the caller can put it back.
LogLogImpl::MessageBoxHook LogLogImpl::setMessageBoxHook(MessageBoxHook hook)
{
    MessageBoxHook previous = messageBoxHook();
    messageBoxHook() = hook ? std::move(hook) : MessageBoxHook(&showModalBox);
    return previous;
}

LogLogImpl::LogLogImpl(Log* log) : m_log(log) {}

LogLogImpl::~LogLogImpl()
{
    if (m_outputs & Html) {
        m_html << "</table>" << std::endl << "</body>" << std::endl << "</html>" << std::endl;
        m_html.close();
    }
    if (m_outputs & Text)
        m_text.close();
    if (m_outputs & Csv)
        m_csv.close();
}

void LogLogImpl::open()
{
    // Csv starts off, and only openCsv turns it on. Html is set before openHtml runs, so a missing
    // template can clear it.
    m_outputs = Console | Html | Text;
    openHtml();
    if (m_outputs & Text)
        openText();
    if (m_outputs & Csv)
        openCsv();
}

void LogLogImpl::openHtml()
{
    const std::string fileName = m_log->baseName().toString() + ".html";
    const Core* core = m_log->core();
    const std::string templatePath = (core ? core->dataRoot() : std::string()) + "./sys/eng_log.html";

    std::ifstream in(templatePath, std::ios::binary);
    if (!in.is_open()) {
        m_outputs &= ~Html;
        // The bit is cleared first, so this notice is not written into an HTML stream that never
        // opened.
        write(templatePath + " : HTML LOG TEMPLATE WAS NOT FOUND - nog logging to HTML", 1);
        return;
    }
    std::ostringstream content;
    content << in.rdbuf();
    m_html.open(fileName, std::ios::out | std::ios::trunc);
    m_html << content.str() << std::endl;
}

void LogLogImpl::openText()
{
    m_text.open(m_log->baseName().toString() + ".txt", std::ios::out | std::ios::trunc);
    m_text << " Time Elapsed\tLevel\tMessage" << std::endl;
    m_text << " -------------\t------\t----------------------------" << std::endl;
}

void LogLogImpl::openCsv()
{
    // Reopening would truncate a CSV file that is already being written.
    if (m_csv.is_open())
        return;
    m_outputs |= Csv;
    m_csv.open(m_log->baseName().toString() + ".csv", std::ios::out | std::ios::trunc);
    m_csv << "Time Elapsed,Level,Message," << std::endl;
}

void LogLogImpl::closeText()
{
    m_text.close();
    m_outputs &= ~Text;
}

void LogLogImpl::closeCsv()
{
    m_csv.close();
    m_outputs &= ~Csv;
}

void LogLogImpl::write(const std::string& text, int level)
{
    if (m_outputs == 0)
        return;

    // Lower levels are more severe, with 0 the most severe. A message reaches an output when its
    // level is at or below that output's threshold, so a threshold of 3 lets levels 0 to 3
    // through.
    const std::string name = levelName(level);
    if (level <= Log::fileThreshold()) {
        std::istringstream lines(text);
        std::string line;
        // Each line becomes its own row with its own elapsed time: "a\nb" gives two rows, and
        // empty text gives none.
        while (std::getline(lines, line)) {
            if (m_outputs & Html) {
                const float seconds = static_cast<float>(m_clock.elapsed());
                m_html << "<tr id=" << level << ">" << std::endl;
                // The fixed three-digit format is undone afterwards so it applies to the time cell
                // only; 1.5 seconds is written as 1.500.
                const std::streamsize precision = m_html.precision();
                m_html << "\t<td>" << std::fixed << std::setprecision(3) << seconds << "</td>" << std::endl;
                m_html.unsetf(std::ios::floatfield);
                m_html.precision(precision);
                m_html << "\t<td>" << name << "</td>" << std::endl;
                m_html << "\t<td class='" << name << "'>" << escapeHtml(line) << "</td>" << std::endl;
                m_html << "</tr>" << std::endl;
            }
            if (m_outputs & Text) {
                const float seconds = static_cast<float>(m_clock.elapsed());
                m_text << " -" << seconds << "\t" << name << "\t" << line << std::endl;
            }
            if (m_outputs & Csv) {
                const float seconds = static_cast<float>(m_clock.elapsed());
                m_csv << seconds << ",\"" << escapeCsv(name) << "\",\"" << escapeCsv(line) << "\"," << std::endl;
            }
        }
    }

    // The console gets the whole text once, unsplit, with a single time.
    if (level <= Log::consoleThreshold() && (m_outputs & Console))
        writeConsole(text, level, static_cast<float>(m_clock.elapsed()));
}

void LogLogImpl::writeConsole(const std::string& text, int level, float seconds)
{
    std::string shown = text;
    if (level < 0 || level > 5)
        shown += "    ------ WRONG ERROR LEVEL";

    // Escape codes go only to a terminal, so redirected output stays plain.
    const bool colour = isatty(STDOUT_FILENO) != 0;
    if (colour)
        std::cout << ansiColour(level);
    std::cout << " -" << seconds << "s\t" << shown;
    if (colour)
        std::cout << "\033[0m";
    std::cout << std::endl;

    // Only level 0 raises the box, through the replaceable hook.
    if (level == 0)
        messageBoxHook()("CRITICAL ERROR", text);
}

} // namespace eng
