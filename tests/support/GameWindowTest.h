#pragma once
// The game started on the assembled data root in a real window (Xvfb), its room at hand, and
// the window's frames read back pixel by pixel.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Window.h"
#include "engine/render/Camera.h"
#include "game/app/Volandros.h"
#include "game/framework/Globals.h"
#include "game/framework/Object.h"
#include "game/framework/Room.h"
#include "game/framework/SpriteBatch.h"
#include "game/hud/BackController.h"
#include "support/HeldKeys.h"
#include "support/SteppingClock.h"
#include "support/TestEnv.h"
#include "support/WindowPixels.h"

namespace testenv {

class GameWindowTest : public TempDirTest {
protected:
    static constexpr int kViewWidth = 600;
    static constexpr int kViewHeight = 400;

    // Starts the game on the stepping clock: loading's frames see time pass by themselves and
    // the start-up sequence's logos by the program's sleeps; then, without its idle sleep, time
    // stands still unless a test moves it. A fixture's own SetUp goes on only when this had no
    // fatal failure.
    void SetUp() override
    {
        TempDirTest::SetUp();
        SteppingClock::install();
        app = std::make_shared<vo::Volandros>(builtDataDir() + "/");
        app->setSleeper(&SteppingClock::passStartUpSleep);
        SteppingClock::perRead = SteppingClock::kStartUpPerRead;
        startTappingFire(*app);
        SteppingClock::perRead = 0;
        app->setSleeper(nullptr);
        ASSERT_TRUE(vo::window && app->getRoom());
        room = app->getRoom();
    }
    void TearDown() override
    {
        room.reset();
        if (app)
            app->end();
        app.reset();
        SteppingClock::release();
        TempDirTest::TearDown();
    }

    // Every object gone, and one step to clear what they drew.
    void emptyRoom()
    {
        room->destroyAll();
        room->beginClear();
        room->update();
    }

    // The first visit's room starts a run once its opening scene is gone: let it, and clear
    // that too, leaving an empty room.
    void clearOpening()
    {
        emptyRoom();
        room->update();
        emptyRoom();
    }

    // The window renders the game camera's view; its frame is read back into `pixels`.
    void renderAndRead()
    {
        vo::window->update(std::weak_ptr<eng::Component>(vo::camera.lock()));
        pixels.readAgain(kViewWidth, kViewHeight);
    }

    // One step with the view's top-left corner at the point (the room, its after-step and the
    // back controller, as the application runs them), then the window renders.
    void frameAt(float x, float y)
    {
        room->setViewOrigin(eng::Vector2f(x, y));
        room->update();
        room->afterStep();
        if (app->getBackController())
            app->getBackController()->update();
        renderAndRead();
    }

    // One step with the view's top-left corner at `origin`: `draw` submits sprites after the
    // batches were cleared, then the room draws them and the window's frame is read back.
    template <typename Draw>
    void drawStep(const eng::Vector2f& origin, Draw draw)
    {
        room->setViewOrigin(origin);
        room->afterStep();
        draw();
        room->update();
        renderAndRead();
    }

    // A plain object drawing sprites of a batch's sheet, in front of the world.
    static std::shared_ptr<vo::Object> sheetObject(const std::shared_ptr<vo::SpriteBatch>& batch)
    {
        auto object = std::make_shared<vo::Object>(1);
        object->batch = batch;
        object->depth = 0.9f;
        return object;
    }

    // Row 0 is the top of the view.
    testpixels::Rgb at(int x, int row) const { return pixels.at(x, row); }

    std::shared_ptr<vo::Volandros> app;
    std::shared_ptr<vo::Room> room;
    testpixels::Frame pixels;
};

} // namespace testenv
