#pragma once
// The whole program in a temporary working and per-user folder, on the assembled data root, in
// a real window: the clock moves one fixed step per frame and input comes from held keys.
#include <gtest/gtest.h>

#include <SDL.h>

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

    // Application frames of exactly one fixed step (1/30 s) each.
    void steps(int n)
    {
        for (int i = 0; i < n && !app->isDone(); ++i) {
            SteppingClock::us += 33334;
            app->update();
        }
    }

    // Frames until the condition holds, at most `bound`; the number run.
    template <class F>
    int runUntil(F condition, int bound)
    {
        int n = 0;
        while (!condition() && n < bound) {
            run(1);
            ++n;
        }
        return n;
    }

    // Puts a key press, and its release unless `release` is false, in the window's event
    // queue; the program's event pump delivers them in the next frame.
    static ::testing::AssertionResult pushKey(SDL_Keycode key, bool release = true)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        if (SDL_PushEvent(&event) != 1)
            return ::testing::AssertionFailure() << "SDL_PushEvent refused the key press: " << SDL_GetError();
        event.type = SDL_KEYUP;
        if (release && SDL_PushEvent(&event) != 1)
            return ::testing::AssertionFailure() << "SDL_PushEvent refused the key release: " << SDL_GetError();
        return ::testing::AssertionSuccess();
    }

    std::shared_ptr<vo::Volandros> app;
    std::shared_ptr<HeldKeys> held;
};

} // namespace testenv
