#pragma once
// The game started on the assembled data root in a real window (run under Xvfb), and one frame
// of it as the application makes one.
#include <GL/glew.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/Window.h"
#include "engine/platform/DisplaySdlImpl.h"
#include "engine/render/Camera.h"
#include "game/app/Volandros.h"
#include "game/framework/Globals.h"
#include "game/framework/Room.h"
#include "game/hud/BackController.h"

#include "tests/support/HeldKeys.h"

namespace benchgame {

// Iterations of a benchmark that starts the program once and runs it for a fixed length:
// `full`, or one under ENG_BENCH_SHORT (the sanitizer build's short run of every benchmark).
inline int64_t iterations(int64_t full) { return std::getenv("ENG_BENCH_SHORT") ? 1 : full; }

// Whether the game's window stands on a real display. When the display that DISPLAY names
// can not be opened, SDL falls back to an invisible driver that draws the same frames but
// never shows them: a run there would report a frame without the window's presentation, so the
// frame benchmarks refuse it rather than measure it.
inline bool shownWindow() { return vo::window && !eng::DisplaySdlImpl::invisibleDriver(); }

inline std::shared_ptr<vo::Volandros> startGame()
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    auto app = std::make_shared<vo::Volandros>(ENG_BUILT_DATA);
    testenv::startTappingFire(*app);
    app->setSleeper(nullptr);
    return app;
}

// One step of the room and the back controller, then the window renders. The GL driver
// finishes its work before the frame counts as done, so no frame's drawing is charged to the
// frame after it.
inline void frame(vo::Volandros& app)
{
    const std::shared_ptr<vo::Room>& room = app.getRoom();
    room->update();
    room->afterStep();
    if (app.getBackController())
        app.getBackController()->update();
    vo::window->update(std::weak_ptr<eng::Component>(vo::camera.lock()));
    glFinish();
}

} // namespace benchgame
