#pragma once
// The whole program in a temporary working and per-user folder, on the assembled data root, in
// a real window: the clock moves one fixed step per frame and input comes from held keys, or
// from keys typed into the window through the display.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/Window.h"
#include "engine/render/Camera.h"
#include "game/app/Volandros.h"
#include "game/framework/Globals.h"
#include "game/framework/InputBindings.h"
#include "game/framework/ObjectType.h"
#include "game/framework/PlayerController.h"
#include "game/framework/Room.h"
#include "game/hud/BackController.h"
#include "support/HeldKeys.h"
#include "support/ProgramRun.h"
#include "support/SteppingClock.h"
#include "support/TestEnv.h"
#include "support/WindowPixels.h"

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
    // Starts the program on the assembled data root; `stages`, when given, hears each start-up
    // stage as it is reached.
    void startApp(vo::Volandros::StageObserver stages = nullptr)
    {
        app = std::make_shared<vo::Volandros>(builtDataDir() + "/");
        app->setStageObserver(std::move(stages));
        // Loading's frames see time pass by themselves, and fire tapped, so that the start-up
        // sequence's logos pass and its dialogs are answered. From then on the program's sleeps
        // take no time: the test moves the clock.
        app->setSleeper(&SteppingClock::passStartUpSleep);
        SteppingClock::perRead = SteppingClock::kStartUpPerRead;
        held->tapFire = true;
        app->start();
        held->tapFire = false;
        SteppingClock::perRead = 0;
        app->setSleeper([](float) {});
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
    // Whether the title waits for a launch: the opening over, the submarine in, its prompts shown.
    bool atTitle() const
    {
        const auto room = app->getRoom();
        const auto back = app->getBackController();
        return room && room->count(vo::ObjectType::UVromer) > 0 && room->count(vo::ObjectType::Cutscenes) == 0 &&
               back && back->arePromptsShown();
    }
    // Frames until the title waits, at most `bound`; the number run.
    int runToTitle(int bound = 3000)
    {
        return runUntil([this] { return atTitle(); }, bound);
    }
    // Up held until the submarine has launched the plane, at most `bound` frames; Up stays held
    // for the climb. The number of frames run.
    int launchPlane(int bound = 300)
    {
        held->keys = {SDLK_UP};
        return runUntil([this] { return app->getRoom()->count(vo::ObjectType::Player) > 0; }, bound);
    }

    // Steps of exactly one fixed step until the condition holds, at most `bound`, or the program
    // is done; the number run.
    template <class F>
    int stepUntil(F condition, int bound)
    {
        int n = 0;
        while (!condition() && n < bound && !app->isDone()) {
            steps(1);
            ++n;
        }
        return n;
    }

    // The view as the window shows it now, drawn through the camera and read back; written as
    // <value of the variable `shotsVariable`>-name.ppm when that variable is set, for a look.
    static testpixels::Frame look(const char* shotsVariable, const std::string& name, int width = 600,
                                  int height = 400)
    {
        vo::window->update(std::weak_ptr<eng::Component>(vo::camera.lock()));
        testpixels::Frame frame = testpixels::Frame::read(width, height);
        if (const char* prefix = std::getenv(shotsVariable))
            frame.writePpm((std::string(prefix) + "-" + name + ".ppm").c_str());
        return frame;
    }

    // The lines of a program's log that name a problem: an error, a critical fault, an undefined
    // or unknown sprite, a refused file, or one of the test's own `more` words; a line with one
    // of the `excused` texts (a failure the test brings about) is left out.
    static std::string logProblems(const std::string& log, std::initializer_list<const char*> more = {},
                                   std::initializer_list<const char*> excused = {})
    {
        std::string problems;
        for (const std::string& line : splitLines(log)) {
            bool problem = false;
            for (const char* word : {"Error", "Critical", "undefined sprite", "unknown sprite", "refused"})
                problem = problem || line.find(word) != std::string::npos;
            for (const char* word : more)
                problem = problem || line.find(word) != std::string::npos;
            for (const char* text : excused)
                problem = problem && line.find(text) == std::string::npos;
            if (problem)
                problems += line + "\n";
        }
        return problems;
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

    // From now on what is held down is read from the display, where typed keys arrive, and
    // `held` is set aside (its keys cleared). The first call finds the program's window and
    // types a key no screen reads until one arrives: a fresh window may lose its first key.
    ::testing::AssertionResult useTypedKeys()
    {
        held->keys.clear();
        eng::setInputState(nullptr);
        if (!display.id().empty())
            return ::testing::AssertionSuccess();
        if (display.find(getpid()).empty())
            return ::testing::AssertionFailure() << "no window of this process on the display";
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (!display.keyDown("b") || !display.keyUp("b"))
                return ::testing::AssertionFailure() << "xdotool could not send to window " << display.id();
            if (stepUntil([] { return vo::playerController && vo::playerController->wasKeyReleased(vo::keyFromName("B")); },
                          20) < 20)
                return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "no typed key reached window " << display.id();
    }
    // Held keys come from `held` again (typed keys still arrive as presses).
    void useHeldKeys()
    {
        held->keys.clear();
        eng::setInputState(held);
    }
    // The key named as the program names it ("X", "Up", "Escape") typed into the window: pressed
    // and held until a step has read it down, let go, and steps run until one has read the
    // release. Held keys are read from the display meanwhile (useTypedKeys).
    ::testing::AssertionResult typeKey(const std::string& name)
    {
        const ::testing::AssertionResult ready = useTypedKeys();
        if (!ready)
            return ready;
        const int code = vo::keyFromName(name);
        // xdotool's names are the program's, a letter in lower case.
        const std::string sent = name.size() == 1 ? std::string(1, static_cast<char>(std::tolower(name[0]))) : name;
        if (code == 0)
            return ::testing::AssertionFailure() << "no key named " << name;
        auto controller = [] { return vo::playerController; };
        if (!display.keyDown(sent))
            return ::testing::AssertionFailure() << "xdotool keydown " << sent << " failed";
        // A frame's pump delivers the key after its step; the next step sees it held and the
        // one after reads that, as a key held for one step (the release pumped meanwhile).
        int n = stepUntil([&] { return controller() && controller()->isKeyDown(code); }, 100);
        if (!display.keyUp(sent))
            return ::testing::AssertionFailure() << "xdotool keyup " << sent << " failed";
        n += stepUntil([&] { return controller() && !controller()->isKeyDown(code); }, 100);
        steps(2);
        if (!controller() || controller()->isKeyDown(code) || n >= 100)
            return ::testing::AssertionFailure() << name << " typed did not come and go in " << n << " frames";
        return ::testing::AssertionSuccess();
    }

    std::shared_ptr<vo::Volandros> app;
    std::shared_ptr<HeldKeys> held;
    // The program's window on the display, once typed keys are used.
    DisplayWindow display;
};

} // namespace testenv
