/*
 * Parses and writes the player's binding file. A single table of fields drives all three
 * operations, read, write and setDefaultKeys. Each entry pairs a written name with a kind (key,
 * pad button or pad axis), a pointer to the InputBindings member it sets and a default key. read()
 * cuts the text to the size and line limits, splits each line at its one "=", finds the field by
 * name and checks the value by kind before storing it. Every refused line becomes one Warning and
 * leaves the bindings unchanged. write() walks the same table in order, with a matching prefix
 * table supplying the aligned name columns.
 */
#include "game/framework/InputBindings.h"

#include <cctype>
#include <string_view>

#include "engine/Log.h"
#include "engine/platform/InputEvent.h"
#include "game/framework/KeyCodes.h"

namespace vo {

InputBindings inputBindings;

namespace {

bool isSpace(char c)
{
    // The cast to unsigned char keeps bytes of 0x80 and above from reaching std::isspace as
    // negative values, which the function does not accept.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Strips white space from both ends without copying; a line of only spaces or tabs gives an empty
// view.
std::string_view trim(std::string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    while (end > begin && isSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Text from the file as a log line shows it: quoted, bytes outside printable ASCII as \xNN,
// at most kShownBytes of it.
constexpr size_t kShownBytes = 40;
std::string shown(std::string_view text)
{
    static const char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (size_t i = 0; i < text.size() && i < kShownBytes; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Backslash and double quote are escaped too, so the shown text cannot close its own
        // quotes. A tab, for example, is shown as \x09.
        if (c >= 0x20 && c < 0x7f && c != '\\' && c != '"') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    if (text.size() > kShownBytes)
        out += "...";
    return out + "\"";
}

// A decimal int at the start of the text as a stream reads it: optional white space and sign,
// then digits. `fits` tells whether there were digits and they fit 32 bits.
int32_t leadingInt(std::string_view text, bool& fits)
{
    fits = false;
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
        // Accumulating stops as soon as the value passes 2^31, so the int64 never overflows on
        // long digit runs. 2147483648 itself is let through so that "-2147483648" fits. Text after
        // the digits is ignored, so "3abc" reads 3.
        value = value * 10 + (text[i] - '0');
        if (value > 2147483648LL)
            return 0;
    }
    if (!digits)
        return 0;
    value = negative ? -value : value;
    // Only a positive 2147483648 is left to reject here; the negated form already fits int32.
    if (value > 2147483647LL)
        return 0;
    fits = true;
    return static_cast<int32_t>(value);
}

enum class Kind { Key, Button, Axis };


struct Field {
    const char* name;
    Kind kind;
    // A pointer to member lets one table entry read and write its field on any InputBindings
    // object through this->*member.
    int32_t InputBindings::*member;
    int32_t defaultKey; // keys only
};

// Row order is also the order write() emits, and it must stay index-aligned with kPrefixes.
const Field kFields[] = {
    {"Up", Kind::Key, &InputBindings::up, eng::Key::Up},
    {"Down", Kind::Key, &InputBindings::down, eng::Key::Down},
    {"Left", Kind::Key, &InputBindings::left, eng::Key::Left},
    {"Right", Kind::Key, &InputBindings::right, eng::Key::Right},
    {"Fire", Kind::Key, &InputBindings::fire, letterKey('X')},
    {"Pause", Kind::Key, &InputBindings::pause, letterKey('P')},
    {"Cancel", Kind::Key, &InputBindings::cancel, eng::Key::Escape},
    {"Fullscreen", Kind::Key, &InputBindings::fullscreen, functionKey(11)},
    {"UpButton", Kind::Button, &InputBindings::upButton, eng::Key::Invalid},
    {"DownButton", Kind::Button, &InputBindings::downButton, eng::Key::Invalid},
    {"LeftButton", Kind::Button, &InputBindings::leftButton, eng::Key::Invalid},
    {"RightButton", Kind::Button, &InputBindings::rightButton, eng::Key::Invalid},
    {"FireButton", Kind::Button, &InputBindings::fireButton, eng::Key::Invalid},
    {"PauseButton", Kind::Button, &InputBindings::pauseButton, eng::Key::Invalid},
    {"CancelButton", Kind::Button, &InputBindings::cancelButton, eng::Key::Invalid},
    {"LeftRightAxis", Kind::Axis, &InputBindings::leftRightAxis, eng::Key::Invalid},
    {"DownUpAxis", Kind::Axis, &InputBindings::downUpAxis, eng::Key::Invalid},
    {"FireAxis", Kind::Axis, &InputBindings::fireAxis, eng::Key::Invalid},
};

const Field* findField(std::string_view name)
{
    for (const Field& field : kFields)
        if (name == field.name)
            return &field;
    return nullptr;
}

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
    // A linear scan compares every code's name, including Count, so the first exact match wins. An
    // unknown name gives 0, which isKey rejects.
    for (int code = 0; code <= static_cast<int>(eng::Key::Count); ++code) {
        if (eng::keyName(code) == name)
            return code;
    }
    return 0;
}

bool InputBindings::isKey(int32_t code)
{
    return code > 0 && code < eng::Key::Count && eng::keyToSdlKey(code) != 0;
}

void InputBindings::setDefaultKeys()
{
    for (const Field& field : kFields)
        if (field.kind == Kind::Key)
            this->*field.member = field.defaultKey;
    // The menu key has no table entry, so read() never changes it and write() never writes it;
    // only this default sets it.
    menu = letterKey('O');
}

int InputBindings::read(const std::string& whole, const std::string& fileName, int* taken)
{
    int refused = 0;
    int took = 0;
    auto refuse = [&](const std::string& where, const std::string& why) {
        ++refused;
        eng::logMessage(eng::LogLevel::Warning, "Ignoring " + where + " of " + fileName + ": " + why);
    };
    auto lineName = [](int lineNumber) { return "line " + std::to_string(lineNumber); };

    // Past the size limit only whole lines are read; the cut one goes with the rest.
    std::string_view text(whole);
    if (text.size() > kMaxFileSize) {
        // Looks for the last line break inside the first kMaxFileSize bytes and keeps the text
        // through it. If those bytes hold no break at all, nothing is read.
        const size_t lastBreak = text.rfind('\n', kMaxFileSize - 1);
        text = text.substr(0, lastBreak == std::string_view::npos ? 0 : lastBreak + 1);
        refuse("everything past byte " + std::to_string(text.size()),
               "only the first " + std::to_string(kMaxFileSize) + " bytes are read");
    }

    size_t start = 0;
    int lineNumber = 1;
    // lineNumber ends one past the last line examined, which is the number the leftover message
    // reports.
    for (; lineNumber <= kMaxLines && start < text.size(); ++lineNumber) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // For a last line without a break, start becomes text.size() + 1, which ends the loop.
        start = end + 1;
        // Length is checked on the raw line before trimming, so padding counts toward the limit.
        if (line.size() > kMaxLineLength) {
            refuse(lineName(lineNumber), "the line is too long");
            continue;
        }
        if (trim(line).empty())
            continue;
        const size_t equals = line.find('=');
        // A second "=" is refused as well, so "Fire = = X" is not read as a binding to "= X".
        if (equals == std::string_view::npos || line.find('=', equals + 1) != std::string_view::npos) {
            refuse(lineName(lineNumber), shown(line) + " is not one \"Name = value\"");
            continue;
        }
        const std::string_view name = trim(line.substr(0, equals));
        const std::string_view value = trim(line.substr(equals + 1));
        const Field* field = findField(name);
        if (!field) {
            refuse(lineName(lineNumber), shown(name) + " is no binding");
            continue;
        }
        int32_t& binding = this->*field->member;
        if (field->kind == Kind::Key) {
            // Key names must match exactly after trimming, so a name in different case names no
            // key and the old binding stays.
            const int32_t code = keyFromName(std::string(value));
            if (!isKey(code)) {
                refuse(lineName(lineNumber), shown(value) + " names no key; " + field->name + " stays on " +
                                                 eng::keyName(binding));
                continue;
            }
            binding = code;
            ++took;
            continue;
        }
        bool fits = false;
        const int32_t number = leadingInt(value, fits);
        // Buttons accept 0..36 and axes -1..15, so "DownUpAxis = -1" clears the axis while
        // "DownUpAxis = 16" is refused.
        const int32_t low = field->kind == Kind::Button ? 0 : -1;
        const int32_t limit = field->kind == Kind::Button ? kButtonLimit : kAxisLimit;
        if (!fits || number < low || number >= limit) {
            refuse(lineName(lineNumber), std::string(field->name) + " must be a number in " + std::to_string(low) +
                                             ".." + std::to_string(limit - 1) + ", not " + shown(value));
            continue;
        }
        binding = number;
        ++took;
    }
    // Only non-blank leftover text is reported, so blank lines after the hundredth line pass
    // silently.
    if (start < text.size() && !trim(text.substr(start)).empty())
        refuse(lineName(lineNumber) + " and the lines after it", "only the first " + std::to_string(kMaxLines) +
                                                                     " lines are read");
    if (taken)
        *taken = took;
    return refused;
}

std::string InputBindings::write() const
{
    std::string text;
    // kPrefixes is indexed with the same i as kFields; both hold eighteen entries in the same
    // order.
    for (size_t i = 0; i < sizeof(kFields) / sizeof(kFields[0]); ++i) {
        const Field& field = kFields[i];
        if (i > 0)
            text += "\n";
        text += kPrefixes[i];
        const int32_t value = this->*field.member;
        // Button and axis values are written as stored numbers. A key code that isKey rejects is
        // written as the field's default, so the written file always names a real key.
        if (field.kind != Kind::Key)
            text += std::to_string(value);
        else
            text += eng::keyName(isKey(value) ? value : field.defaultKey);
    }
    return text;
}

} // namespace vo
