#pragma once
// The whole program in a temporary working and per-user folder, on the assembled data root, in
// a real window: the clock moves one fixed step per frame and input comes from held keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/framework/Volandros.h"
#include "support/HeldKeys.h"
#include "support/SteppingClock.h"
#include "support/TestEnv.h"

namespace testenv {

class ProgramRunTest : public TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        SteppingClock::install();
        held = std::make_shared<HeldKeys>();
        eng::setInputState(held);
    }
    void TearDown() override
    {
        if (app)
            app->end();
        app.reset();
        eng::setInputState(nullptr);
        SteppingClock::release();
        TempDirTest::TearDown();
    }
    // Starts the program on the assembled data root.
    void startApp()
    {
        app = std::make_shared<vo::Volandros>(builtDataDir() + "/");
        app->setSleeper([](float) {});
        // Loading's frames see time pass by themselves, and fire tapped, so that the start-up
        // sequence's logos pass and its dialogs are answered.
        SteppingClock::perRead = 5000;
        held->tapFire = true;
        app->start();
        held->tapFire = false;
        SteppingClock::perRead = 0;
    }
    // Application frames of one fixed step each.
    void run(int frames)
    {
        for (int i = 0; i < frames && !app->isDone(); ++i) {
            SteppingClock::us += 34000;
            app->update();
        }
    }

    std::shared_ptr<vo::Volandros> app;
    std::shared_ptr<HeldKeys> held;
};

} // namespace testenv
