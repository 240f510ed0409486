#include <iostream>
#include <memory>
#include <string>

#include "engine/platform/DisplaySdlImpl.h"
#include "game/app/Volandros.h"

int main(int, char**)
{
    std::cout << "entered main()";
    std::cout.flush();

    // Without a display the window would open on an invisible driver and the game would run
    // unseen; say so and stop instead.
    std::string reason;
    if (!eng::DisplaySdlImpl::available(reason)) {
        std::cerr << "\nVOLANDROS needs a desktop session to run: " << reason
                  << ".\nStart it from a graphical session (DISPLAY set), or choose a video driver"
                     " with SDL_VIDEODRIVER."
                  << std::endl;
        return 1;
    }

    std::shared_ptr<vo::Volandros> app = std::make_shared<vo::Volandros>();
    app->start();
    const std::string failure = app->getFailure();
    while (!app->isDone())
        app->update();
    app->end();
    app.reset();
    if (!failure.empty()) {
        std::cerr << "\nVOLANDROS cannot start: " << failure << std::endl;
        return 1;
    }
    return 0;
}
