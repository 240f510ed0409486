// The application's fixed-step frame, in a real window (Xvfb) under a stepping clock: which
// frames step, render and sleep, and how pause and hit-stop freeze the room.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/Log.h"
#include "engine/Window.h"
#include "engine/platform/InputEvent.h"
#include "game/app/Volandros.h"
#include "game/framework/AudioController.h"
#include "game/framework/Globals.h"
#include "game/framework/PlayerController.h"
#include "game/framework/Room.h"
#include "game/framework/Statistics.h"
#include "game/hud/BackController.h"
#include "support/HeldKeys.h"
#include "support/SteppingClock.h"
#include "support/TestEnv.h"

namespace {

using testenv::SteppingClock;

// Counts what the frame asks of the room; `onUpdate` runs inside each room update.
class CountingRoom : public vo::Room {
public:
    void beforeUpdate() override
    {
        ++updates;
        if (onUpdate)
            onUpdate();
    }
    void afterStep() override { ++afterSteps; }

    int updates = 0;
    int afterSteps = 0;
    std::function<void()> onUpdate;
};

class VolandrosFrameTest : public testenv::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        testenv::mirrorBuiltData(dataRoot);
        SteppingClock::install();
        // Time passes by itself while start-up loads and as the start-up sequence's logos
        // sleep, then only when a test moves it.
        SteppingClock::perRead = SteppingClock::kStartUpPerRead;
        onSleep = &SteppingClock::passStartUpSleep;
        vo::paused = false;
        vo::hitStopFrames = 0;
        app = std::make_shared<vo::Volandros>(dataRoot);
        app->setSleeper([this](float s) {
            sleeps.push_back(s);
            if (onSleep)
                onSleep(s);
        });
        app->setStageObserver([this](const std::string& stage) {
            if (stage == "loaded")
                sleepsWhileLoading = sleeps.size();
        });
        // Fire tapped through start-up answers the start-up dialogs.
        auto tapping = std::make_shared<testenv::HeldKeys>();
        tapping->tapFire = true;
        eng::setInputState(tapping);
        app->start();
        eng::setInputState(nullptr);
        ASSERT_TRUE(vo::window);
        ASSERT_TRUE(app->getFailure().empty()) << app->getFailure();
        sleepsDuringStart = sleeps.size();
        SteppingClock::perRead = 0;
        onSleep = nullptr;
        // A stall clamps the frame and drops what is left: the next step is due 1/30 s on.
        frameAfter(1000);
        sleeps.clear();
        room = std::make_shared<CountingRoom>();
        app->setRoom(room);
        app->createBackController();
    }

    void TearDown() override
    {
        vo::paused = false;
        vo::hitStopFrames = 0;
        if (app) {
            app->end();
            app.reset();
        }
        room.reset();
        TempDirTest::TearDown();
    }

    // Advances the clock, then runs one frame.
    void frameAfter(double ms)
    {
        SteppingClock::us += static_cast<uint64_t>(ms * 1000.0 + 0.5);
        app->update();
    }
    // Advances the clock just to the next step and runs that frame: exactly one step.
    void stepFrame()
    {
        const double due = vo::Volandros::kStep - app->getFrameTime();
        SteppingClock::us += static_cast<uint64_t>(std::ceil(due * 1e6));
        app->update();
    }

    // Totals seen so far.
    struct Totals {
        int updates;
        int afterSteps;
        uint32_t backUpdates;
        unsigned controllerSteps;
        uint32_t windowFrames;
        unsigned audioUpdates;
        size_t sleeps;
    };
    Totals totals() const
    {
        return {room->updates,
                room->afterSteps,
                app->getBackController()->updateCount(),
                vo::playerController->steps,
                vo::window->totalFrames(),
                app->getAudioController() ? app->getAudioController()->updates : 0u,
                sleeps.size()};
    }

    std::shared_ptr<vo::Volandros> app;
    std::shared_ptr<CountingRoom> room;
    std::vector<float> sleeps;
    size_t sleepsWhileLoading = SIZE_MAX; // until loading is over
    size_t sleepsDuringStart = 0;
    std::function<void(float)> onSleep;
};

TEST_F(VolandrosFrameTest, FramesStepRenderAndSleepByTheTimeThatPassed)
{
    // The loading frames of start-up never sleep.
    EXPECT_EQ(sleepsWhileLoading, 0u);
    ASSERT_TRUE(app->isSleepEnabled());
    ASSERT_TRUE(app->getAudioController());
    const double step = 1000.0 / 30;
    struct Row {
        double ms;         // time since the previous frame
        int steps;         // fixed steps this frame
        bool renders;      // one window and sound update
        double leftoverMs; // frame time after the steps, carried to the next frame
    };
    const Row rows[] = {
        {10, 0, false, 10},             // too early: no step
        {15, 0, false, 25},             // 25 ms since the last step: still none
        {15, 1, true, 40 - step},       // 40 ms: one step, 6.7 ms carried over
        {200, 2, true, 0},              // a stall is clamped to 1/15 s: two steps, not six
        {34, 1, true, 34 - step},       // 0.7 ms carried
        {60, 1, true, 60 + 34 - 2 * step}, // 60.7 ms: one step, 27.3 ms carried
        {7, 1, true, 60 + 34 + 7 - 3 * step}, // the carried time makes the step due sooner
    };
    for (const Row& row : rows) {
        const Totals before = totals();
        const int framesBefore = vo::frameCount;
        frameAfter(row.ms);
        const Totals after = totals();
        SCOPED_TRACE("frame after +" + std::to_string(row.ms) + " ms");
        EXPECT_EQ(vo::frameCount - framesBefore, 1);
        EXPECT_EQ(after.updates - before.updates, row.steps);
        EXPECT_EQ(after.afterSteps - before.afterSteps, row.steps);
        EXPECT_EQ(after.backUpdates - before.backUpdates, static_cast<uint32_t>(row.steps));
        EXPECT_EQ(after.controllerSteps - before.controllerSteps, static_cast<unsigned>(row.steps));
        EXPECT_EQ(after.windowFrames - before.windowFrames, row.renders ? 1u : 0u);
        EXPECT_EQ(after.audioUpdates - before.audioUpdates, row.renders ? 1u : 0u);
        EXPECT_NEAR(app->getFrameTime() * 1000.0, row.leftoverMs, 1e-6);
        // Every frame sleeps until the next step is due, in whole milliseconds rounded up.
        ASSERT_EQ(after.sleeps - before.sleeps, 1u);
        const double due = step - row.leftoverMs;
        EXPECT_GE(sleeps.back() * 1000.0, due - 1e-3);
        EXPECT_LE(sleeps.back() * 1000.0, due + 1.5);
    }
}

TEST_F(VolandrosFrameTest, ADrawIntervalUpdatesTheWindowEveryNthSteppingFrameOnly)
{
    // Every step, back controller and sound update still runs; the window only on the third
    // frame that stepped, frames that did not step not counted.
    app->setDrawInterval(3);
    const Totals before = totals();
    const double pattern[] = {34, 10, 34, 34, 34, 34, 34, 34};
    const uint32_t expectedWindow[] = {0, 0, 0, 1, 1, 1, 2, 2};
    for (size_t i = 0; i < std::size(pattern); ++i) {
        frameAfter(pattern[i]);
        EXPECT_EQ(vo::window->totalFrames() - before.windowFrames, expectedWindow[i]) << "after frame " << i;
    }
    const Totals after = totals();
    EXPECT_EQ(after.updates - before.updates, 7);
    EXPECT_EQ(after.backUpdates - before.backUpdates, 7u);
    EXPECT_EQ(after.audioUpdates - before.audioUpdates, 7u);
    // Back to every frame; 0 and below mean the same.
    app->setDrawInterval(0);
    frameAfter(34);
    EXPECT_EQ(vo::window->totalFrames() - after.windowFrames, 1u);
}

TEST_F(VolandrosFrameTest, StepsKeepThirtyASecondWhateverTheSleepOvershoots)
{
    // The sleeper moves the clock by what was asked and 0.1 to 1.9 ms more, as a busy
    // machine wakes late; the frames themselves take 0.3 ms.
    // Drawn once in two seconds: the pace is the clock's, whatever the drawing costs.
    app->setDrawInterval(60);
    int late = 0;
    onSleep = [&late](float seconds) {
        SteppingClock::us += static_cast<uint64_t>(seconds * 1e6) + 100 + (late++ % 10) * 200;
    };
    const uint64_t start = SteppingClock::us;
    const int before = room->updates;
    while (SteppingClock::us - start < 60000000)
        frameAfter(0.3);
    EXPECT_NEAR(room->updates - before, 1800, 1);
    onSleep = nullptr;
}

TEST_F(VolandrosFrameTest, PauseFreezesOnlyTheRoomUpdate)
{
    const unsigned controllerSteps = vo::playerController->steps;
    vo::paused = true;
    for (int i = 0; i < 3; ++i)
        stepFrame();
    EXPECT_EQ(room->updates, 0);
    EXPECT_EQ(room->afterSteps, 3);
    EXPECT_EQ(app->getBackController()->updateCount(), 3u);
    EXPECT_EQ(vo::playerController->steps - controllerSteps, 3u);
    vo::paused = false;
    stepFrame();
    EXPECT_EQ(room->updates, 1);
}

TEST_F(VolandrosFrameTest, HitStopCountsDownOneStepAtATime)
{
    struct Case {
        const char* name;
        int atStart;        // counter before the first step
        int raisedInUpdate; // set during the first room update that runs
        std::vector<int> updatesAfterEachStep;
    };
    const Case cases[] = {
        // 3 at the start of a step: that step and the next two are frozen.
        {"three at the start", 3, 0, {0, 0, 0, 1, 2}},
        // 3 set during an update: the two steps after it are frozen.
        {"three raised in an update", 0, 3, {1, 1, 1, 2, 3}},
        {"one raised in an update freezes nothing", 0, 1, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        room->updates = 0;
        int raise = c.raisedInUpdate;
        room->onUpdate = [&raise] {
            if (raise) {
                vo::hitStopFrames += raise;
                raise = 0;
            }
        };
        vo::hitStopFrames = c.atStart;
        for (size_t i = 0; i < c.updatesAfterEachStep.size(); ++i) {
            stepFrame();
            EXPECT_EQ(room->updates, c.updatesAfterEachStep[i]) << "after step " << i + 1;
        }
        EXPECT_EQ(vo::hitStopFrames, 0);
    }
    room->onUpdate = nullptr;
    // Paused steps count the hit-stop down too.
    vo::hitStopFrames = 2;
    vo::paused = true;
    stepFrame();
    stepFrame();
    EXPECT_EQ(vo::hitStopFrames, 0);
}

TEST_F(VolandrosFrameTest, AStepCountsPlayTimeAndInputReachesTheNextStep)
{
    ASSERT_TRUE(vo::statistics);
    const uint32_t played = vo::statistics->getBlock().lifetimeTimePlayed;
    bool seenInUpdate = false;
    room->onUpdate = [&] { seenInUpdate = vo::playerController->wasKeyPressed(eng::Key::A); };
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    stepFrame(); // the window pump records the key after the step
    EXPECT_FALSE(seenInUpdate);
    EXPECT_TRUE(vo::playerController->wasKeyPressed(eng::Key::A));
    stepFrame();
    EXPECT_TRUE(seenInUpdate);
    EXPECT_FALSE(vo::playerController->wasKeyPressed(eng::Key::A));
    EXPECT_EQ(vo::statistics->getBlock().lifetimeTimePlayed, played + 2);
    vo::statistics->recordingDisabled = 1;
    stepFrame();
    EXPECT_EQ(vo::statistics->getBlock().lifetimeTimePlayed, played + 2);
    vo::statistics->recordingDisabled = 0;
}

TEST_F(VolandrosFrameTest, ASlowStepIsClockedAndAClosedWindowEndsTheLoop)
{
    room->onUpdate = [] { SteppingClock::us += 400000; };
    stepFrame();
    room->onUpdate = nullptr;
    EXPECT_FALSE(app->isDone());
    vo::window->close();
    EXPECT_FALSE(app->isDone()); // answered at the end of the next frame
    stepFrame();
    EXPECT_TRUE(app->isDone());
    app->end();
    app.reset();
    const std::string log = testenv::readFile("eng_Log.txt");
    // The room's own clock and the step's clock both report the slow update.
    EXPECT_NE(log.find("\tInfo\tClocked 0.4"), std::string::npos) << log;
}

TEST_F(VolandrosFrameTest, ANewBackControllerReplacesTheOldOne)
{
    std::weak_ptr<vo::BackController> first = app->getBackController();
    ASSERT_FALSE(first.expired());
    EXPECT_EQ(vo::BackController::instance.lock(), first.lock());
    app->createBackController();
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(vo::BackController::instance.lock(), app->getBackController());
    EXPECT_TRUE(app->getBackController()->isInitialized());
}

} // namespace
