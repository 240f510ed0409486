/*
 * Checks the engine's key, mouse-button and joystick-button translation tables against SDL codes.
 * KeyCases samples the key table at every break between runs. For each sample it checks the name,
 * the polled SDL key and the reverse lookup, and a separate test walks all 134 codes. Further
 * tables cover SDL keys that share a code or have none, and the button mappings on the event side
 * and on the polling side.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <set>

#include "engine/platform/InputEvent.h"

namespace {

struct KeyCase {
    int key;
    const char* name;
    int sdlKey; // the SDL key polled for the code; 0 when none
};

// Every row that does not follow a run, plus the ends of each run.
const KeyCase KeyCases[] = {
    {0, "Invalid", 0},
    {1, "A", SDLK_a},
    {26, "Z", SDLK_z},
    {27, "Num0", SDLK_0},
    {36, "Num9", SDLK_9},
    {37, "Numpad0", SDLK_KP_0},
    {38, "Numpad1", SDLK_KP_1},
    {46, "Numpad9", SDLK_KP_9},
    {47, "Escape", SDLK_ESCAPE},
    {48, "LControl", SDLK_LCTRL},
    {51, "LSystem", 0},
    {55, "RSystem", 0},
    {56, "Menu", SDLK_MENU},
    {57, "LBracket", 0},
    {58, "RBracket", 0},
    {59, "SemiColon", SDLK_SEMICOLON},
    {61, "Period", SDLK_PERIOD},
    {62, "Quote", SDLK_QUOTEDBL},
    {65, "Tilde", SDLK_QUOTE},
    {66, "Equal", 0},
    {67, "Dash", 0},
    {68, "Space", SDLK_SPACE},
    {69, "Return", SDLK_RETURN},
    {70, "Back", 0},
    {78, "Add", 0},
    {79, "Subtract", 0},
    {80, "Multiply", SDLK_KP_MULTIPLY},
    {82, "Backspace", SDLK_BACKSPACE},
    {87, "Pause", SDLK_PAUSE},
    {88, "F1", SDLK_F1},
    {99, "F12", SDLK_F12},
    {100, "F13", SDLK_F13},
    {102, "F15", SDLK_F15},
    {103, "Clear", SDLK_CLEAR},
    {108, "LeftParenthesis", SDLK_LEFTPAREN},
    {111, "Plus", SDLK_PLUS},
    {112, "Minus", SDLK_MINUS},
    {115, "Equals", SDLK_EQUALS},
    {119, "LeftBracket", SDLK_LEFTBRACKET},
    {120, "RightBracket", SDLK_RIGHTBRACKET},
    {123, "BackQuote", SDLK_BACKQUOTE},
    {124, "NumLock", SDLK_NUMLOCKCLEAR},
    {132, "Undo", SDLK_UNDO},
    {133, "Count", 0},
};

TEST(KeyTable, NamesAndPolledSdlKeys)
{
    for (const KeyCase& c : KeyCases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(eng::keyName(c.key), c.name);
        EXPECT_EQ(eng::keyToSdlKey(c.key), c.sdlKey);
        // The reverse lookup is checked only where a polled key exists; a 0 there has nothing to
        // map back.
        if (c.sdlKey != 0) {
            EXPECT_EQ(eng::sdlKeyToKey(c.sdlKey), c.key);
        }
    }
}

TEST(KeyTable, CodesOutsideTheTableAreInvalid)
{
    // −1 and 134 lie just outside the codes 0 to 133, and 1000 lies far outside.
    for (int key : {-1, 134, 1000}) {
        EXPECT_EQ(eng::keyName(key), "Invalid");
        EXPECT_EQ(eng::keyToSdlKey(key), 0);
    }
}

TEST(KeyTable, EveryCodeRoundTripsThroughItsPolledKey)
{
    std::set<std::string> names;
    for (int key = 0; key <= 133; ++key) {
        names.insert(eng::keyName(key));
        const int sdl = eng::keyToSdlKey(key);
        if (sdl != 0) {
            EXPECT_EQ(eng::sdlKeyToKey(sdl), key) << eng::keyName(key);
        }
    }
    // 134 distinct names for 134 codes means no two codes share a name, so "Invalid" belongs to
    // code 0 alone.
    EXPECT_EQ(names.size(), 134u);
}

// Twins and keys without a code of their own.
TEST(KeyTable, SdlKeysArriveAsTheirEngineCodes)
{
    // The keypad's Enter, period, plus, minus and equals keys arrive as the main codes 69, 61,
    // 111, 112 and 115. SDL keys with no engine code arrive as 0.
    const std::pair<int, int> cases[] = {
        {SDLK_QUOTE, 65},      {SDLK_KP_ENTER, 69},  {SDLK_KP_PERIOD, 61}, {SDLK_KP_PLUS, 111},
        {SDLK_KP_MINUS, 112},  {SDLK_KP_EQUALS, 115}, {SDLK_PERCENT, 0},   {SDLK_LGUI, 0},
        {SDLK_F16, 0},         {SDLK_UNKNOWN, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eng::sdlKeyToKey(c.first), c.second) << SDL_GetKeyName(c.first);
}

TEST(MouseButtons, OnlyTheFiveKnownButtonsKeepTheirNumber)
{
    // Buttons 1 to 5 keep their number; 0, 6, 255 and −1 all become 0.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {3, 3}, {5, 5}, {6, 0}, {255, 0}, {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(eng::sdlMouseButtonToButton(c.first), c.second) << c.first;
}

TEST(JoystickButtons, PumpSideShiftsByOne)
{
    // SDL buttons 0 to 23 become engine buttons 1 to 24; 24 and above, and negatives, become 0.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {23, 24}, {24, 0}, {100, 0}, {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(eng::sdlJoystickButtonToButton(c.first), c.second) << c.first;
}

TEST(JoystickButtons, PollingSideReadsTheTabledSdlButton)
{
    // Engine codes 1 to 24 read SDL 0 to 23, and the run then restarts at 0 from 25, so 32 reads
    // 7. Codes 33 to 36 read 9, 11, 8 and 10, and −1 means no SDL button, as for 0, 37 and −1.
    const std::pair<int, int> cases[] = {
        {0, -1}, {1, 0},  {2, 1},  {24, 23}, {25, 0},  {26, 1},  {32, 7},
        {33, 9}, {34, 11}, {35, 8}, {36, 10}, {37, -1}, {-1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eng::joystickButtonToSdlButton(c.first), c.second) << c.first;
}

} // namespace
