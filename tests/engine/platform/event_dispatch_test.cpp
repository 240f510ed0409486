/*
 * Exercises event delivery from EventDispatcher to receivers, the Controller's routing of input
 * payloads to its per-kind slots, and its polling of held-down state. Recorder and SlotRecorder
 * write each call as text so whole call sequences can be compared at once, and one journal vector
 * captures the order across several receivers. The dispatch tests cover registration order,
 * duplicate registrations, receivers released before or during delivery, and receivers added
 * mid-delivery. The polling tests install a FakeInputState through setInputState in SetUp and
 * clear it in TearDown, so each test reads only its own fake state.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Controller.h"
#include "engine/platform/EventDispatcher.h"
#include "engine/platform/InputState.h"

namespace {

class OtherEvent : public eng::Event {
public:
    // Type 7 differs from the input event's type, which the journals show as 2.
    int32_t type() const override { return 7; }
};

// Records what it receives, in order, into a shared journal.
class Recorder : public eng::EventReceiver {
public:
    Recorder(std::string name, std::vector<std::string>& journal) : m_name(std::move(name)), m_journal(journal) {}
    void receive(std::shared_ptr<eng::Event> event) override
    {
        // Each entry is "name:type", so one vector shows both who received an event and in what
        // order.
        m_journal.push_back(m_name + ":" + std::to_string(event->type()));
        // The hook lets a test act in the middle of delivery, such as releasing or adding a
        // receiver.
        if (onReceive)
            onReceive();
    }
    void onRegistered(std::shared_ptr<eng::EventDispatcher> dispatcher) override
    {
        ++registrations;
        // Held weakly, so the recorder does not keep the dispatcher alive.
        lastDispatcher = dispatcher;
    }
    std::function<void()> onReceive;
    int registrations = 0;
    std::weak_ptr<eng::EventDispatcher> lastDispatcher;

private:
    std::string m_name;
    // A reference: the journal vector must outlive the recorder, which each test's local vector
    // does.
    std::vector<std::string>& m_journal;
};

// Answers the input event type without being an input event; laid out so that taking it for
// one would read a key-down of key 42.
class ImpostorEvent : public eng::Event {
public:
    int32_t type() const override { return eng::InputEvent::Type; }
    // The expected calls below contain no "keyDown 42", so the controller does not treat this as
    // an InputEvent on its type alone.
    int32_t words[12] = {eng::KeyDown, 0, 0, 42, 0, 0, 0, 0, 0, 0, 0, 0};
};

// Wraps a payload in a shared InputEvent; a default payload is enough where only delivery is
// checked.
std::shared_ptr<eng::InputEvent> input(const eng::InputPayload& p)
{
    return std::make_shared<eng::InputEvent>(p);
}

TEST(EventDispatcher, DeliversInRegistrationOrderToReceiversOfTheType)
{
    std::vector<std::string> journal;
    auto dispatcher = std::make_shared<eng::EventDispatcher>();
    auto a = std::make_shared<Recorder>("a", journal);
    auto b = std::make_shared<Recorder>("b", journal);
    dispatcher->addReceiver(2, a);
    dispatcher->addReceiver(7, b);
    dispatcher->addReceiver(2, b);
    // Within type 2 the order is a, b, a, so each input event reaches a twice with b between.
    dispatcher->addReceiver(2, a); // twice under one type: gets each event twice

    dispatcher->dispatch(input({}));
    dispatcher->dispatch(std::make_shared<OtherEvent>());
    // A null event reaches no receiver and adds nothing to the journal.
    dispatcher->dispatch(nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:2", "b:2", "a:2", "b:7"}));
    // onRegistered runs on each addReceiver, so a's two registrations count twice.
    EXPECT_EQ(a->registrations, 2);
    EXPECT_EQ(a->lastDispatcher.lock(), dispatcher);
}

TEST(EventDispatcher, SkipsExpiredReceiversAndKeepsDelivering)
{
    std::vector<std::string> journal;
    auto dispatcher = std::make_shared<eng::EventDispatcher>();
    auto a = std::make_shared<Recorder>("a", journal);
    auto b = std::make_shared<Recorder>("b", journal);
    auto c = std::make_shared<Recorder>("c", journal);
    dispatcher->addReceiver(2, a);
    dispatcher->addReceiver(2, b);
    dispatcher->addReceiver(2, c);
    // b expires before dispatch, and its turn is skipped without stopping delivery to the rest.
    b.reset();
    // a releases c while the event is on its way: c's turn is skipped.
    std::weak_ptr<Recorder> weakC = c;
    // Captured by reference, so the reset releases the test's only owner of c before c's turn
    // comes.
    a->onReceive = [&c] { c.reset(); };
    dispatcher->dispatch(input({}));
    EXPECT_TRUE(weakC.expired());
    EXPECT_EQ(journal, (std::vector<std::string>{"a:2"}));
}

TEST(EventDispatcher, ReceiverAddedDuringDeliveryGetsOnlyLaterEvents)
{
    std::vector<std::string> journal;
    auto dispatcher = std::make_shared<eng::EventDispatcher>();
    auto a = std::make_shared<Recorder>("a", journal);
    auto late = std::make_shared<Recorder>("late", journal);
    dispatcher->addReceiver(2, a);
    bool added = false;
    // The flag adds late only once. The first event therefore reaches a alone, and the second
    // reaches a and then late, giving three entries.
    a->onReceive = [&] {
        if (!added)
            dispatcher->addReceiver(2, late);
        added = true;
    };
    dispatcher->dispatch(input({}));
    dispatcher->dispatch(input({}));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:2", "a:2", "late:2"}));
}

// A controller that writes each slot call as text.
class SlotRecorder : public eng::Controller {
public:
    void onRegistered(std::shared_ptr<eng::EventDispatcher>) override { ++registrations; }
    void onKeyDown(int key) override { add("keyDown", {key}); }
    void onKeyUp(int key) override { add("keyUp", {key}); }
    void onMouseMove(int x, int y) override { add("mouseMove", {x, y}); }
    // Scaled by 10 into the text; the full payload below yields 120, so this slot receives the
    // value 12 from mouseY.
    void onInputKind2(float v) override { add("kind2", {static_cast<int>(v * 10)}); }
    void onMouseButtonDown(int b) override { add("mouseDown", {b}); }
    void onMouseButtonUp(int b) override { add("mouseUp", {b}); }
    void onJoystickButtonDown(int j, int b, int raw) override { add("padDown", {j, b, raw}); }
    void onJoystickButtonUp(int j, int b, int raw) override { add("padUp", {j, b, raw}); }
    // Scaled by 100 into the text, so an axis value of 0.5 reads 50.
    void onJoystickAxis(int j, int a, float v) override { add("axis", {j, a, static_cast<int>(v * 100)}); }
    void onInputKind10(int v) override { add("kind10", {v}); }

    std::vector<std::string> calls;
    int registrations = 0;

private:
    // Joins the slot name and its integer arguments with single spaces, e.g. "padDown 3 14 15".
    void add(const std::string& slot, std::initializer_list<int> args)
    {
        std::string text = slot;
        for (int a : args)
            text += " " + std::to_string(a);
        calls.push_back(text);
    }
};

TEST(Controller, RoutesEachKindToItsSlotWithItsOwnFields)
{
    auto controller = std::make_shared<SlotRecorder>();
    // Every field gets a distinct value, so the recorded text shows which fields each slot reads.
    auto full = [] {
        eng::InputPayload p;
        p.mouseX = 11;
        p.mouseY = 12;
        p.key = 13;
        p.joystickButton = 14;
        p.rawJoystickButton = 15;
        p.mouseButton = 16;
        p.axisIndex = 17;
        p.axisValue = 0.5f;
        p.joystickIndex = 3;
        p.spareValue = 19;
        return p;
    };
    // Ten calls come out in kind order from twelve kinds: kinds 1 to 10 each reach one slot, while
    // 0 and 11 reach none.
    for (int kind = 0; kind <= 11; ++kind) {
        eng::InputPayload p = full();
        p.kind = kind;
        controller->receive(input(p));
    }
    // The foreign event, the impostor and null all add no call.
    controller->receive(std::make_shared<OtherEvent>());
    controller->receive(std::make_shared<ImpostorEvent>());
    controller->receive(nullptr);
    // The pad slots get joystickIndex 3, joystickButton 14 and rawJoystickButton 15, and the axis
    // slot gets index 17 with 0.5 scaled to 50.
    EXPECT_EQ(controller->calls, (std::vector<std::string>{
                                     "mouseMove 11 12", "kind2 120", "keyDown 13", "keyUp 13",
                                     "mouseDown 16", "mouseUp 16", "padDown 3 14 15", "padUp 3 14 15",
                                     "axis 3 17 50", "kind10 19"}));
}

TEST(Controller, ConnectRegistersTwiceButReceivesEachInputOnce)
{
    auto dispatcher = std::make_shared<eng::EventDispatcher>();
    auto controller = std::make_shared<SlotRecorder>();
    // connect registers the controller twice, yet one input event below yields exactly one slot
    // call.
    controller->connect(dispatcher);
    EXPECT_EQ(controller->registrations, 2);
    eng::InputPayload p;
    p.kind = eng::KeyDown;
    p.key = 5;
    dispatcher->dispatch(input(p));
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"keyDown 5"}));
}

// Held-down state driven by the test.
class FakeInputState : public eng::InputState {
public:
    bool isSdlKeyDown(int sdlKey) override { return keys.count(sdlKey) != 0; }
    uint32_t mouseButtonMask() override { return mouseMask; }
    bool isSdlJoystickButtonDown(int joystick, int sdlButton) override
    {
        // Records the order in which pads are queried, so a test can see where the search stops.
        asked.push_back(joystick);
        return padButtons.count({joystick, sdlButton}) != 0;
    }
    int16_t joystickAxis(int joystick, int axis) override
    {
        const auto it = axes.find({joystick, axis});
        return it == axes.end() ? 0 : it->second;
    }
    // Only pad 0 has a name; every other index gets an empty string.
    std::string joystickName(int joystick) override { return joystick == 0 ? "Pad Zero" : ""; }

    std::set<int> keys;
    uint32_t mouseMask = 0;
    std::set<std::pair<int, int>> padButtons;
    std::map<std::pair<int, int>, int16_t> axes;
    std::vector<int> asked;
};

class ControllerPolling : public ::testing::Test {
protected:
    // Installs the fake as the input state the controller polls.
    void SetUp() override { eng::setInputState(state); }
    // Clears the installed state so later tests do not read this fixture's fake.
    void TearDown() override { eng::setInputState(nullptr); }

    std::shared_ptr<FakeInputState> state = std::make_shared<FakeInputState>();
    std::shared_ptr<eng::Controller> controller = std::make_shared<eng::Controller>();
};

TEST_F(ControllerPolling, KeysAreReadThroughTheirFirstSdlKey)
{
    // SDLK_QUOTE is the key polled for Tilde, while the keypad period is not polled for Period.
    state->keys = {SDLK_a, SDLK_KP_PERIOD, SDLK_QUOTE};
    EXPECT_TRUE(controller->isKeyDown(eng::Key::A));
    EXPECT_FALSE(controller->isKeyDown(eng::Key::A + 1));
    EXPECT_FALSE(controller->isKeyDown(eng::Key::Period)); // only the main-keyboard period is read
    EXPECT_TRUE(controller->isKeyDown(eng::Key::Tilde));
    // SDL key 0 is held, yet codes without a polled key and codes outside the table all report
    // false.
    state->keys.insert(0);
    for (int key : {0, int(eng::Key::LSystem), int(eng::Key::Count), -1, 500})
        EXPECT_FALSE(controller->isKeyDown(key)) << key;
}

TEST_F(ControllerPolling, MouseButtonsReadTheirBit)
{
    // SDL_BUTTON(n) is 1 << (n − 1), so only buttons 1 (left) and 5 (X2) are down. Buttons 0 and
    // −1 and the unset buttons read false.
    state->mouseMask = SDL_BUTTON(SDL_BUTTON_LEFT) | SDL_BUTTON(SDL_BUTTON_X2);
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, false}, {3, false},
                                          {5, true},  {6, false}, {-1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(controller->isMouseButtonDown(c.first), c.second) << c.first;
}

TEST_F(ControllerPolling, PadButtonsAnswerForAnyOfTheFourPads)
{
    state->padButtons = {{2, 9}};
    EXPECT_TRUE(controller->isJoystickButtonDown(33)); // engine 33 reads SDL button 9
    // Pads 0, 1 and 2 are asked in turn, and the search stops at pad 2, the first one holding the
    // button.
    EXPECT_EQ(state->asked, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(controller->isJoystickButtonDown(10)); // SDL button 9 is also engine 10
    EXPECT_FALSE(controller->isJoystickButtonDown(11));
    // SDL button 0 is read for engine codes 1 and 25; codes 0 and 37 have no SDL button and read
    // false.
    state->padButtons = {{0, 0}};
    EXPECT_TRUE(controller->isJoystickButtonDown(1));
    EXPECT_TRUE(controller->isJoystickButtonDown(25));
    EXPECT_FALSE(controller->isJoystickButtonDown(0));
    EXPECT_FALSE(controller->isJoystickButtonDown(37));
    state->padButtons = {{4, 0}};
    EXPECT_FALSE(controller->isJoystickButtonDown(1)); // pad 4 is never asked
}

TEST_F(ControllerPolling, AxesScaleBy32767WithoutDeadZoneAndNamesComeFromTheState)
{
    state->axes = {{{1, 0}, -32768}, {{1, 1}, 32767}, {{1, 2}, 100}};
    // −32768 / 32767 ≈ −1.0000305. It lies just past −1 because nothing clamps the result, and 100
    // / 32767 shows no dead zone either.
    EXPECT_NEAR(controller->joystickAxis(1, 0), -1.0000305f, 1e-6f);
    EXPECT_FLOAT_EQ(controller->joystickAxis(1, 1), 1.0f);
    EXPECT_NEAR(controller->joystickAxis(1, 2), 100.0f / 32767.0f, 1e-7f);
    // An axis the fake does not list reads 0, which gives 0.0.
    EXPECT_FLOAT_EQ(controller->joystickAxis(3, 0), 0.0f);
    EXPECT_EQ(controller->joystickName(0), "Pad Zero");
    EXPECT_EQ(controller->joystickName(7), "");
}

// Without SDL started nothing is held and no pad has a name.
TEST(ControllerSdlState, AnswersNothingWithoutSdl)
{
    auto controller = std::make_shared<eng::Controller>();
    EXPECT_FALSE(controller->isKeyDown(eng::Key::A));
    EXPECT_FALSE(controller->isJoystickButtonDown(1));
    EXPECT_FLOAT_EQ(controller->joystickAxis(0, 0), 0.0f);
    EXPECT_EQ(controller->joystickName(0), "");
}

} // namespace
