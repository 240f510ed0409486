#pragma once
// Pictures of the running program for a look: with VOLANDROS_SHOTS naming a folder, a test
// writes the window there under a name of its own.
#include <cstdlib>
#include <string>

#include "engine/Window.h"
#include "game/framework/Globals.h"
#include "support/WindowPixels.h"

namespace screenstest {

// The whole window as "<VOLANDROS_SHOTS>/<name>.ppm"; nothing without the folder or a window.
inline void shot(const char* name)
{
    const char* folder = std::getenv("VOLANDROS_SHOTS");
    if (!folder || !vo::window)
        return;
    const eng::Vector2i size = vo::window->getSize();
    testpixels::Frame::read(size.x(), size.y()).writePpm((std::string(folder) + "/" + name + ".ppm").c_str());
}

} // namespace screenstest
