// Runs under a real X display (Xvfb). All tests share one window: the window's release shuts
// SDL down, so a test process opens one.
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Convert.h"
#include "engine/Core.h"
#include "engine/Log.h"
#include "engine/Timer.h"
#include "engine/UiInterface.h"
#include "engine/Window.h"
#include "engine/platform/StaticController.h"
#include "engine/platform/WindowSdlImpl.h"
#include "engine/render/Camera.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "mod/gfx-gles/eng/WindowGraphicsImpl.h"
#include "support/TestEnv.h"

namespace {

namespace fs = std::filesystem;
using Step = eng::Window::FrameStep;

// Every timer reads this clock: it moves only when a test says so.
// With a step set, every reading moves the clock on by that many ticks.
struct TestClock {
    // The clock's reading; tests add to it directly to pass time.
    static uint64_t ticks;
    static uint64_t step;
    // Each reading adds step before returning, so with step 100 two readings around a swap differ
    // by 100 ticks, which is 0.1 s at a frequency of 1000 per second.
    static uint64_t count() { return ticks += step; }
    static uint64_t frequency() { return 1000; }
};
uint64_t TestClock::ticks = 0;
uint64_t TestClock::step = 0;
// Installed with Timer::setCounter in SetUpTestSuite and removed in TearDownTestSuite.
const eng::Timer::Counter Clock{&TestClock::count, &TestClock::frequency};

// Writes each slot call as text into a journal shared with the frame observer.
class Journal : public eng::Controller {
public:
    // lines is held by reference to the fixture's steps vector, so slot entries and frame-step
    // names interleave in the order they happen.
    explicit Journal(std::vector<std::string>& lines) : lines(lines) {}
    void onKeyDown(int key) override { add("keyDown " + std::to_string(key)); }
    void onKeyUp(int key) override { add("keyUp " + std::to_string(key)); }
    void onMouseMove(int x, int y) override
    {
        if (x == 123 && y == 45) // the pointer of the display may move on its own
            add("mouseMove 123 45");
    }
    void onMouseButtonDown(int b) override { add("mouseDown " + std::to_string(b)); }
    void onMouseButtonUp(int b) override { add("mouseUp " + std::to_string(b)); }
    void onJoystickButtonDown(int j, int b, int raw) override
    {
        add("padDown " + std::to_string(j) + " " + std::to_string(b) + " " + std::to_string(raw));
    }
    void onJoystickButtonUp(int j, int b, int raw) override
    {
        add("padUp " + std::to_string(j) + " " + std::to_string(b) + " " + std::to_string(raw));
    }
    void onJoystickAxis(int j, int a, float v) override
    {
        std::ostringstream text;
        text << "axis " << j << " " << a << " " << v;
        add(text.str());
    }
    // Records the pad name of each event whose kind lies from JoystickButtonDown through
    // JoystickAxis, then lets the base class send the event on to the slots above.
    void receive(std::shared_ptr<eng::Event> event) override
    {
        const auto& p = static_cast<const eng::InputEvent&>(*event).payload();
        if (p.kind >= eng::JoystickButtonDown && p.kind <= eng::JoystickAxis)
            names.push_back(p.joystickName);
        Controller::receive(event);
    }

    std::vector<std::string>& lines;
    std::vector<std::string> names;

private:
    void add(const std::string& line) { lines.push_back(line); }
};

class WindowTest : public ::testing::Test {
protected:
    // Runs once for the suite: it builds a temporary data and work tree, points XDG_DATA_HOME and
    // the working directory at it, installs the test clock, and opens the one window every test
    // shares.
    static void SetUpTestSuite()
    {
        testenv::installHermeticHooks();
        char pattern[] = "/tmp/engwindow.XXXXXX";
        // mkdtemp fills the X's in the array in place and returns it, so root names the created
        // directory.
        root = mkdtemp(pattern);
        fs::create_directories(root + "/work");
        fs::create_directories(root + "/data/sys");
        const std::string tmpl = testenv::repoDataDir() + "/sys/eng_log.html";
        // The log template is copied only when the repository data holds one.
        if (fs::exists(tmpl))
            fs::copy_file(tmpl, root + "/data/sys/eng_log.html");
        setenv("XDG_DATA_HOME", (root + "/work").c_str(), 1);
        oldCwd = fs::current_path().string();
        fs::current_path(root + "/work");
        // The clock is installed before the core and window exist, so their timers read it from
        // the start.
        eng::Timer::setCounter(&Clock);

        core = std::make_shared<eng::Core>(eng::Path(root + "/data/"));
        eng::Log::setConsoleThreshold(5);
        // All log output from here on also goes into log, which the tests search with logged.
        eng::Log::addStream(&log);

        // A virtual pad in slot 0, attached before the window opens the pads. Windows of
        // parallel test programs share the display, so pad state must not wait for focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_InitSubSystem(SDL_INIT_JOYSTICK);
        // A virtual game controller with 2 axes, 30 buttons and no hats; the start log is expected
        // to report its 2 axes.
        SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 30, 0);

        window = std::make_shared<eng::Window>(core, nullptr, eng::Vector2i(600, 400));
        window->setTitle("TEST WINDOW");
        window->setFlag(true);
        window->setSize(eng::Vector2i(600, 400));
        window->initGraphics();
        window->setSize(eng::Vector2i(600, 400));
        // Each test's SetUp clears log, so the lines written while opening are kept here for the
        // first test.
        startLog = log.str();

        scene = std::make_shared<eng::Scene>(256);
        scene->initialize(core);
        camera = scene->addComponent<eng::Camera>(scene->getRootGroup(), "camera");
    }

    static void TearDownTestSuite()
    {
        // Camera and scene are released before the window, and the average rate is read while the
        // window still exists.
        camera.reset();
        scene.reset();
        // The window's last word is its average frame rate over its whole run.
        const std::string average = eng::toString(static_cast<float>(window->averageFrameRate()));
        // Cleared so the check below sees only what the window logs while it is released.
        log.str("");
        window.reset();
        EXPECT_TRUE(logged("Total average frame rate: " + average, "Info")) << log.str();
        eng::Log::clearStreams();
        core.reset();
        // The clock and working directory go back as they were before the suite, and removing the
        // temporary tree ignores errors.
        eng::Timer::setCounter(nullptr);
        fs::current_path(oldCwd);
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    void SetUp() override
    {
        log.str("");
        // Each frame step is appended by name to steps, the same vector the journal writes to, so
        // one list shows steps and slot calls in order.
        window->setFrameObserver([this](Step step) { steps.push_back(name(step)); });
        journal = std::make_shared<Journal>(steps);
        journal->connect(window);
        // Events the display produced by itself so far are not the test's.
        SDL_PumpEvents();
        // Pumping first and then flushing drops whatever the display queued before the test, so
        // only pushed events remain.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // The observer captures this fixture, which dies after the test, so it must be removed before
    // then.
    void TearDown() override { window->setFrameObserver(nullptr); }

    static std::string name(Step step)
    {
        switch (step) {
        case Step::Count: return "[count]";
        case Step::SceneUpdate: return "[scene]";
        case Step::Pump: return "[pump]";
        case Step::Swap: return "[swap]";
        case Step::Render: return "[render]";
        }
        return "?";
    }

    static void push(SDL_Event event)
    {
        // SDL_PushEvent returns 1 when the event is queued; a failed assert here ends only this
        // helper, not the calling test.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    static void pushKey(Uint32 type, SDL_Keycode key, bool repeat = false)
    {
        // Only the symbol and repeat flag are set; the scancode and modifiers stay zero.
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        push(e);
    }
    static void pushAxis(SDL_JoystickID pad, int axis, Sint16 value)
    {
        SDL_Event e{};
        e.type = SDL_JOYAXISMOTION;
        // which is the pad's instance id, not its slot index; padId gives the id of slot 0.
        e.jaxis.which = pad;
        e.jaxis.axis = static_cast<Uint8>(axis);
        e.jaxis.value = value;
        push(e);
    }
    static void pushPadButton(Uint32 type, SDL_JoystickID pad, int button)
    {
        SDL_Event e{};
        e.type = type;
        e.jbutton.which = pad;
        e.jbutton.button = static_cast<Uint8>(button);
        push(e);
    }
    static void pushMouseButton(Uint32 type, int button)
    {
        SDL_Event e{};
        e.type = type;
        e.button.button = static_cast<Uint8>(button);
        push(e);
    }
    static SDL_JoystickID padId() { return SDL_JoystickInstanceID(window->sdl().joystick(0)); }

    static bool logged(const std::string& text, const std::string& level)
    {
        // Matches a whole log line of the form "Level: text" ending in a newline, so a longer
        // message with the same start does not count.
        return log.str().find(level + ": " + text + "\n") != std::string::npos;
    }

    // Static because the window and everything around it live for the whole suite.
    static std::string root;
    static std::string oldCwd;
    static std::ostringstream log;
    static std::string startLog;
    static std::shared_ptr<eng::Core> core;
    static std::shared_ptr<eng::Window> window;
    static std::shared_ptr<eng::Scene> scene;
    static std::shared_ptr<eng::Camera> camera;

    // Per-test journal of frame steps and slot calls, filled through the observer and the Journal.
    std::vector<std::string> steps;
    std::shared_ptr<Journal> journal;
};

std::string WindowTest::root;
std::string WindowTest::oldCwd;
std::ostringstream WindowTest::log;
std::string WindowTest::startLog;
std::shared_ptr<eng::Core> WindowTest::core;
std::shared_ptr<eng::Window> WindowTest::window;
std::shared_ptr<eng::Scene> WindowTest::scene;
std::shared_ptr<eng::Camera> WindowTest::camera;

TEST_F(WindowTest, OpensWithAnOpenGlContextAndLogsItsStart)
{
    EXPECT_TRUE(window->isOpen());
    EXPECT_EQ(window->getSize(), eng::Vector2i(600, 400));
    EXPECT_DOUBLE_EQ(window->aspectRatio(), 1.5);
    EXPECT_STREQ(SDL_GetWindowTitle(window->sdl().sdlWindow()), "TEST WINDOW");

    const auto has = [](const std::string& line) { return startLog.find(line) != std::string::npos; };
    // These lines come from the suite's one window start, captured in startLog.
    EXPECT_TRUE(has("Debug: Calling SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK)\n"));
    EXPECT_TRUE(has("Debug: Joystick id 0 name ")) << startLog;
    EXPECT_TRUE(has(" has 2 axes.\n"));
    EXPECT_TRUE(has("Info: Window set to 600, 400\n"));
    EXPECT_TRUE(has("Info: Graphics Card: "));
    EXPECT_TRUE(has("Info: OpenGL Version: "));
    EXPECT_TRUE(has("Info: GLSL Version: "));
    EXPECT_TRUE(has("Info: Extensions: "));
    // The expected driver is Mesa, as under Xvfb.
    EXPECT_TRUE(has("Mesa")) << startLog;

    // The context carries the attributes asked for, no SDL renderer took it, and the
    // extension loader ran.
    EXPECT_EQ(SDL_GL_GetCurrentContext(), window->sdl().context());
    EXPECT_EQ(SDL_GetRenderer(window->sdl().sdlWindow()), nullptr);
    int value = 0;
    SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &value);
    EXPECT_GE(value, 8);
    SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &value);
    EXPECT_GE(value, 8);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &value);
    EXPECT_GE(value, 16);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &value);
    // The profile asked for is not the core profile.
    EXPECT_NE(value, SDL_GL_CONTEXT_PROFILE_CORE);
    // Nonzero only if the extension loader filled in the function pointers.
    EXPECT_NE(glGenBuffers, nullptr);

    ASSERT_NE(window->graphics().pipelineState(), nullptr);
}

// Read before any window exists: a count the user chose is theirs to keep.
const bool userChoseRasteriserThreads = std::getenv("LP_NUM_THREADS") != nullptr;

TEST_F(WindowTest, TheSoftwareRasteriserDrawsOnTheCallingThreadOnAScreenOfUsualSize)
{
    // Mesa's software rasteriser reads its thread count once, when the first window with GL
    // opens the driver: the window sets none (draw inline) before that, on a screen up to
    // 1920 x 1200, and a frame then runs without the driver's worker threads.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // Only the llvmpipe software rasteriser is checked; any other renderer skips the test.
    if (!renderer || std::string(renderer).find("llvmpipe") == std::string::npos)
        GTEST_SKIP() << "not the software rasteriser: " << (renderer ? renderer : "none");
    if (userChoseRasteriserThreads)
        GTEST_SKIP() << "LP_NUM_THREADS was set before the test";
    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    // 1920 × 1200 is the largest screen size for which the window sets the thread count.
    ASSERT_LE(desktop.w * desktop.h, 1920 * 1200) << "run under the test display (1280 x 1024)";
    const char* count = std::getenv("LP_NUM_THREADS");
    ASSERT_NE(count, nullptr);
    // The window itself must have set LP_NUM_THREADS to "0" before the driver read it.
    EXPECT_STREQ(count, "0");

    // One frame so any rasteriser worker threads would have started by now.
    window->update(std::weak_ptr<eng::Component>());
    std::vector<std::string> workers;
    // Each thread's name is read from its comm file, and a name starting with llvmpipe counts as a
    // worker.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("llvmpipe", 0) == 0)
            workers.push_back(name);
    }
    EXPECT_TRUE(workers.empty()) << "rasteriser threads: " << workers.size() << ", the first " << workers.front();
}

TEST_F(WindowTest, UserInterfaceAdapterKeepsTimeAndOnlyReportsItsDrawing)
{
    const auto ui = window->userInterface();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->window(), window);
    const double before = ui->elapsedSeconds();
    // 250 ticks at 1000 per second is 0.25 s.
    TestClock::ticks += 250;
    EXPECT_DOUBLE_EQ(ui->elapsedSeconds() - before, 0.25);
    ui->graphics().render(std::weak_ptr<void>());
    // The adapter's render only logs this error line.
    EXPECT_TRUE(logged("Reimplement this!", "Error"));

    window->initGraphics(); // a second start replaces the adapter
    EXPECT_NE(window->userInterface(), ui);
}

TEST_F(WindowTest, AFrameUpdatesThenPumpsThenSwapsThenRenders)
{
    const uint32_t frames = window->totalFrames();
    const uint32_t sceneSteps = scene->getStepCount();
    // The expected list shows SDLK_SPACE arriving as engine key 68, and its slot call coming after
    // [scene] but before [pump].
    pushKey(SDL_KEYDOWN, SDLK_SPACE);
    window->update(camera);
    EXPECT_EQ(steps, (std::vector<std::string>{"[count]", "[scene]", "keyDown 68", "[pump]", "[swap]",
                                               "[render]"}));
    EXPECT_EQ(window->totalFrames(), frames + 1);
    EXPECT_EQ(scene->getStepCount(), sceneSteps + 1);
}

TEST_F(WindowTest, WithoutALiveCameraTheFrameStillPumpsButNeitherUpdatesNorRenders)
{
    const uint32_t sceneSteps = scene->getStepCount();
    window->update(std::weak_ptr<eng::Component>());
    // The update is given a group, which is no camera, so this frame also skips both scene update
    // and render.
    window->update(scene->getRootGroup()); // a group is not a camera
    EXPECT_EQ(steps, (std::vector<std::string>{"[count]", "[pump]", "[swap]", "[count]", "[pump]", "[swap]"}));
    EXPECT_EQ(scene->getStepCount(), sceneSteps);
}

TEST_F(WindowTest, PushedEventsArriveWithEngineCodes)
{
    auto recorder = std::make_shared<ext::StaticController>();
    recorder->connect(window);
    EXPECT_EQ(ext::StaticController::current.lock(), recorder);

    // The expected list shows SDLK_a as 1; the two repeated downs are dropped, while the up
    // arrives even with its repeat flag set.
    pushKey(SDL_KEYDOWN, SDLK_a);
    pushKey(SDL_KEYDOWN, SDLK_a, true); // auto-repeat
    pushKey(SDL_KEYDOWN, SDLK_a, true);
    pushKey(SDL_KEYUP, SDLK_a, true);   // key-up has no repeat test
    // The expected list shows the quote as 65, keypad enter as 69 and the percent key as 0, for a
    // key with no engine code.
    pushKey(SDL_KEYDOWN, SDLK_QUOTE);
    pushKey(SDL_KEYDOWN, SDLK_KP_ENTER);
    pushKey(SDL_KEYDOWN, SDLK_PERCENT);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 123;
    motion.motion.y = 45;
    push(motion);
    pushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    // Button 6 arrives as 0 while left arrives as 1, per the expected list.
    pushMouseButton(SDL_MOUSEBUTTONUP, 6);
    window->update(std::weak_ptr<eng::Component>());

    EXPECT_EQ(steps, (std::vector<std::string>{"[count]", "keyDown 1", "keyUp 1", "keyDown 65", "keyDown 69",
                                               "keyDown 0", "mouseMove 123 45", "mouseDown 1", "mouseUp 0",
                                               "[pump]", "[swap]"}));
    EXPECT_TRUE(recorder->wasKeyPressed(eng::Key::A));
    EXPECT_TRUE(recorder->wasKeyReleased(eng::Key::A));
    EXPECT_TRUE(recorder->wasKeyPressed(eng::Key::Tilde));
    // Key 0 is recorded like any other, so unmapped keys show up here.
    EXPECT_TRUE(recorder->wasKeyPressed(0));
    recorder->endFrame();
    EXPECT_FALSE(recorder->wasKeyPressed(eng::Key::A));
}

TEST_F(WindowTest, PadEventsAreMatchedByInstanceIdAndScaledWithADeadZone)
{
    ASSERT_NE(window->sdl().joystick(0), nullptr);
    auto recorder = std::make_shared<ext::StaticController>();
    recorder->connect(window);
    const SDL_JoystickID pad = padId();

    // 6553 falls inside the dead zone and arrives as 0; 6554 arrives as 6554 / 32768.
    pushAxis(pad, 1, 6553);
    pushAxis(pad, 1, 6554);
    pushAxis(pad, 0, -32768);
    pushAxis(pad, 0, 32767);
    // No pad has this id, so the event produces no slot call and no recorded axis.
    pushAxis(pad + 100, 0, 32767); // no such pad
    // The expected list shows SDL button 0 as engine 1 with raw 0 and 23 as engine 24 with raw 23,
    // while 24 comes up as engine 0 with raw 24.
    pushPadButton(SDL_JOYBUTTONDOWN, pad, 0);
    pushPadButton(SDL_JOYBUTTONDOWN, pad, 23);
    pushPadButton(SDL_JOYBUTTONUP, pad, 24);
    pushPadButton(SDL_JOYBUTTONDOWN, pad + 100, 3);
    SDL_Event hat{};
    hat.type = SDL_JOYHATMOTION;
    hat.jhat.which = pad;
    // Hat, ball and user events only log an Info line, checked below.
    push(hat);
    SDL_Event ball{};
    ball.type = SDL_JOYBALLMOTION;
    ball.jball.which = pad;
    push(ball);
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    push(user);
    window->update(std::weak_ptr<eng::Component>());

    std::ostringstream above;
    above << "axis 0 1 " << 6554.0f / 32768.0f;
    std::ostringstream top;
    top << "axis 0 0 " << 32767.0f / 32768.0f;
    EXPECT_EQ(steps, (std::vector<std::string>{"[count]", "axis 0 1 0", above.str(), "axis 0 0 -1", top.str(),
                                               "padDown 0 1 0", "padDown 0 24 23", "padUp 0 0 24", "[pump]",
                                               "[swap]"}));
    const std::string name = SDL_JoystickName(window->sdl().joystick(0));
    // Seven pad events reached the journal (four axes, three buttons), each carrying slot 0's
    // name.
    EXPECT_EQ(journal->names, std::vector<std::string>(7, name));
    EXPECT_TRUE(logged("Hat motion occured!", "Info"));
    EXPECT_TRUE(logged("Ball motion occured!", "Info"));
    EXPECT_TRUE(logged("SDL_USEREVENT", "Info"));

    EXPECT_TRUE(recorder->wasJoystickButtonPressed(1));
    EXPECT_TRUE(recorder->wasJoystickButtonPressed(24));
    EXPECT_TRUE(recorder->wasJoystickButtonReleased(0));
    EXPECT_FLOAT_EQ(recorder->currentAxes().at({0, 0}), 32767.0f / 32768.0f);
    // No entry for pad 100 exists, since its events never reached the controller.
    EXPECT_EQ(recorder->currentAxes().count({100, 0}), 0u);
}

// The polling queries read SDL's own state of the opened pad.
TEST_F(WindowTest, ControllersReadTheHeldPadButtonsAndAxes)
{
    SDL_Joystick* pad = window->sdl().joystick(0);
    ASSERT_NE(pad, nullptr);
    // Not connected to the window: the polling queries read SDL's pad state directly after
    // SDL_JoystickUpdate.
    auto controller = std::make_shared<eng::Controller>();
    SDL_JoystickSetVirtualButton(pad, 9, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(pad, 1, -32768);
    SDL_JoystickUpdate();
    EXPECT_TRUE(controller->isJoystickButtonDown(33)); // SDL button 9
    EXPECT_TRUE(controller->isJoystickButtonDown(10));
    EXPECT_FALSE(controller->isJoystickButtonDown(34));
    // Here the axis is divided by 32767, so -32768 reads just below -1 instead of at -1 as in the
    // events.
    EXPECT_NEAR(controller->joystickAxis(0, 1), -32768.0f / 32767.0f, 1e-6f);
    EXPECT_EQ(controller->joystickName(0), SDL_JoystickName(pad));
    // Slot 3 has no pad, so its name is empty.
    EXPECT_EQ(controller->joystickName(3), "");
    SDL_JoystickSetVirtualButton(pad, 9, SDL_RELEASED);
    SDL_JoystickSetVirtualAxis(pad, 1, 0);
    SDL_JoystickUpdate();
    EXPECT_FALSE(controller->isJoystickButtonDown(33));
}

TEST_F(WindowTest, FullScreenTogglesAndReturnsToTheLastSetSize)
{
    window->setSize(eng::Vector2i(500, 300));
    // The fullscreen change shows only after an update, so each step runs one frame before
    // checking.
    window->setFullscreen(true);
    window->update(std::weak_ptr<eng::Component>());
    EXPECT_TRUE(window->isFullscreen());
    EXPECT_NE(SDL_GetWindowFlags(window->sdl().sdlWindow()) & SDL_WINDOW_FULLSCREEN, 0u);

    window->setFullscreen(false);
    window->update(std::weak_ptr<eng::Component>());
    EXPECT_FALSE(window->isFullscreen());
    EXPECT_EQ(SDL_GetWindowFlags(window->sdl().sdlWindow()) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_EQ(window->getSize(), eng::Vector2i(500, 300));
    // Back to the size the other tests expect.
    window->setSize(eng::Vector2i(600, 400));
}

TEST_F(WindowTest, FrameRateLineAfterMoreThanAMinute)
{
    window->sdl().quit = true; // counting only
    // Start a fresh minute whatever earlier tests did to the clock.
    TestClock::ticks += 60001;
    window->update(camera);
    // The extra 60001 ticks end the old minute on this frame, so the count starts from 0.
    ASSERT_EQ(window->framesThisMinute(), 0);
    log.str("");

    // Exactly 60000 ticks must not yet close the minute; a line comes only once it is passed.
    TestClock::ticks += 60000; // exactly 60 s on the minute timer: not yet
    while (window->framesThisMinute() < 3598)
        window->update(camera);
    EXPECT_EQ(log.str().find("FPS last minute"), std::string::npos);
    TestClock::ticks += 1;
    window->update(camera); // frame 3599 of the minute: integer division gives 59
    EXPECT_TRUE(logged("FPS last minute: 59fps", "Debug")) << log.str();
    // The line resets the minute's count, and the next frame counts 1.
    EXPECT_EQ(window->framesThisMinute(), 0);
    window->update(camera);
    EXPECT_EQ(window->framesThisMinute(), 1);
    window->sdl().quit = false;
}

// The swap's own stopwatch reads the clock twice around the swap, so a step of the clock per
// reading is the time the swap took.
TEST_F(WindowTest, ASwapSlowerThanATenthOfASecondIsLogged)
{
    // A step of 100 ticks makes a 0.1 s swap that is not logged; 250 makes 0.25 s, which is
    // logged.
    const std::pair<uint64_t, bool> cases[] = {{100, false}, {250, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        log.str("");
        TestClock::step = c.first;
        window->update(std::weak_ptr<eng::Component>());
        // Reset at once, so later readings do not move the clock.
        TestClock::step = 0;
        const bool slow = logged("SwapBuffers took " + eng::toString(c.first / 1000.0f) + " seconds!", "Debug");
        EXPECT_EQ(slow, c.second) << log.str();
        // Besides the exact line, no other swap line may appear.
        EXPECT_EQ(log.str().find("SwapBuffers took") != std::string::npos, c.second) << log.str();
    }
}

TEST_F(WindowTest, AQuitEventStopsTheRenderAndLaterFramesOnlyCount)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // The quit arrives during the pump, so this frame has already counted and updated the scene,
    // then skips the render; the next frame only counts.
    window->update(camera);
    EXPECT_FALSE(window->isOpen());
    window->update(camera);
    EXPECT_EQ(steps, (std::vector<std::string>{"[count]", "[scene]", "[pump]", "[swap]", "[count]"}));

    // Reopens the shared window for the tests that follow.
    window->sdl().quit = false; // the other tests share this window
}

TEST_F(WindowTest, CloseReleasesThePipelineStateAndEndsTheLoop)
{
    window->close();
    // A second close must also go through.
    window->close();
    EXPECT_FALSE(window->isOpen());
    EXPECT_EQ(window->graphics().pipelineState(), nullptr);
    int frames = 0;
    // Runs at least one frame, and stops once the window reports closed.
    while (window->isOpen() || frames == 0) {
        window->update(camera);
        ++frames;
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"[count]"}));

    window->sdl().quit = false;
    // Restores the pipeline state close released, for any test run after this one.
    window->graphics().resetPipelineState();
}

} // namespace
