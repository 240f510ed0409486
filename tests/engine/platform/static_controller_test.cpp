/*
 * Drives a StaticController through an EventDispatcher with hand-built input events and checks
 * what it records: which controller is current, per-frame key and pad-button press and release
 * flags that endFrame clears, codes outside the recorded ranges, and axis edges found by comparing
 * the values held at the last endFrame with the latest ones. The fixture connects a fresh
 * controller to a fresh dispatcher before each test. Every event therefore reaches the controller
 * through dispatch, not through direct slot calls.
 */
#include <gtest/gtest.h>

#include "engine/platform/EventDispatcher.h"
#include "engine/platform/StaticController.h"

namespace {

using ext::StaticController;

class StaticControllerTest : public ::testing::Test {
protected:
    // Fills one payload from a single code, so the same helper serves keys and pad buttons;
    // rawJoystickButton is set one below the code, and only the fields the kind uses matter to the
    // controller.
    void send(eng::InputKind kind, int code, int joystick = 0, float value = 0.0f, int axis = 0)
    {
        eng::InputPayload p;
        p.kind = kind;
        p.key = code;
        p.joystickButton = code;
        p.rawJoystickButton = code - 1;
        p.joystickIndex = joystick;
        p.axisIndex = axis;
        p.axisValue = value;
        dispatcher->dispatch(std::make_shared<eng::InputEvent>(p));
    }
    void axis(int joystick, int axisIndex, float value)
    {
        // Code 0 only fills the unused key and button fields; pad, axis index and value carry the
        // data.
        send(eng::JoystickAxis, 0, joystick, value, axisIndex);
    }

    // gtest builds a new fixture per test, so each test gets its own dispatcher and controller.
    std::shared_ptr<eng::EventDispatcher> dispatcher = std::make_shared<eng::EventDispatcher>();
    std::shared_ptr<StaticController> controller = std::make_shared<StaticController>();

    // Connecting in SetUp makes the fixture's controller current before each test body starts.
    void SetUp() override { controller->connect(dispatcher); }
};

// current is a weak pointer: the latest connect replaces it, and once the replacing controller is
// gone it reads as expired rather than falling back to the fixture's controller.
TEST_F(StaticControllerTest, ConnectingMakesItCurrentWithoutKeepingItAlive)
{
    EXPECT_EQ(StaticController::current.lock(), controller);
    auto other = std::make_shared<StaticController>();
    other->connect(dispatcher);
    EXPECT_EQ(StaticController::current.lock(), other);
    other.reset();
    EXPECT_TRUE(StaticController::current.expired());
}

TEST_F(StaticControllerTest, RecordsPressesAndReleasesUntilEndFrame)
{
    send(eng::KeyDown, 0); // keys without a code arrive as 0 and are recorded like others
    send(eng::KeyDown, 132);
    send(eng::KeyUp, 132);
    send(eng::JoystickButtonDown, 5, 3);
    send(eng::JoystickButtonDown, 5, 0); // same bit from another pad
    send(eng::JoystickButtonUp, 36, 1);
    send(eng::MouseButtonDown, 1); // mouse input is not recorded

    EXPECT_TRUE(controller->wasKeyPressed(0));
    EXPECT_TRUE(controller->wasKeyPressed(132));
    EXPECT_TRUE(controller->wasKeyReleased(132));
    // Key 0 was only pressed, so its release flag stays false: presses and releases are kept
    // apart.
    EXPECT_FALSE(controller->wasKeyReleased(0));
    EXPECT_FALSE(controller->wasKeyPressed(1));
    EXPECT_TRUE(controller->wasJoystickButtonPressed(5));
    EXPECT_TRUE(controller->wasJoystickButtonReleased(36));
    EXPECT_FALSE(controller->wasJoystickButtonReleased(5));

    // The loops below check every code in both ranges, not only the ones sent, so endFrame must
    // clear all press and release flags.
    controller->endFrame();
    for (int code = 0; code < StaticController::KeyBits; ++code) {
        ASSERT_FALSE(controller->wasKeyPressed(code)) << code;
        ASSERT_FALSE(controller->wasKeyReleased(code)) << code;
    }
    for (int code = 0; code < StaticController::ButtonBits; ++code) {
        ASSERT_FALSE(controller->wasJoystickButtonPressed(code)) << code;
        ASSERT_FALSE(controller->wasJoystickButtonReleased(code)) << code;
    }
}

// Codes from stored bindings may lie outside the recorded ranges: ignored, never a throw.
TEST_F(StaticControllerTest, CodesOutsideTheRecordedRangesAreIgnored)
{
    // 132 and 36 were recorded in the test above, so these start just past them, with a negative
    // and a large value added.
    for (int key : {133, 134, -1, 100000}) {
        EXPECT_NO_THROW(send(eng::KeyDown, key));
        EXPECT_NO_THROW(send(eng::KeyUp, key));
        EXPECT_FALSE(controller->wasKeyPressed(key)) << key;
        EXPECT_FALSE(controller->wasKeyReleased(key)) << key;
    }
    for (int button : {37, -1, 5000}) {
        EXPECT_NO_THROW(send(eng::JoystickButtonDown, button));
        EXPECT_NO_THROW(send(eng::JoystickButtonUp, button));
        EXPECT_FALSE(controller->wasJoystickButtonPressed(button)) << button;
        EXPECT_FALSE(controller->wasJoystickButtonReleased(button)) << button;
    }
    // No stray code may set a flag for some other in-range key as a side effect.
    for (int code = 0; code < StaticController::KeyBits; ++code)
        ASSERT_FALSE(controller->wasKeyPressed(code)) << code;
}

TEST_F(StaticControllerTest, AxisEdgesCompareTheLastEndFrameWithTheLatestValue)
{
    struct Case {
        float previous, current;
        bool rose, fell;
    };
    // A rise needs previous below 0.5 and current at or above it; a fall needs previous above 0.5
    // and current at or below it, so 0.5 to 0.4 is no fall.
    const Case cases[] = {
        {0.3f, 0.6f, true, false},
        {0.5f, 0.6f, false, false}, // previous must be below the threshold
        {0.3f, 0.5f, true, false},  // current may equal it
        {0.7f, 0.5f, false, true},
        {0.7f, 0.4f, false, true},
        {0.5f, 0.4f, false, false},
        {0.6f, 0.6f, false, false},
    };
    int pad = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.previous << " -> " << c.current);
        // Each case takes a new pad, 1 to 7, so no case inherits values from the one before it.
        ++pad;
        axis(pad, 1, c.previous);
        // The value held at endFrame becomes the previous one; the value sent after it is the
        // current one.
        controller->endFrame();
        axis(pad, 1, c.current);
        EXPECT_EQ(controller->axisRoseAbove(pad, 1, 0.5f), c.rose);
        EXPECT_EQ(controller->axisFellBelow(pad, 1, 0.5f), c.fell);
    }
}

TEST_F(StaticControllerTest, AnEdgeIsReportedOnceAndTheAxisKeepsItsValue)
{
    axis(0, 0, 0.0f);
    controller->endFrame();
    axis(0, 0, 0.9f);
    EXPECT_TRUE(controller->axisRoseAbove(0, 0, 0.5f));
    // After this endFrame both previous and current are 0.9, so the same rise is not reported
    // again.
    controller->endFrame();
    EXPECT_FALSE(controller->axisRoseAbove(0, 0, 0.5f));
    EXPECT_FLOAT_EQ(controller->currentAxes().at({0, 0}), 0.9f);
}

TEST_F(StaticControllerTest, FirstQueryOfAnUnseenPairZeroesItInBothMaps)
{
    // Pair (0, 1) has never been seen; the query creates it with 0 in both maps and reports no
    // edge.
    EXPECT_FALSE(controller->axisRoseAbove(0, 1, 0.5f));
    EXPECT_FLOAT_EQ(controller->previousAxes().at({0, 1}), 0.0f);
    EXPECT_FLOAT_EQ(controller->currentAxes().at({0, 1}), 0.0f);

    // A value received before the pair's first endFrame is overwritten by the first query.
    axis(2, 0, 0.9f);
    // The 0.9 sent for (2, 0) before any endFrame is replaced by the 0 the first query writes, so
    // there is no rise.
    EXPECT_FALSE(controller->axisRoseAbove(2, 0, 0.5f));
    EXPECT_FLOAT_EQ(controller->currentAxes().at({2, 0}), 0.0f);
    // Pairs are told apart by pad first, then axis.
    axis(0, 1, 0.8f);
    // (0, 1) already exists from the first query with previous 0, so 0.8 now counts as a rise,
    // while (1, 0) stays a separate, unseen pair.
    EXPECT_TRUE(controller->axisRoseAbove(0, 1, 0.5f));
    EXPECT_FALSE(controller->axisRoseAbove(1, 0, 0.5f));
}

} // namespace
