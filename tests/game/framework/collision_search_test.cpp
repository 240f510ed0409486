// The room's two collision searches: the sweep over the bounding boxes calls exactly the handlers
// the all-pairs loop calls, in the same order, also when handlers move, destroy, make or re-mask
// objects during the pass, and for empty, turned-round, endless and NaN bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

#include "RoomFixture.h"
#include "engine/Random.h"

namespace {

using roomtest::BareRoom;
using roomtest::Probe;
using roomtest::RoomTest;
using Lines = std::vector<std::string>;
namespace T = vo::ObjectType;

// Order matters: the random test takes journals[0], the all-pairs loop, as the expected run and
// journals[1], the sweep, as the one checked against it.
const vo::CollisionSearch kSearches[] = {vo::CollisionSearch::AllPairs, vo::CollisionSearch::Sweep};

const char* nameOf(vo::CollisionSearch search)
{
    return search == vo::CollisionSearch::Sweep ? "sweep" : "all pairs";
}

// Built through the two-corner constructor, unlike turnedRound below, which writes min and max
// straight in.
vo::Rect box(float x0, float y0, float x1, float y1)
{
    return vo::Rect(eng::Vector2f(x0, y0), eng::Vector2f(x1, y1));
}

// Corners kept as given, min above max.
vo::Rect turnedRound(float x0, float y0, float x1, float y1)
{
    vo::Rect r;
    r.min() = eng::Vector2f(x0, y0);
    r.max() = eng::Vector2f(x1, y1);
    return r;
}

// Keeps only lines beginning with "hit " (rfind at 0 is a prefix test), in journal order, so the
// comparisons check the order of handler calls as well as which calls happen.
Lines hitsOf(const Lines& lines)
{
    Lines kept;
    for (const std::string& line : lines)
        if (line.rfind("hit ", 0) == 0)
            kept.push_back(line);
    return kept;
}

// The "%a" hex form prints every bit of the float, so two runs agree only on identical positions;
// for example 0.1f prints as 0x1.99999ap-4. A NaN prints as nan.
std::string exact(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
    return text;
}

// The using-declarations make room and takeJournal public, so RandomRoom can reach them through
// its reference to the test.
class CollisionSearchTest : public RoomTest {
public:
    using RoomTest::room;
    using RoomTest::takeJournal;

    // A fresh room using the search, current in `room`.
    void freshRoom(vo::CollisionSearch search)
    {
        // The takeJournal call drops whatever the new room logged while it was set up, so each
        // case's journal holds only its own events.
        room = std::make_shared<BareRoom>();
        room->setCollisionSearch(search);
        takeJournal();
    }

    // With the default empty mask a probe reports no hits of its own, though others may still hit
    // it. In the first case, f1 is hit by a but no "hit f1 a" appears.
    std::shared_ptr<Probe> make(const std::string& name, int type, eng::Vector2f at, const vo::Rect& bounds,
                                vo::CollisionMask mask = {})
    {
        auto probe = RoomTest::make(name, type, at);
        probe->setBounds(bounds);
        probe->collisionMask = mask;
        return probe;
    }
};

vo::CollisionMask maskOf(std::initializer_list<int> types)
{
    vo::CollisionMask mask;
    for (int type : types)
        mask.set(static_cast<size_t>(type));
    return mask;
}

// Small rooms whose handlers change the room during the pass, each with the hits both
// searches must report.
TEST_F(CollisionSearchTest, HandlersThatChangeTheRoomMidPassGiveTheSameCalls)
{
    const vo::Rect unit = box(0, 0, 10, 10);
    const eng::Vector2f far(500, 500);
    struct Case {
        const char* what;
        std::function<void(CollisionSearchTest&)> build;
        Lines hits;
    };
    const Case cases[] = {
        {"a handler moves a third object into the way of a later test of the same turn",
         [&](CollisionSearchTest& t) {
             // a tests f1 first. The hook moves f2 from far away to (2,2) before a's turn reaches
             // it, so both searches must also report "hit a f2".
             auto a = t.make("a", T::Bullet, {0, 0}, unit, maskOf({T::Fighter}));
             t.make("f1", T::Fighter, {5, 5}, unit);
             auto f2 = t.make("f2", T::Fighter, far, unit);
             a->onCollisionHook = [f2](Probe&, vo::Object&) { f2->setPosition(2, 2); };
         },
         {"hit a f1", "hit a f2"}},
        {"a handler moves its own object off one later partner and onto another",
         [&](CollisionSearchTest& t) {
             // a at the origin overlaps both f1 and f2. After hitting f1 it jumps onto j1, so f2
             // is missed and j1 is hit. The x()==0 guard makes only the first hit move a.
             auto a = t.make("a", T::Bullet, {0, 0}, unit, maskOf({T::Fighter, T::Jet}));
             t.make("f1", T::Fighter, {5, 5}, unit);
             t.make("f2", T::Fighter, {-5, -5}, unit);
             t.make("j1", T::Jet, far + eng::Vector2f(3, 3), unit);
             a->onCollisionHook = [far](Probe& self, vo::Object&) {
                 if (self.getPosition().x() == 0)
                     self.setPosition(far.x(), far.y());
             };
         },
         {"hit a f1", "hit a j1"}},
        {"a handler changes its own bounds, then a later object's",
         [&](CollisionSearchTest& t) {
             // After a hits f1, a spans x 0..45. That takes in f2 at 30..40, and f3, whose new
             // bounds place it at 30..70. The guard keeps the f3 hit from changing the bounds
             // again.
             auto a = t.make("a", T::Bullet, {0, 0}, unit, maskOf({T::Fighter}));
             t.make("f1", T::Fighter, {5, 5}, unit);
             auto f2 = t.make("f2", T::Fighter, {30, 0}, unit);
             auto f3 = t.make("f3", T::Fighter, {60, 0}, unit);
             a->onCollisionHook = [f3](Probe& self, vo::Object& other) {
                 if (&other != f3.get()) {
                     self.setBounds(box(0, 0, 45, 10));
                     f3->setBounds(box(-30, 0, 10, 10));
                 }
             };
         },
         {"hit a f1", "hit a f2", "hit a f3"}},
        {"a handler moves an already tested partner back: it is not tested again",
         [&](CollisionSearchTest& t) {
             // f1 stays overlapping at (1,1) after the move, yet it is not reported a second time
             // in the same pass.
             auto a = t.make("a", T::Bullet, {0, 0}, unit, maskOf({T::Fighter}));
             auto f1 = t.make("f1", T::Fighter, {5, 5}, unit);
             t.make("f2", T::Fighter, {-5, 5}, unit);
             a->onCollisionHook = [f1](Probe&, vo::Object&) { f1->setPosition(1, 1); };
         },
         {"hit a f1", "hit a f2"}},
        {"a handler gives a later object a mask, and takes a type from another's",
         [&](CollisionSearchTest& t) {
             // Only a carries the hook, and it runs on "hit a f". From then on b tests Bullet and
             // Cloud, so it hits c and a, while c loses Bullet and no longer reports a. The
             // expected order is the one both searches must give.
             auto a = t.make("a", T::Bullet, {0, 0}, unit, maskOf({T::Fighter}));
             auto b = t.make("b", T::Cloud, {2, 2}, unit);
             auto c = t.make("c", T::Cloud, {3, 3}, unit, maskOf({T::Fighter, T::Bullet}));
             t.make("f", T::Fighter, {5, 5}, unit);
             a->onCollisionHook = [b, c](Probe&, vo::Object&) {
                 b->collisionMask = maskOf({T::Bullet, T::Cloud});
                 c->collisionMask = maskOf({T::Fighter});
             };
         },
         {"hit a f", "hit b c", "hit b a", "hit c f"}},
        {"a handler moves more objects than the pass follows one by one",
         [&](CollisionSearchTest& t) {
             // crowd[0] is f1, so only f2..f40 (39 objects) are moved to (1,1). Later hits are on
             // objects at x 1, not 5, so the hook moves the crowd only once. "late" is tested
             // after a and sees the crowd already moved.
             auto a = t.make("a", T::Bullet, {0, 0}, unit, maskOf({T::Fighter}));
             t.make("f0", T::Fighter, {5, 5}, unit);
             std::vector<std::shared_ptr<Probe>> crowd;
             for (int i = 1; i <= 40; ++i)
                 crowd.push_back(t.make("f" + std::to_string(i), T::Fighter, far + eng::Vector2f(i * 20.0f, 0), unit));
             t.make("late", T::Cloud, {1, 1}, unit, maskOf({T::Fighter}));
             // Everyone but f1 comes into a's way.
             a->onCollisionHook = [crowd](Probe&, vo::Object& other) {
                 if (other.getPosition().x() == 5)
                     for (size_t i = 1; i < crowd.size(); ++i)
                         crowd[i]->setPosition(1, 1);
             };
         },
         [] {
             // Expected list for this case: a's hits on f0 and f2..f40, then the same run of hits
             // for late.
             Lines hits{"hit a f0"};
             for (int i = 2; i <= 40; ++i)
                 hits.push_back("hit a f" + std::to_string(i));
             hits.push_back("hit late f0");
             for (int i = 2; i <= 40; ++i)
                 hits.push_back("hit late f" + std::to_string(i));
             return hits;
         }()},
        {"a handler destroys and makes objects: the destroyed still collide, the new wait",
         [&](CollisionSearchTest& t) {
             // Within the update, f1 still takes its turn after being destroyed and reports a. n,
             // made mid-pass and overlapping a with a Bullet mask, reports nothing in this update.
             auto a = t.make("a", T::Bullet, {0, 0}, unit, maskOf({T::Fighter}));
             auto f1 = t.make("f1", T::Fighter, {5, 5}, unit, maskOf({T::Bullet}));
             a->onCollisionHook = [&t, f1, unit](Probe&, vo::Object&) {
                 f1->destroy();
                 t.make("n", T::Fighter, {1, 1}, unit, maskOf({T::Bullet}));
             };
         },
         {"hit a f1", "hit f1 a"}},
    };
    // Every case runs under both searches in a fresh room. The takeJournal after build drops the
    // creation events, so only the update's events are compared.
    for (const Case& c : cases)
        for (vo::CollisionSearch search : kSearches) {
            freshRoom(search);
            c.build(*this);
            takeJournal();
            room->update();
            EXPECT_EQ(hitsOf(takeJournal()), c.hits) << c.what << " (" << nameOf(search) << ")";
        }
}

TEST_F(CollisionSearchTest, EmptyTurnedRoundEndlessAndNaNBoundsMeetWhatTheStrictTestSays)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (vo::CollisionSearch search : kSearches) {
        freshRoom(search);
        // Both types are in every mask, so each overlapping pair can be reported from both sides.
        const vo::CollisionMask all = maskOf({T::Bullet, T::Fighter});
        make("point", T::Bullet, {5, 5}, vo::Rect(), all);
        make("box", T::Fighter, {0, 0}, box(0, 0, 10, 10), all);
        make("touching", T::Fighter, {10, 0}, box(0, 0, 10, 10), all);
        // Meets only a rectangle that spans x and y in 1..4 strictly.
        make("turned", T::Fighter, {0, 0}, turnedRound(4, 4, 1, 1), all);
        make("endless", T::Bullet, {0, 0}, box(-inf, -inf, inf, inf), all);
        make("lost", T::Bullet, {nan, 0}, box(0, 0, 10, 10), all);
        make("huge", T::Fighter, {0, 0}, box(-1e30f, 0.5f, 1e30f, 0.6f), all);
        room->update();
        // box (0..10) and touching (10..20) share only an edge and never meet. point, with a
        // default Rect(), meets box because (5,5) lies strictly inside it. lost, at a NaN x, meets
        // nothing, not even endless. huge's thin y band 0.5..0.6 misses point and turned.
        EXPECT_EQ(hitsOf(takeJournal()),
                  (Lines{"hit point endless", "hit point box", "hit box point", "hit box endless", "hit box turned",
                         "hit box huge", "hit touching endless", "hit touching huge", "hit turned endless",
                         "hit turned box", "hit endless point", "hit endless box", "hit endless touching",
                         "hit endless turned", "hit endless huge", "hit huge endless", "hit huge box",
                         "hit huge touching"}))
            << nameOf(search);
    }
}

// Rooms of random objects, bounds and masks, whose handlers do random things to the room, run
// for a few updates by both searches: the journals (every event in order, and where every
// object ends) must be the same.
class RandomRoom {
public:
    // Two generators: setup lays out the room, and actions, seeded from a different value, drives
    // the handlers. Both searches get the same seed, so any difference in the order of handler
    // calls changes the random draws and shows in the journals.
    RandomRoom(CollisionSearchTest& test, int32_t seed) : test(test), setup(seed), actions(seed ^ 0x5a5a) {}

    Lines run(int updates)
    {
        // Between 1 and 120 objects, because next() % 120 is 0..119.
        const int count = 1 + static_cast<int>(setup.next() % 120);
        // Crowded fields overlap a lot, sparse ones little.
        spread = 20.0f + setup.nextUnit() * 400.0f;
        for (int i = 0; i < count; ++i)
            add(setup);
        for (int u = 0; u < updates; ++u)
            test.room->update();
        Lines lines = test.takeJournal();
        // Final positions follow the journal. They include objects destroyed or added by handlers,
        // since all keeps every probe ever made.
        for (const auto& p : all)
            lines.push_back("at " + p->name + " " + exact(p->getPosition().x()) + " " + exact(p->getPosition().y()));
        return lines;
    }

private:
    static constexpr int kTypes[] = {T::Generic, T::Bullet, T::Fighter, T::Cloud, T::Player};

    // Uses unsigned modulo, so n must be positive. In act, n is all.size(), which is at least 1
    // because the hook belongs to a probe held in all.
    int pick(eng::Random& r, int n) { return static_cast<int>(r.next() % static_cast<uint32_t>(n)); }

    vo::CollisionMask randomMask(eng::Random& r)
    {
        vo::CollisionMask mask;
        // One time in three the mask is empty. Otherwise each of the five types is added on a coin
        // flip, so the mask can still come out empty.
        if (pick(r, 3) == 0)
            return mask;
        for (int type : kTypes)
            if (pick(r, 2) == 0)
                mask.set(static_cast<size_t>(type));
        return mask;
    }

    eng::Vector2f randomPoint(eng::Random& r)
    {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        // One point in 60 has a NaN x. The y range is half the x range.
        if (pick(r, 60) == 0)
            return eng::Vector2f(nan, r.nextSigned() * spread);
        return eng::Vector2f(r.nextSigned() * spread, r.nextSigned() * spread * 0.5f);
    }

    vo::Rect randomBounds(eng::Random& r)
    {
        const float inf = std::numeric_limits<float>::infinity();
        // Five of the forty picks give the odd bounds (default, endless band, turned round, huge,
        // room-wide band). The rest are centred boxes 1 to 31 wide; for example, nextUnit 0.5
        // gives w 16 and x -8..8.
        switch (pick(r, 40)) {
        case 0:
            return vo::Rect();
        case 1:
            return box(-inf, -2, inf, 2);
        case 2:
            return turnedRound(8, 8, -8, -8);
        case 3:
            return box(-1e30f, -1e30f, 1e30f, 1e30f);
        case 4:
            return box(-spread, -3, spread, 3);
        default: {
            const float w = 1.0f + r.nextUnit() * 30.0f;
            const float h = 1.0f + r.nextUnit() * 30.0f;
            return box(-w * 0.5f, -h * 0.5f, w * 0.5f, h * 0.5f);
        }
        }
    }

    std::shared_ptr<Probe> add(eng::Random& r)
    {
        const int type = kTypes[pick(r, 5)];
        // Each name is the probe's index in all, so names match between the two runs. Probes added
        // by handlers also draw from the actions generator.
        auto p = test.make("o" + std::to_string(all.size()), type, randomPoint(r), randomBounds(r), randomMask(r));
        if (pick(r, 2) == 0)
            p->velocity = eng::Vector2f(r.nextSigned() * 6.0f, r.nextSigned() * 6.0f);
        // The hook holds this, so the room must not update once the RandomRoom is gone; the test
        // resets room straight after run.
        p->onCollisionHook = [this](Probe& self, vo::Object& other) { act(self, other); };
        all.push_back(p);
        return p;
    }

    void act(Probe& self, vo::Object& other)
    {
        eng::Random& r = actions;
        // third is drawn before the switch on every call, whichever action is chosen, so the
        // number of draws per call stays fixed. Only 11 of the 40 picks change anything.
        Probe& third = *all[static_cast<size_t>(pick(r, static_cast<int>(all.size())))];
        switch (pick(r, 40)) {
        case 0:
            self.destroy();
            break;
        case 1:
            other.destroy();
            break;
        case 2:
        case 3:
            self.setPosition(self.getPosition().x() + r.nextSigned() * 20.0f, self.getPosition().y());
            break;
        case 4: {
            const eng::Vector2f to = randomPoint(r);
            other.setPosition(to.x(), to.y());
            break;
        }
        case 5:
            third.setPosition(self.getPosition().x() + r.nextSigned() * 5.0f, self.getPosition().y());
            break;
        case 6:
            third.setBounds(randomBounds(r));
            break;
        case 7:
            third.collisionMask = randomMask(r);
            break;
        case 8:
            add(r)->setPosition(self.getPosition().x(), self.getPosition().y());
            break;
        case 9:
            if (pick(r, 4) == 0)
                for (const auto& p : all)
                    p->setPosition(p->getPosition().x() + 3.0f, p->getPosition().y());
            break;
        case 10:
            // A whole update from inside the pass, once per room.
            if (!nested) {
                nested = true;
                test.room->update();
            }
            break;
        default:
            break;
        }
    }

    CollisionSearchTest& test;
    eng::Random setup;
    eng::Random actions;
    float spread = 100.0f;
    bool nested = false;
    std::vector<std::shared_ptr<Probe>> all;
};

TEST_F(CollisionSearchTest, TheSweepCallsWhatTheAllPairsLoopCallsInRandomRooms)
{
    size_t hits = 0;
    // 300 seeds with 4 updates each. The room is reset after each run so the next freshRoom starts
    // without it.
    for (int32_t seed = 1; seed <= 300; ++seed) {
        Lines journals[2];
        for (int k = 0; k < 2; ++k) {
            freshRoom(kSearches[k]);
            journals[k] = RandomRoom(*this, seed).run(4);
            room.reset();
        }
        const Lines& expected = journals[0];
        const Lines& actual = journals[1];
        size_t same = 0;
        // same ends at the first line where the two journals differ, or at the end of the shorter
        // one. The ASSERT then stops on the first failing seed.
        while (same < expected.size() && same < actual.size() && expected[same] == actual[same])
            ++same;
        ASSERT_TRUE(same == expected.size() && same == actual.size())
            << "seed " << seed << ": first difference at line " << same << ", all pairs: \""
            << (same < expected.size() ? expected[same] : "(end)") << "\", sweep: \""
            << (same < actual.size() ? actual[same] : "(end)") << "\"";
        hits += hitsOf(expected).size();
    }
    // Guards against rooms so sparse that the comparison tests little.
    EXPECT_GT(hits, 20000u) << "the rooms should collide a lot";
}

} // namespace
