#pragma once
// The start-up sequence (logos, save-file check and dialogs), made by content loading at
// (0, 0) in the loading room; loading runs frames until it is finished. The logos and
// dialogs come with the screens: for now the sequence connects the platform layer, opens the
// save (loads it, or creates it on a first start) and ends in its first step.
#include "game/framework/Achievements.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/Object.h"

namespace vo {

class SplashScreen : public Object {
public:
    SplashScreen() : Object(43) {}

    void step() override
    {
        if (finished)
            return;
        Achievements::instance()->connect();
        if (gameData)
            gameData->openSave();
        finished = true;
    }

    bool finished = false;
};

} // namespace vo
