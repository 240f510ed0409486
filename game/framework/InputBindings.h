#pragma once
// The player's bindings of keys, pad buttons and pad axes, and the text of "input0.txt".
#include <cstddef>
#include <cstdint>
#include <string>

namespace vo {

// Which key, pad button and pad axis serve each action. Keys are engine key codes, buttons
// engine pad button codes (0 = unbound for both), axes indices into pad 0's axes (-1 = none).
struct InputBindings {
    int32_t up = 0;
    int32_t down = 0;
    int32_t left = 0;
    int32_t right = 0;
    int32_t fire = 0;
    int32_t pause = 0;
    int32_t cancel = 0;
    int32_t fullscreen = 0;
    int32_t menu = 0;
    int32_t upButton = 0;
    int32_t downButton = 0;
    int32_t leftButton = 0;
    int32_t rightButton = 0;
    int32_t fireButton = 0;
    int32_t pauseButton = 0;
    int32_t cancelButton = 0;
    int32_t leftRightAxis = -1;
    int32_t downUpAxis = -1;
    int32_t fireAxis = -1;

    // The pad ranges a file may name: buttons 0..36, axes -1..kAxisLimit - 1.
    static constexpr int32_t kButtonLimit = 37;
    static constexpr int32_t kAxisLimit = 16;
    // The most lines read, and the most bytes of a line or of the whole file looked at.
    static constexpr int kMaxLines = 100;
    static constexpr size_t kMaxLineLength = 1024;
    static constexpr size_t kMaxFileSize = 64 * 1024;

    // Reads the text of "input0.txt": up to 100 lines of `Name = value`, a later line for the
    // same name winning. A line the bindings can not take leaves them as they were and is named
    // in a Warning with `fileName` and its line number: one without exactly one "=", an
    // unknown binding name, a key value that names no key the keyboard can give (so a binding
    // is never lost to a typo), a pad value with no number or outside the pad's ranges, a line
    // longer than kMaxLineLength, and whatever lies past the hundredth line or past
    // kMaxFileSize bytes. Blank lines are skipped. Answers the number of Warnings; `taken`, when
    // given, gets the number of lines the bindings took.
    int read(const std::string& text, const std::string& fileName, int* taken = nullptr);
    // The file's text: eighteen lines, the last without a line break. A key binding that names
    // no key the keyboard can give is written as its action's default key.
    std::string write() const;
    // The default keys of the eight keys of the file and of the menu key.
    void setDefaultKeys();
    // Whether the code names a key the keyboard can give (one with an SDL key): "Invalid",
    // "Count" and the names no key arrives as are not.
    static bool isKey(int32_t code);

    bool allButtonsUnbound() const
    {
        return upButton == 0 && downButton == 0 && leftButton == 0 && rightButton == 0 && fireButton == 0 &&
               pauseButton == 0 && cancelButton == 0;
    }
};

// The engine key code whose name is exactly `name` (case-sensitive, "Invalid" to "Count");
// 0 for anything else.
int keyFromName(const std::string& name);

// The process-wide bindings.
extern InputBindings inputBindings;

} // namespace vo
