#include "game/framework/InputBindings.h"

#include <cctype>
#include <vector>

#include "engine/Log.h"
#include "engine/platform/InputEvent.h"

namespace vo {

InputBindings inputBindings;

namespace {

bool isSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string trim(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    while (end > begin && isSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Splits like reading pieces up to each separator: a separator at the very end adds no empty
// last piece.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < text.size()) {
        const size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    return pieces;
}

// A decimal int at the start of the text as a stream reads it: optional white space and sign,
// then digits; no digits reads 0. `fits` turns false when the digits overflow 32 bits.
int32_t leadingInt(const std::string& text, bool& fits)
{
    fits = true;
    size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t value = 0;
    bool digits = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        digits = true;
        value = value * 10 + (text[i] - '0');
        if (value > 2147483648LL) {
            fits = false;
            return 0;
        }
    }
    if (!digits)
        return 0;
    value = negative ? -value : value;
    if (value > 2147483647LL) {
        fits = false;
        return 0;
    }
    return static_cast<int32_t>(value);
}

enum class Kind { Key, Button, Axis };

struct Field {
    const char* name;
    Kind kind;
    int32_t InputBindings::*member;
};

const Field kFields[] = {
    {"Up", Kind::Key, &InputBindings::up},
    {"Down", Kind::Key, &InputBindings::down},
    {"Left", Kind::Key, &InputBindings::left},
    {"Right", Kind::Key, &InputBindings::right},
    {"Fire", Kind::Key, &InputBindings::fire},
    {"Pause", Kind::Key, &InputBindings::pause},
    {"Cancel", Kind::Key, &InputBindings::cancel},
    {"Fullscreen", Kind::Key, &InputBindings::fullscreen},
    {"UpButton", Kind::Button, &InputBindings::upButton},
    {"DownButton", Kind::Button, &InputBindings::downButton},
    {"LeftButton", Kind::Button, &InputBindings::leftButton},
    {"RightButton", Kind::Button, &InputBindings::rightButton},
    {"FireButton", Kind::Button, &InputBindings::fireButton},
    {"PauseButton", Kind::Button, &InputBindings::pauseButton},
    {"CancelButton", Kind::Button, &InputBindings::cancelButton},
    {"LeftRightAxis", Kind::Axis, &InputBindings::leftRightAxis},
    {"DownUpAxis", Kind::Axis, &InputBindings::downUpAxis},
    {"FireAxis", Kind::Axis, &InputBindings::fireAxis},
};

// The written form: the name, tabs up to the value column, "= ".
const char* const kPrefixes[] = {
    "Up\t\t\t\t= ",       "Down\t\t\t= ",       "Left\t\t\t= ",       "Right\t\t\t= ",     "Fire\t\t\t= ",
    "Pause\t\t\t= ",      "Cancel\t\t\t= ",     "Fullscreen\t\t= ",   "UpButton\t\t= ",    "DownButton\t\t= ",
    "LeftButton\t\t= ",   "RightButton\t\t= ",  "FireButton\t\t= ",   "PauseButton\t\t= ", "CancelButton\t= ",
    "LeftRightAxis\t= ", "DownUpAxis\t\t= ",   "FireAxis\t\t= ",
};

} // namespace

int keyFromName(const std::string& name)
{
    for (int code = 0; code <= static_cast<int>(eng::Key::Count); ++code) {
        if (eng::keyName(code) == name)
            return code;
    }
    return 0;
}

int InputBindings::read(const std::string& text, const std::string& fileName)
{
    int refused = 0;
    auto refuse = [&](int lineNumber, const std::string& why) {
        ++refused;
        eng::logMessage(eng::LogLevel::Warning,
                        "Ignoring line " + std::to_string(lineNumber) + " of " + fileName + ": " + why);
    };

    size_t start = 0;
    for (int lineNumber = 1; lineNumber <= kMaxLines && start < text.size(); ++lineNumber) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const size_t length = end - start;
        const size_t lineStart = start;
        start = end + 1;
        if (length > kMaxLineLength) {
            refuse(lineNumber, "the line is too long");
            continue;
        }
        const std::vector<std::string> pieces = split(text.substr(lineStart, length), '=');
        if (pieces.size() != 2)
            continue;
        const std::string name = trim(pieces[0]);
        const std::string value = trim(pieces[1]);
        for (const Field& field : kFields) {
            if (name != field.name)
                continue;
            if (field.kind == Kind::Key) {
                this->*field.member = keyFromName(value);
                break;
            }
            bool fits = true;
            const int32_t number = leadingInt(value, fits);
            const int32_t low = field.kind == Kind::Button ? 0 : -1;
            const int32_t limit = field.kind == Kind::Button ? kButtonLimit : kAxisLimit;
            if (!fits || number < low || number >= limit) {
                refuse(lineNumber, std::string(field.name) + " must lie in " + std::to_string(low) + ".." +
                                       std::to_string(limit - 1));
                break;
            }
            this->*field.member = number;
            break;
        }
    }
    return refused;
}

std::string InputBindings::write() const
{
    std::string text;
    for (size_t i = 0; i < sizeof(kFields) / sizeof(kFields[0]); ++i) {
        const Field& field = kFields[i];
        if (i > 0)
            text += "\n";
        text += kPrefixes[i];
        const int32_t value = this->*field.member;
        text += field.kind == Kind::Key ? eng::keyName(value) : std::to_string(value);
    }
    return text;
}

} // namespace vo
