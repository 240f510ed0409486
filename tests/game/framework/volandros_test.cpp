// The application's start-up, fixed-step frame clock and shutdown, in a real window (Xvfb).
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/Core.h"
#include "engine/Log.h"
#include "engine/Timer.h"
#include "engine/Window.h"
#include "engine/platform/InputEvent.h"
#include "engine/platform/StaticController.h"
#include "game/framework/Volandros.h"
#include "support/TestEnv.h"

namespace {

struct Clock {
    static inline uint64_t ms = 0;
    static uint64_t count() { return ms; }
    static uint64_t frequency() { return 1000; }
};
const eng::Timer::Counter kClock{&Clock::count, &Clock::frequency};

class VolandrosTest : public testenv::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        Clock::ms = 0;
        eng::Timer::setCounter(&kClock);
    }
    void TearDown() override
    {
        eng::Timer::setCounter(nullptr);
        TempDirTest::TearDown();
    }
};

TEST_F(VolandrosTest, StartsStepsAtThirtyHertzAndEndsWhenTheWindowCloses)
{
    auto app = std::make_shared<vo::Volandros>(dataRoot);
    std::vector<float> sleeps;
    app->setSleeper([&](float s) { sleeps.push_back(s); });
    app->start();
    ASSERT_TRUE(app->window());
    EXPECT_FALSE(app->isDone());
    EXPECT_TRUE(eng::Core::compatibilityMode());
    EXPECT_EQ(eng::Log::consoleThreshold(), 2);
    EXPECT_EQ(eng::Log::fileThreshold(), 3);

    struct Frame {
        uint64_t advanceMs;
        uint64_t steps;  // total fixed steps after the frame
        uint32_t frames; // total window frames after the frame
        size_t sleeps;   // total sleeps after the frame
    };
    const Frame frames[] = {
        {10, 0, 0, 1},   // too early for a step; little time used, so the frame sleeps
        {24, 1, 1, 2},   // 34 ms: one step and one window frame, 0.7 ms left over
        {60, 2, 2, 2},   // one step, 26.7 ms left over (dropped): no time to sleep
        {1000, 4, 3, 3}, // a long stall is clamped to 1/15 s: two steps, one window frame
    };
    for (const Frame& f : frames) {
        Clock::ms += f.advanceMs;
        app->update();
        EXPECT_EQ(app->stepCount(), f.steps) << "after +" << f.advanceMs << " ms";
        EXPECT_EQ(app->window()->totalFrames(), f.frames) << "after +" << f.advanceMs << " ms";
        EXPECT_EQ(sleeps.size(), f.sleeps) << "after +" << f.advanceMs << " ms";
    }
    for (float s : sleeps)
        EXPECT_FLOAT_EQ(s, 1.0f / 90.0f);

    // A key pressed during a frame is seen by the next step and gone after it.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    Clock::ms += 34;
    app->update();
    ASSERT_TRUE(app->input());
    EXPECT_EQ(ext::StaticController::current.lock(), app->input());
    EXPECT_TRUE(app->input()->wasKeyPressed(eng::Key::A));
    Clock::ms += 34;
    app->update();
    EXPECT_FALSE(app->input()->wasKeyPressed(eng::Key::A));

    app->window()->close();
    EXPECT_TRUE(app->isDone());
    app->end();
    EXPECT_FALSE(eng::defaultLog);
    const std::string log = testenv::readFile("eng_Log.txt");
    EXPECT_NE(log.find("\tInfo\tWindow set to 600, 400\n"), std::string::npos);
    EXPECT_NE(log.find("\tInfo\tWindow opened.\n"), std::string::npos);
    EXPECT_NE(log.find("\tInfo\tOpenGL Version: "), std::string::npos);
}

} // namespace
