// The room: creation, the order of one update, collisions by type mask, removal and clearing,
// and the queries.
#include <gtest/gtest.h>

#include <algorithm>

#include "RoomFixture.h"

namespace {

using roomtest::Probe;
using roomtest::RoomTest;
using Lines = std::vector<std::string>;

// A 10-by-10 box placed at each object's position, so two boxes 10 units apart only touch.
const vo::Rect kBox(eng::Vector2f(0, 0), eng::Vector2f(10, 10));

// Keeps the lines that start with the prefix; rfind with start position 0 only checks for a match
// at the start.
Lines only(const Lines& lines, const std::string& prefix)
{
    Lines kept;
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0)
            kept.push_back(line);
    return kept;
}

// An object created during the step phase is journaled as created after the step that made it. It
// is neither stepped nor moved in that update: (5, 6) stays, and the next update moves it by (1,
// -2) to (6, 4).
TEST_F(RoomTest, AnObjectMadeInAStepStartsMovingAndSteppingInTheNextUpdate)
{
    std::shared_ptr<Probe> child;
    auto parent = make("parent");
    parent->onStep = [&](Probe&) {
        if (!child) {
            child = make("child", vo::ObjectType::Generic, eng::Vector2f(5, 6));
            child->velocity = eng::Vector2f(1, -2);
        }
    };
    // Discards the creation lines, so the journal holds only what the update does.
    takeJournal();
    room->update();
    EXPECT_EQ(takeJournal(), (Lines{"step parent", "create child"}));
    EXPECT_EQ(child->getPosition(), eng::Vector2f(5, 6));
    room->update();
    EXPECT_EQ(takeJournal(), (Lines{"step parent", "step child"}));
    EXPECT_EQ(child->getPosition(), eng::Vector2f(6, 4));
}

// The fighter created in the step is already part of that update's collision pass. The count check
// makes sure only one is created over all updates.
TEST_F(RoomTest, AnObjectMadeInAStepTakesPartInThatUpdatesCollisionPass)
{
    auto hunter = make("hunter", vo::ObjectType::Bullet);
    hunter->setBounds(kBox);
    hunter->collisionMask.set(vo::ObjectType::Fighter);
    hunter->onStep = [&](Probe&) {
        if (room->count(vo::ObjectType::Fighter) == 0)
            make("fighter", vo::ObjectType::Fighter, eng::Vector2f(1, 1))->setBounds(kBox);
    };
    room->update();
    EXPECT_EQ(only(takeJournal(), "hit"), (Lines{"hit hunter fighter"}));
}

// The journal shows the order within one update: steps, then alarms, then collisions, then removal
// with its destroy event. An object that marks itself destroyed still gets its alarm and its hit
// before it leaves.
TEST_F(RoomTest, AnObjectThatDestroysItselfTicksCollidesAndLeavesInTheSameUpdate)
{
    auto target = make("target", vo::ObjectType::Fighter);
    target->setBounds(kBox);
    auto doomed = make("doomed", vo::ObjectType::Bullet);
    doomed->setBounds(kBox);
    doomed->collisionMask.set(vo::ObjectType::Fighter);
    doomed->setAlarm(3, 0);
    doomed->onStep = [](Probe& self) { self.destroy(); };
    takeJournal();
    room->update();
    EXPECT_EQ(takeJournal(), (Lines{"step target", "step doomed", "alarm doomed 3", "hit doomed target", "destroy doomed"}));
    EXPECT_EQ(room->count(vo::ObjectType::Bullet), 0);
    EXPECT_EQ(room->size(), 1u);
}

// The fighter's box spans 12 to 22. The victim's box at 0 to 10 would miss it, but moved by 3 it
// spans 3 to 13 and overlaps, which shows that movement happens before the collision test, even
// for a destroyed object.
TEST_F(RoomTest, ADestroyedObjectStillMovesAndCollidesButNoLongerSteps)
{
    // Marked destroyed by an earlier object's step: skipped in the step phase, still moved
    // and tested, then removed.
    auto marker = make("marker");
    auto victim = make("victim", vo::ObjectType::Bullet, eng::Vector2f(0, 0));
    victim->velocity = eng::Vector2f(3, 0);
    victim->setBounds(kBox);
    victim->collisionMask.set(vo::ObjectType::Fighter);
    make("fighter", vo::ObjectType::Fighter, eng::Vector2f(12, 0))->setBounds(kBox);
    marker->onStep = [&](Probe&) { victim->destroy(); };
    takeJournal();
    room->update();
    EXPECT_EQ(victim->getPosition(), eng::Vector2f(3, 0));
    EXPECT_EQ(takeJournal(), (Lines{"step marker", "step fighter", "hit victim fighter", "destroy victim"}));
}

// Only the mask of the object being tested decides a hit, and the boxes must overlap strictly: at
// 10 apart they only touch, at 9.5 they overlap by half a unit. Two updates per case show the hits
// come again every update.
TEST_F(RoomTest, CollisionsFollowTheMaskOfTheTestingObjectOnly)
{
    struct Case {
        const char* what;
        eng::Vector2f second;            // position of the second object (the first sits at 0, 0)
        bool firstSelectsSecond;
        bool secondSelectsFirst;
        Lines expected;
    };
    const Case cases[] = {
        {"one-sided mask", {5, 5}, true, false, {"hit first second"}},
        {"both masks: each handler once, in room order", {5, 5}, true, true, {"hit first second", "hit second first"}},
        {"touching bounds do not collide", {10, 0}, true, true, {}},
        {"overlap by half a unit", {9.5f, 0}, true, true, {"hit first second", "hit second first"}},
        {"no mask", {5, 5}, false, false, {}},
    };
    for (const Case& c : cases) {
        // A fresh room per case, so objects from the earlier cases take no part.
        room = std::make_shared<roomtest::BareRoom>();
        auto first = make("first", vo::ObjectType::Bullet);
        auto second = make("second", vo::ObjectType::Fighter, c.second);
        first->setBounds(kBox);
        second->setBounds(kBox);
        if (c.firstSelectsSecond)
            first->collisionMask.set(vo::ObjectType::Fighter);
        if (c.secondSelectsFirst)
            second->collisionMask.set(vo::ObjectType::Bullet);
        takeJournal();
        for (int update = 0; update < 2; ++update) {
            room->update();
            EXPECT_EQ(only(takeJournal(), "hit"), c.expected) << c.what << ", update " << update;
        }
    }
}

// a and b overlap (0..10 against 1..11) and each reports the other; c at 50 is out of reach. No
// object reports a hit with itself.
TEST_F(RoomTest, AnObjectIsNeverTestedAgainstItselfButAgainstOthersOfItsType)
{
    auto a = make("a", vo::ObjectType::Cloud);
    auto b = make("b", vo::ObjectType::Cloud, eng::Vector2f(1, 1));
    auto c = make("c", vo::ObjectType::Cloud, eng::Vector2f(50, 50));
    for (auto& p : {a, b, c}) {
        p->setBounds(kBox);
        p->collisionMask.set(vo::ObjectType::Cloud);
    }
    room->update();
    EXPECT_EQ(only(takeJournal(), "hit"), (Lines{"hit a b", "hit b a"}));
}

// An object without bounds is a point at (5, 5). It is inside the box at 0..10, lies on the left
// edge of "edge" at 5..15, and sits on the same spot as the other point. Only the first of these
// counts as a hit.
TEST_F(RoomTest, ZeroSizedBoundsMeetOnlyRectanglesThatStrictlyContainThem)
{
    auto point = make("point", vo::ObjectType::Bullet, eng::Vector2f(5, 5));
    point->collisionMask.set(vo::ObjectType::Fighter).set(vo::ObjectType::Bullet);
    make("box", vo::ObjectType::Fighter)->setBounds(kBox);
    make("edge", vo::ObjectType::Fighter, eng::Vector2f(5, 0))->setBounds(kBox);
    make("other point", vo::ObjectType::Bullet, eng::Vector2f(5, 5));
    room->update();
    EXPECT_EQ(only(takeJournal(), "hit"), (Lines{"hit point box"}));
}

TEST_F(RoomTest, CollisionKeysAreTheSmallestSpriteKeys)
{
    struct Keys : vo::Object {
        Keys() : Object(vo::ObjectType::Bullet) {}
        std::vector<std::pair<uint32_t, uint32_t>> seen;
        void onCollision(const std::shared_ptr<vo::Object>&, eng::Hash own, eng::Hash other) override
        {
            seen.emplace_back(own.value(), other.value());
        }
    };
    // Keys overrides onCollision to record the two keys it is handed; the fighter's key is
    // compared with a fixed number.
    auto keys = room->create<Keys>(0.0f, 0.0f);
    keys->setBounds(kBox);
    keys->collisionMask.set(vo::ObjectType::Fighter);
    make("fighter", vo::ObjectType::Fighter)->setBounds(kBox);
    room->update();
    ASSERT_EQ(keys->seen.size(), 1u);
    EXPECT_EQ(keys->seen[0].first, eng::Hash("").value()) << "no sprite: the empty name's key";
    EXPECT_EQ(keys->seen[0].second, 5381u);
}

TEST_F(RoomTest, TheRoomOrderIsTheOrderOfCreation)
{
    // Many objects so that allocation order and address order are unlikely to agree.
    std::vector<std::shared_ptr<Probe>> made;
    std::vector<std::shared_ptr<vo::Object>> padding;
    // Holding and dropping padding objects between creations changes the allocation pattern.
    // Steps, findFirst and the type list must still follow creation order.
    for (int i = 0; i < 64; ++i) {
        made.push_back(make("o" + std::to_string(i), vo::ObjectType::Cloud));
        if (i % 3 == 0)
            padding.push_back(std::make_shared<Probe>());
        if (i % 5 == 0)
            padding.clear();
    }
    takeJournal();
    room->update();
    Lines expected;
    for (int i = 0; i < 64; ++i)
        expected.push_back("step o" + std::to_string(i));
    EXPECT_EQ(takeJournal(), expected);
    EXPECT_EQ(room->findFirst(vo::ObjectType::Cloud), made.front());
    const auto& list = room->getObjectsOfType(vo::ObjectType::Cloud);
    ASSERT_EQ(list.size(), 64u);
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i].lock(), made[i]) << i;
}

TEST_F(RoomTest, QueriesCountDestroyedObjectsUntilTheyAreRemoved)
{
    make("a", vo::ObjectType::Fighter);
    make("b", vo::ObjectType::Fighter);
    make("c", vo::ObjectType::Jet);
    EXPECT_EQ(room->count(vo::ObjectType::Fighter), 2);
    // destroyAll only marks the objects. The queries still see them until the removal pass of the
    // next update, which runs their destroy events in room order.
    room->destroyAll();
    EXPECT_EQ(room->count(vo::ObjectType::Fighter), 2);
    EXPECT_TRUE(room->findFirst(vo::ObjectType::Jet));
    EXPECT_EQ(room->getObjectsOfType(vo::ObjectType::Fighter).size(), 2u);
    room->update();
    EXPECT_EQ(room->count(vo::ObjectType::Fighter), 0);
    EXPECT_FALSE(room->findFirst(vo::ObjectType::Jet));
    EXPECT_EQ(only(takeJournal(), "destroy"), (Lines{"destroy a", "destroy b", "destroy c"}));
}

TEST_F(RoomTest, TheTypeListIsSharedAndOutOfRangeTypesAreRefused)
{
    make("f", vo::ObjectType::Fighter);
    make("j", vo::ObjectType::Jet);
    // getObjectsOfType returns a reference to one list shared by all calls, so `fighters` now
    // holds the Jet result. Copy the list if it must outlive the next query.
    auto& fighters = room->getObjectsOfType(vo::ObjectType::Fighter);
    ASSERT_EQ(fighters.size(), 1u);
    auto& jets = room->getObjectsOfType(vo::ObjectType::Jet);
    EXPECT_EQ(&fighters, &jets) << "one list, overwritten by the next call";
    EXPECT_EQ(std::dynamic_pointer_cast<Probe>(fighters[0].lock())->name, "j");

    // Types outside 0..54 give an empty result, a count of 0 and no object. For these nine queries
    // on three types, the log holds three such lines.
    for (int type : {-1, 55, 1000}) {
        EXPECT_TRUE(room->getObjectsOfType(type).empty()) << type;
        EXPECT_EQ(room->count(type), 0);
        EXPECT_FALSE(room->findFirst(type));
    }
    EXPECT_EQ(countCaptured("outside 0..54"), 3) << capturedText();
}

TEST_F(RoomTest, AnObjectOfAnUnknownTypeLivesButTakesNoPartInCollisions)
{
    // An object of type 77 is still stepped, but it is left out of collisions in both directions:
    // the fighter's mask, with every bit set, still reports no hit. The range message is logged
    // once.
    auto stray = make("stray", 77);
    stray->setBounds(kBox);
    stray->collisionMask.set(vo::ObjectType::Fighter);
    auto fighter = make("fighter", vo::ObjectType::Fighter);
    fighter->setBounds(kBox);
    fighter->collisionMask.set();
    takeJournal();
    room->update();
    EXPECT_EQ(takeJournal(), (Lines{"step stray", "step fighter"}));
    EXPECT_EQ(countCaptured("Object type 77 is outside 0..54"), 1) << capturedText();
}

TEST_F(RoomTest, ClearingFromAStepRemovesTheOldObjectsWithoutTheirEvents)
{
    struct Case {
        const char* what;
        bool fromDestroyEvent;
        Lines firstUpdate;
        Lines secondUpdate;
    };
    // When cleared from a step, the old objects leave in that update without their destroy events.
    // When cleared from inside a removal pass, that pass does not collect them; clearing ends with
    // the pass, and "old" gets its destroy event in the next update.
    const Case cases[] = {
        {"from a step", false, {"step old", "step clearer", "create fresh"}, {"step fresh"}},
        // Inside a removal pass the old objects are not collected by that pass; clearing is
        // reset at its end, so their onDestroy runs in the next pass.
        {"from a destroy event", true,
         {"step old", "step clearer", "destroy clearer", "create fresh"},
         {"step fresh", "destroy old"}},
    };
    for (const Case& c : cases) {
        room = std::make_shared<roomtest::BareRoom>();
        make("old");
        auto clearer = make("clearer");
        auto restart = [this](Probe&) {
            room->destroyAll();
            room->beginClear();
            make("fresh"); // stands in for startGame's opening objects
        };
        if (c.fromDestroyEvent) {
            clearer->onStep = [](Probe& self) { self.destroy(); };
            clearer->onDestroyHook = restart;
        } else {
            clearer->onStep = [&](Probe& self) {
                // findFirst(Generic) is "old", the first object created, so the restart only
                // happens while "old" is not yet marked destroyed.
                if (!room->findFirst(vo::ObjectType::Generic)->destroyed)
                    restart(self);
            };
        }
        // Dropping the test's own reference leaves the room's as the last one.
        clearer.reset();
        takeJournal();
        room->update();
        EXPECT_EQ(takeJournal(), c.firstUpdate) << c.what;
        EXPECT_FALSE(room->isClearing()) << c.what;
        room->update();
        EXPECT_EQ(takeJournal(), c.secondUpdate) << c.what;
        EXPECT_EQ(room->size(), 1u) << c.what;
    }
}

TEST_F(RoomTest, ObjectsMadeByLaterPassesWaitForTheNextUpdate)
{
    auto a = make("a", vo::ObjectType::Bullet);
    a->setBounds(kBox);
    a->collisionMask.set(vo::ObjectType::Fighter);
    make("f", vo::ObjectType::Fighter)->setBounds(kBox);
    // The spark is created and marked destroyed during the collision pass. That same update's
    // removal pass takes it out, and it is never stepped.
    a->onCollisionHook = [&](Probe& self, vo::Object&) {
        if (room->count(vo::ObjectType::Generic) == 0) {
            auto spark = make("spark", vo::ObjectType::Generic);
            spark->velocity = eng::Vector2f(1, 0);
            spark->destroy(); // marked outside the step phase: removed in this update's pass
        }
    };
    takeJournal();
    room->update();
    EXPECT_EQ(takeJournal(), (Lines{"step a", "step f", "hit a f", "create spark", "destroy spark"}));
    EXPECT_EQ(room->count(vo::ObjectType::Generic), 0);

    // One made by a destroy event is neither stepped nor removed in that pass.
    auto b = make("b");
    b->onStep = [](Probe& self) { self.destroy(); };
    // The heir is created and marked during the destroy event of "b". It survives this pass and is
    // removed, with its own event, in the next update.
    b->onDestroyHook = [&](Probe&) { make("heir")->destroy(); };
    room->update();
    Lines lines = takeJournal();
    EXPECT_EQ(only(lines, "destroy"), (Lines{"destroy b"}));
    EXPECT_EQ(room->count(vo::ObjectType::Generic), 1) << "the heir stays, marked, until the next pass";
    room->update();
    EXPECT_EQ(only(takeJournal(), "destroy"), (Lines{"destroy heir"}));
}

} // namespace

namespace {

TEST_F(RoomTest, ASlowUpdateIsClocked)
{
    auto slow = make("slow");
    room->update();
    EXPECT_EQ(countCaptured("Clocked "), 0);
    // The test clock moves on by one second inside the step. The update then logs one "Clocked 1"
    // line, and the update before it logged none.
    slow->onStep = [](Probe&) { testenv::freezeClock(1); }; // one second passes in the step
    room->update();
    EXPECT_EQ(countCaptured("Clocked 1"), 1) << capturedText();
    EXPECT_EQ(countCaptured("Clocked "), 1) << "the later passes took no time";
}

// A class with its own position setter, and one placed through its anchor.
class Panel : public vo::Object {
public:
    Panel() : Object(vo::ObjectType::MissionBlock) {}
    // This hides Object::setPosition instead of overriding it. create still calls it, so partsAt
    // sits at the position plus (1, 1).
    void setPosition(float x, float y)
    {
        Object::setPosition(x, y);
        partsAt = eng::Vector2f(x + 1, y + 1);
    }
    eng::Vector2f partsAt{0, 0};
};
class PopUp : public vo::Object {
public:
    PopUp() : Object(vo::ObjectType::ScoreText) {}
    // For this class, create passes the given position to setAnchor, and the object position stays
    // at (0, 0).
    void setAnchor(float x, float y) { anchor = eng::Vector2f(x, y); }
    eng::Vector2f anchor{0, 0};
};

TEST_F(RoomTest, CreatePlacesThroughTheClassesOwnSetter)
{
    auto panel = room->create<Panel>(eng::Vector2f(10, 20));
    EXPECT_EQ(panel->getPosition(), eng::Vector2f(10, 20));
    EXPECT_EQ(panel->partsAt, eng::Vector2f(11, 21));
    auto popUp = room->create<PopUp>(eng::Vector2f(3, 4));
    EXPECT_EQ(popUp->anchor, eng::Vector2f(3, 4));
    EXPECT_EQ(popUp->getPosition(), eng::Vector2f(0, 0)) << "a pop-up keeps its object position at 0, 0";
    EXPECT_EQ(room->count(vo::ObjectType::ScoreText), 1);
}

} // namespace
