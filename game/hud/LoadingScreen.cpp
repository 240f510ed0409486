#include "game/hud/LoadingScreen.h"

#include "game/framework/Globals.h"

namespace vo {

LoadingScreen::LoadingScreen() : Object(44) {}

float LoadingScreen::barScale()
{
    return static_cast<float>(frameCount) / 121.0f;
}

} // namespace vo
