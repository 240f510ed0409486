// The game object: its defaults, motion helpers, alarms, sprites and the records it draws.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "game/framework/Globals.h"
#include "game/framework/Object.h"
#include "game/framework/Rect.h"
#include "game/framework/SpriteBatch.h"
#include "game/framework/SpriteDefinition.h"
#include "game/framework/SpriteSheet.h"
#include "RoomFixture.h"

namespace {

using roomtest::Probe;
using roomtest::RoomTest;

// Prints the minimum corner and then the maximum corner as "(x0, y0, x1, y1)", so the tests below
// compare rectangles as text. The stream's default float format prints whole values without a
// decimal point, so 10.0f reads "10".
std::string rectText(const vo::Rect& r)
{
    std::ostringstream out;
    out << "(" << r.min().x() << ", " << r.min().y() << ", " << r.max().x() << ", " << r.max().y() << ")";
    return out.str();
}

TEST(ObjectTest, FreshObjectHasTheDocumentedDefaults)
{
    vo::Object object(vo::ObjectType::Cloud);
    // Pins the numeric value of ObjectType::Cloud at 7, so renumbering the enumeration fails this
    // check.
    EXPECT_EQ(object.type, 7);
    EXPECT_EQ(object.getPosition(), eng::Vector2f(0, 0));
    EXPECT_EQ(object.getVelocity(), eng::Vector2f(0, 0));
    EXPECT_EQ(object.getScale(), eng::Vector2f(1, 1));
    EXPECT_EQ(object.getDirection(), eng::Vector2f(1, 0));
    EXPECT_FLOAT_EQ(object.depth, 0.5f);
    EXPECT_TRUE(object.collisionMask.none());
    // With no sprite set, the bounds have zero size and there are no frames to draw.
    EXPECT_EQ(object.getBounds().size(), eng::Vector2f(0, 0));
    EXPECT_EQ(object.getSpriteFrameCount(), 0);
    int steps = 0;
    EXPECT_FALSE(object.getAlarm(0, steps));
    EXPECT_FALSE(object.destroyed);
    // A second destroy() is called on purpose: it must be harmless and leave the flag set.
    object.destroy();
    object.destroy();
    EXPECT_TRUE(object.destroyed);
}

TEST(ObjectTest, SpeedAndMotionAngle)
{
    struct Case {
        const char* what;
        eng::Vector2f velocity;
        float speed;         // NAN: leave the speed alone
        float angle;         // NAN: leave the angle alone
        eng::Vector2f expected;
    };
    // Case "angle keeps the speed": {3, 4} has speed 5, and 90 degrees points along +y because y
    // grows downwards, giving {0, 5}.
    const Case cases[] = {
        {"speed on a resting object starts along +x", {0, 0}, 4, NAN, {4, 0}},
        {"speed keeps the heading", {0, -2}, 4, NAN, {0, -4}},
        {"a tiny velocity counts as resting", {0.00001f, -0.00001f}, 3, NAN, {3, 0}},
        {"angle keeps the speed", {3, 4}, NAN, 90, {0, 5}},
        {"angle on a resting object stays at rest", {0, 0}, NAN, 45, {0, 0}},
        {"angle 180", {0, 2}, NAN, 180, {-2, 0}},
    };
    for (const Case& c : cases) {
        vo::Object object(1);
        object.velocity = c.velocity;
        if (!std::isnan(c.speed))
            object.setSpeed(c.speed);
        if (!std::isnan(c.angle))
            object.setMotionAngle(c.angle);
        EXPECT_NEAR(object.velocity.x(), c.expected.x(), 1e-5) << c.what;
        EXPECT_NEAR(object.velocity.y(), c.expected.y(), 1e-5) << c.what;
    }

    vo::Object object(1);
    object.velocity = eng::Vector2f(0, -1);
    EXPECT_FLOAT_EQ(object.getMotionAngle(), -90.0f) << "y grows downwards: straight up is -90";
    object.velocity = eng::Vector2f(0, 0);
    EXPECT_FLOAT_EQ(object.getMotionAngle(), 0.0f);
    EXPECT_FLOAT_EQ(eng::Vector2f(3, 4).norm(), 5.0f);
}

TEST(ObjectTest, DepthFromLayer)
{
    // The expected depths follow depth = 0.5 - layer / 2000. So 0 gives 0.5, 500 gives 0.25, 1000
    // gives 0, and 1001 falls just below zero at -0.0005.
    const std::pair<float, float> cases[] = {{0, 0.5f}, {1000, 0.0f}, {1001, -0.0005f}, {500, 0.25f}};
    for (const auto& c : cases) {
        vo::Object object(1);
        object.setDepth(c.first);
        EXPECT_NEAR(object.depth, c.second, 1e-7) << "layer " << c.first;
    }
}

TEST(ObjectTest, RectanglesIntersectOnlyWhenTheyOverlapStrictly)
{
    // The corners are given maximum first; the Rect orders them itself.
    const vo::Rect unit(eng::Vector2f(10, 10), eng::Vector2f(0, 0));
    EXPECT_EQ(rectText(unit), "(0, 0, 10, 10)") << "corners in any order";
    struct Case {
        vo::Rect other;
        bool expected;
    };
    // Overlap must be strict on both axes. Sharing an edge, or a zero-width rectangle lying on an
    // edge, does not count; a point strictly inside does.
    const Case cases[] = {
        {vo::Rect({10, 0}, {20, 10}), false}, // touching edge
        {vo::Rect({0, 10}, {10, 20}), false},
        {vo::Rect({9.9f, 9.9f}, {20, 20}), true},
        {vo::Rect({-5, -5}, {0.001f, 0.001f}), true},
        {vo::Rect({5, 5}, {5, 5}), true},     // a point strictly inside
        {vo::Rect({0, 5}, {0, 5}), false},    // a point on the edge
        {vo::Rect({11, 0}, {20, 10}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unit.intersects(c.other), c.expected) << rectText(c.other);
        EXPECT_EQ(c.other.intersects(unit), c.expected) << rectText(c.other) << " (swapped)";
    }
    const vo::Rect point({3, 3}, {3, 3});
    // A zero-size rectangle has no interior, so it fails the strict test even against itself.
    EXPECT_FALSE(point.intersects(point)) << "a point never meets a point";
    // united() gives the box around both: x from min(0, -2) to max(10, 4), and y from min(0, 5) to
    // max(10, 30).
    EXPECT_EQ(rectText(unit.united(vo::Rect({-2, 5}, {4, 30}))), "(-2, 0, 10, 30)");
}

// A sheet with a 32 x 16 sprite "plane" (three frames) and a batch over it.
class SpriteTest : public RoomTest {
protected:
    void SetUp() override
    {
        RoomTest::SetUp();
        sheet = std::make_shared<vo::SpriteSheet>();
        auto plane = std::make_shared<vo::SpriteDefinition>();
        plane->width = 32;
        plane->height = 16;
        plane->frames = {{0, 0}, {32, 0}, {64, 16}};
        sheet->addSprite("plane", plane);
        // "offset" copies the plane's size and frames and changes only its origin. The bounds
        // tests can then isolate the origin's effect.
        auto offset = std::make_shared<vo::SpriteDefinition>(*plane);
        offset->originX = 4;
        offset->originY = -2;
        sheet->addSprite("offset", offset);
        batch = std::make_shared<vo::SpriteBatch>(sheet, 16);
    }

    std::shared_ptr<vo::SpriteSheet> sheet;
    std::shared_ptr<vo::SpriteBatch> batch;
};

TEST_F(SpriteTest, ANewObjectDrawsIntoTheGameBatch)
{
    // The object picks up the global game batch when it is constructed. Resetting the global
    // afterwards leaves the object's weak reference intact, because the fixture's `batch` still
    // owns the batch.
    vo::spriteBatch = batch;
    vo::Object object(1);
    vo::spriteBatch.reset();
    EXPECT_EQ(object.batch.lock(), batch);
    object.setSprite("plane", eng::Hash(""));
    object.drawSprite(0, eng::Hash(""));
    EXPECT_EQ(batch->getRecords().size(), 1u);
}

TEST_F(SpriteTest, SettingASpriteTakesTheBoundsAroundThePivot)
{
    vo::Object object(1);
    object.batch = batch;
    object.setScale(3, 3); // scale and direction never change the bounds
    object.setDirection(0, 1);
    object.setSprite("plane", eng::Hash(""));
    // The sprite's size is centred on the pivot: 32 x 16 spans -16..16 by -8..8.
    EXPECT_EQ(rectText(object.getBounds()), "(-16, -8, 16, 8)");
    EXPECT_EQ(object.getSpriteFrameCount(), 3);
    object.setSprite("offset", eng::Hash("b"));
    // The origin (4, -2) shifts the box by (-4, +2): -16-4 = -20, -8+2 = -6, 16-4 = 12, 8+2 = 10.
    // Setting a sprite under a second key ("b") still takes the bounds from that sprite.
    EXPECT_EQ(rectText(object.getBounds()), "(-20, -6, 12, 10)");
    object.setPosition(100, 50);
    // World bounds are the local bounds moved by the position (100, 50): -20+100 = 80, -6+50 = 44,
    // and so on.
    EXPECT_EQ(rectText(object.getWorldBounds()), "(80, 44, 112, 60)");

    object.setSprite("no such sprite", eng::Hash(""));
    EXPECT_EQ(rectText(object.getBounds()), "(-20, -6, 12, 10)") << "an unknown name changes nothing";
    // The failed name left the key "" on "plane", which still has its three frames.
    EXPECT_EQ(object.getSpriteFrameCount(eng::Hash("")), 3);
    EXPECT_EQ(countCaptured("Setting to undefined sprite: no such sprite"), 1) << capturedText();
}

TEST_F(SpriteTest, DrawnRecordsCarryTheSpriteAndTheObject)
{
    vo::Object object(1);
    object.batch = batch;
    const eng::Hash k("k");
    object.setSprite("offset", k);
    object.setSprite("plane", eng::Hash(""));
    object.setPosition(7, -3);
    object.setScale(2, 1);
    object.setSpriteScale(k, 0.5f, 3);
    object.setDirection(0, -1);
    object.setDepth(999);
    object.drawSprite(2, k);
    object.drawSprite(1, eng::Hash(""));

    ASSERT_EQ(batch->getRecords().size(), 2u);
    const vo::SpriteRecord& first = batch->getRecords()[0];
    // The twelve floats are read in SpriteRecord's field order, starting at x: position, sprite
    // size, scale, atlas position, origin, angle and depth. Scale is the object's (2, 1) times the
    // key's (0.5, 3), giving (1, 3). Frame 2 sits at atlas (64, 16). Direction (0, -1) gives
    // -pi/2. Layer 999 gives 0.5 - 999/2000 = 0.0005.
    const float expected[12] = {7, -3, 32, 16, 1, 3, 64, 16, 4, -2, -1.5707964f, 0.0005f};
    // Indexing from &first.x relies on these twelve fields being consecutive floats in the record.
    const float* actual = &first.x;
    for (int i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ(actual[i], expected[i]) << "field " << i;
    const vo::SpriteRecord& second = batch->getRecords()[1];
    EXPECT_FLOAT_EQ(second.scaleX, 2.0f) << "the sprite scale belongs to its own key";
    EXPECT_FLOAT_EQ(second.scaleY, 1.0f);
    EXPECT_FLOAT_EQ(second.atlasX, 32.0f);
}

TEST_F(SpriteTest, DrawingAnUnsetKeyOrAFrameOutsideIsSkippedAndLoggedOnce)
{
    vo::Object object(vo::ObjectType::Fighter);
    object.batch = batch;
    object.setSprite("plane", eng::Hash(""));
    for (int i = 0; i < 3; ++i) {
        object.drawSprite(0, eng::Hash("never set"));
        object.drawSprite(3, eng::Hash(""));
        object.drawSprite(-1, eng::Hash(""));
    }
    vo::Object other(vo::ObjectType::Fighter);
    other.drawSprite(0, eng::Hash("never set"));

    EXPECT_TRUE(batch->getRecords().empty());
    // Three rounds of bad draws, plus a second object drawing the unset key, still give one
    // message of each kind.
    EXPECT_EQ(countCaptured("Drawing unset sprite key"), 1) << capturedText();
    EXPECT_EQ(countCaptured("outside sprite key"), 1) << capturedText();
    // Each message names the object's type, so the two message kinds together mention Fighter
    // twice.
    EXPECT_EQ(countCaptured("vo::ObjectType::Fighter"), 2) << capturedText();
    EXPECT_EQ(object.getSpriteFrameCount(eng::Hash("never set")), 0);

    // Without a batch nothing is drawn or set either.
    vo::Object lonely(vo::ObjectType::Cloud);
    // With no batch, setSprite records nothing, so the frame count stays 0.
    lonely.batch.reset();
    lonely.setSprite("plane", eng::Hash(""));
    lonely.drawSprite(0, eng::Hash(""));
    EXPECT_EQ(lonely.getSpriteFrameCount(), 0);
    EXPECT_TRUE(batch->getRecords().empty());
}

TEST_F(RoomTest, AlarmsFireOnceAtZeroAndKeepCounting)
{
    // Made during update 1 with alarm 0 at 3 in onCreate: fires in update 5.
    std::shared_ptr<Probe> late;
    auto maker = make("maker");
    // "late" is made inside an update and first ticks in the next one, so its alarm at 3 counts
    // down over updates 2 to 5.
    maker->onStep = [&](Probe& self) {
        if (!late) {
            late = make("late");
            late->setAlarm(0, 3);
        }
    };
    // Alarm 0 at 3 set in its own step of update 2: fires in update 5.
    auto stepper = make("stepper");
    int updateNo = 0;
    // Set during the step of update 2, the alarm at 3 is read as 3, 2, 1 and 0 by the ticks of
    // updates 2 to 5. It fires on the tick that finds it at 0.
    stepper->onStep = [&](Probe& self) {
        if (updateNo == 2)
            self.setAlarm(0, 3);
    };
    std::vector<std::string> fired;
    for (updateNo = 1; updateNo <= 8; ++updateNo) {
        room->update();
        for (const std::string& line : takeJournal())
            if (line.rfind("alarm", 0) == 0)
                fired.push_back(std::to_string(updateNo) + ": " + line);
    }
    EXPECT_EQ(fired, (std::vector<std::string>{"5: alarm stepper 0", "5: alarm late 0"})) << "room order: stepper was made first";
    int steps = 0;
    ASSERT_TRUE(late->getAlarm(0, steps));
    // Each tick after the firing keeps decrementing: -1 in update 5, then -2, -3 and -4 in updates
    // 6, 7 and 8.
    EXPECT_EQ(steps, -4) << "after firing in update 5 the counter reads -1, -2, ...";
}

TEST_F(RoomTest, AlarmsSetFromAlarmHandlers)
{
    struct Case {
        const char* what;
        std::function<void(Probe&)> arm;
        std::function<void(Probe&, int)> onAlarm;
        std::vector<std::string> expected; // "update: index"
    };
    // The decrement follows the handler. A handler that re-arms to 5 is read as 4 on tick 2 and
    // fires on tick 6. A handler that re-arms to 0 is immediately decremented to -1 and never
    // fires.
    const Case cases[] = {
        {"re-armed to 5 inside its own handler fires again five updates later",
         [](Probe& p) { p.setAlarm(0, 0); },
         [](Probe& p, int i) { p.setAlarm(0, 5); },
         {"1: 0", "6: 0", "11: 0"}},
        {"re-armed to 0 inside its own handler never fires again",
         [](Probe& p) { p.setAlarm(0, 1); },
         [](Probe& p, int i) { p.setAlarm(0, 0); },
         {"2: 0"}},
        {"two alarms at 0 from onCreate fire at the first tick, lower index first",
         [](Probe& p) { p.setAlarm(2, 0); p.setAlarm(1, 0); },
         nullptr,
         {"1: 1", "1: 2"}},
        {"a higher index set to 0 from a handler fires in the same tick, a lower one waits",
         [](Probe& p) { p.setAlarm(5, 0); },
         [](Probe& p, int i) {
             // Indices are ticked in ascending order. Index 9, set during index 5's handler, is
             // reached later in the same tick and found at 0. Index 1 was already passed, so it
             // stays at 0 untouched and fires on the next tick.
             if (i == 5) {
                 p.setAlarm(9, 0);
                 p.setAlarm(1, 0);
             }
         },
         {"1: 5", "1: 9", "2: 1"}},
    };
    for (const Case& c : cases) {
        Probe::kNextName = "p";
        std::vector<std::string> fired;
        int updateNo = 0;
        auto probe = std::make_shared<Probe>();
        probe->onCreateHook = c.arm;
        probe->onAlarmHook = [&](Probe& p, int i) {
            fired.push_back(std::to_string(updateNo) + ": " + std::to_string(i));
            if (c.onAlarm)
                c.onAlarm(p, i);
        };
        // Driven as the room drives it: onCreate, then step and tick once per update.
        probe->onCreate();
        for (updateNo = 1; updateNo <= 12; ++updateNo) {
            probe->step();
            probe->tickAlarms();
        }
        EXPECT_EQ(fired, c.expected) << c.what;
    }
}

TEST(ObjectAlarmTest, ASpentAlarmStopsAtTheLowestCountInsteadOfWrapping)
{
    struct Counter : vo::Object {
        Counter() : Object(1) {}
        int fired = 0;
        void onAlarm(int) override { ++fired; }
    } object;
    // The first tick reads INT_MIN + 1, which is not 0, and decrements it to INT_MIN. Later ticks
    // must hold it there. Wrapping to INT_MAX would make the alarm count down and fire one day.
    object.setAlarm(0, INT_MIN + 1);
    for (int i = 0; i < 4; ++i)
        object.tickAlarms();
    int steps = 0;
    ASSERT_TRUE(object.getAlarm(0, steps));
    EXPECT_EQ(steps, INT_MIN);
    EXPECT_EQ(object.fired, 0);
}

} // namespace
