#pragma once
// The start-up sequence (logos, save-file check and dialogs), made by content loading at
// (0, 0) in the loading room; loading runs frames until it is finished. The logos and
// dialogs come with the screens: for now the sequence is empty and ends in its first step.
#include "game/framework/Object.h"

namespace vo {

class SplashScreen : public Object {
public:
    SplashScreen() : Object(43) {}

    void step() override { finished = true; }

    bool finished = false;
};

} // namespace vo
