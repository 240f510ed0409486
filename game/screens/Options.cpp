#include "game/screens/Options.h"

#include <algorithm>

#include "game/framework/Globals.h"

namespace vo {

void Options::stepPalette(int delta)
{
    int8_t& index = currentPaletteIndex();
    const int next = std::clamp(static_cast<int>(index) + delta, 0, kPaletteCount - 1);
    index = static_cast<int8_t>(next);
    const Palette palette = getCurrentPalette();
    if (palette.size() > 5)
        backgroundColour = palette[5];
}

void Options::take(int input)
{
    lastInput = input;
    ++prompt;
}

void Options::onKey(int key)
{
    if (!customizing)
        return;
    take(key == kEscapeKey ? -1 : key);
}

void Options::onJoystickButton(int button)
{
    if (customizing)
        take(button);
}

void Options::onJoystickAxis(int axis)
{
    if (customizing)
        take(axis);
}

} // namespace vo
