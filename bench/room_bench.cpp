// One room step over n moving, colliding objects in one 600 x 400 field (n = 300, 1,200 and
// 2,400), beside two all-pairs measures taken in the same run: the same objects in a room whose
// collision pass tests every pair, and a floor doing the same arithmetic (move, wrap, alarm
// count, type-bucketed strict rectangle tests of every pair) over a flat array of plain
// structs. Reported: the room step's share of the 1/30 s step, the cost per object of each,
// the ratio to the floor, and each one's growth exponent e (time ~ n^e) from the smallest
// count measured before in the run. In the one field the overlapping pairs, and so the handler
// calls every search must make, grow as n^2 (hits_per_step).
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/Random.h"
#include "game/framework/Object.h"
#include "game/framework/Room.h"

namespace {

constexpr float kWidth = 600.0f;
constexpr float kHeight = 400.0f;
constexpr int kAlarmSteps = 10;

float wrap(float value, float size)
{
    if (value < 0.0f)
        return value + size;
    if (value >= size)
        return value - size;
    return value;
}

// Half shots that hit planes, half planes that hit shots, as the player's shots and the
// enemies select each other.
struct Setup {
    float x, y, vx, vy;
    int type;
    uint64_t mask;
};

std::vector<Setup> makeSetups(int count)
{
    eng::Random random(1234);
    std::vector<Setup> setups;
    for (int i = 0; i < count; ++i) {
        Setup s;
        s.x = random.nextUnit() * kWidth;
        s.y = random.nextUnit() * kHeight;
        s.vx = random.nextSigned() * 4.0f;
        s.vy = random.nextSigned() * 4.0f;
        if (i % 2 == 0) {
            s.type = vo::ObjectType::Bullet;
            s.mask = 1ull << vo::ObjectType::Fighter;
        } else {
            s.type = vo::ObjectType::Fighter;
            s.mask = 1ull << vo::ObjectType::Bullet;
        }
        setups.push_back(s);
    }
    return setups;
}

class Mover : public vo::Object {
public:
    explicit Mover(int type) : Object(type) {}
    void step() override
    {
        const eng::Vector2f p = getPosition();
        setPosition(wrap(p.x(), kWidth), wrap(p.y(), kHeight));
    }
    void onAlarm(int index) override
    {
        ++alarms;
        setAlarm(index, kAlarmSteps);
    }
    void onCollision(const std::shared_ptr<vo::Object>&, eng::Hash, eng::Hash) override { ++hits; }
    int64_t hits = 0;
    int alarms = 0;
};
class Shot : public Mover {
public:
    Shot() : Mover(vo::ObjectType::Bullet) {}
};
class Plane : public Mover {
public:
    Plane() : Mover(vo::ObjectType::Fighter) {}
};

class BenchRoom : public vo::Room {
public:
    void afterStep() override {}

    void fill(const std::vector<Setup>& setups)
    {
        const vo::Rect box(eng::Vector2f(-8, -8), eng::Vector2f(8, 8));
        for (const Setup& s : setups) {
            std::shared_ptr<Mover> object;
            if (s.type == vo::ObjectType::Bullet)
                object = create<Shot>(s.x, s.y);
            else
                object = create<Plane>(s.x, s.y);
            object->velocity = eng::Vector2f(s.vx, s.vy);
            object->setBounds(box);
            object->collisionMask = vo::CollisionMask(s.mask);
            object->setAlarm(0, kAlarmSteps);
            movers.push_back(object);
        }
    }

    int64_t hits() const
    {
        int64_t total = 0;
        for (const auto& mover : movers)
            total += mover->hits;
        return total;
    }

    std::vector<std::shared_ptr<Mover>> movers;
};

struct Plain {
    float x, y, vx, vy;
    float minX, minY, maxX, maxY;
    int type;
    uint64_t mask;
    int alarm;
    int alarms;
    int64_t hits;
};

struct Floor {
    std::vector<Plain> items;
    std::array<std::vector<int>, vo::ObjectType::Count> buckets;

    void step()
    {
        for (Plain& p : items) {
            p.x += p.vx;
            p.y += p.vy;
        }
        for (Plain& p : items) {
            p.x = wrap(p.x, kWidth);
            p.y = wrap(p.y, kHeight);
            if (p.alarm == 0) {
                ++p.alarms;
                p.alarm = kAlarmSteps;
            }
            --p.alarm;
        }
        for (auto& bucket : buckets)
            bucket.clear();
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            buckets[static_cast<size_t>(items[static_cast<size_t>(i)].type)].push_back(i);
        for (int a = 0; a < static_cast<int>(items.size()); ++a) {
            Plain& pa = items[static_cast<size_t>(a)];
            uint64_t mask = pa.mask;
            float aMinX = pa.minX + pa.x, aMaxX = pa.maxX + pa.x;
            float aMinY = pa.minY + pa.y, aMaxY = pa.maxY + pa.y;
            while (mask != 0) {
                const int t = __builtin_ctzll(mask);
                mask &= mask - 1;
                for (int b : buckets[static_cast<size_t>(t)]) {
                    if (b == a)
                        continue;
                    const Plain& pb = items[static_cast<size_t>(b)];
                    const float bMinX = pb.minX + pb.x, bMaxX = pb.maxX + pb.x;
                    const float bMinY = pb.minY + pb.y, bMaxY = pb.maxY + pb.y;
                    if (bMaxX > aMinX && aMaxX > bMinX && aMaxY > bMinY && bMaxY > aMinY) {
                        ++pa.hits;
                        aMinX = pa.minX + pa.x, aMaxX = pa.maxX + pa.x;
                        aMinY = pa.minY + pa.y, aMaxY = pa.maxY + pa.y;
                    }
                }
            }
        }
    }
};

// Seconds per step of each measure, by object count, for the growth exponents.
struct StepTimes {
    double room = 0.0;
    double allPairsRoom = 0.0;
    double floor = 0.0;
};
std::map<int, StepTimes>& measured()
{
    static std::map<int, StepTimes> times;
    return times;
}

double exponent(double t, double t0, int n, int n0)
{
    return std::log(t / t0) / std::log(static_cast<double>(n) / static_cast<double>(n0));
}

void BM_RoomStepBesideAllPairs(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::vector<Setup> setups = makeSetups(count);

    BenchRoom room;
    room.fill(setups);
    BenchRoom allPairsRoom;
    allPairsRoom.setCollisionSearch(vo::CollisionSearch::AllPairs);
    allPairsRoom.fill(setups);
    Floor floor;
    for (const Setup& s : setups)
        floor.items.push_back(Plain{s.x, s.y, s.vx, s.vy, -8, -8, 8, 8, s.type, s.mask, kAlarmSteps, 0, 0});

    using Clock = std::chrono::steady_clock;
    StepTimes total;
    int64_t steps = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        room.update();
        const auto t1 = Clock::now();
        allPairsRoom.update();
        const auto t2 = Clock::now();
        floor.step();
        const auto t3 = Clock::now();
        benchmark::DoNotOptimize(floor.items.data());
        benchmark::ClobberMemory();
        const double roomStep = std::chrono::duration<double>(t1 - t0).count();
        total.room += roomStep;
        total.allPairsRoom += std::chrono::duration<double>(t2 - t1).count();
        total.floor += std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(roomStep);
        ++steps;
    }
    // Both rooms run the same objects; any difference in what their handlers heard is a fault.
    if (room.hits() != allPairsRoom.hits()) {
        state.SkipWithError("the two collision searches called different handlers");
        return;
    }

    StepTimes perStep;
    perStep.room = total.room / static_cast<double>(steps);
    perStep.allPairsRoom = total.allPairsRoom / static_cast<double>(steps);
    perStep.floor = total.floor / static_cast<double>(steps);
    state.counters["objects"] = count;
    state.counters["hits_per_step"] = static_cast<double>(room.hits()) / static_cast<double>(steps);
    state.counters["room_us_per_step"] = perStep.room * 1e6;
    state.counters["allpairs_room_us_per_step"] = perStep.allPairsRoom * 1e6;
    state.counters["floor_us_per_step"] = perStep.floor * 1e6;
    state.counters["room_ns_per_object"] = perStep.room * 1e9 / count;
    state.counters["floor_ns_per_object"] = perStep.floor * 1e9 / count;
    state.counters["ratio_to_floor"] = perStep.room / perStep.floor;
    state.counters["pct_of_33ms_step"] = perStep.room / (1.0 / 30.0) * 100.0;
    state.counters["allpairs_pct_of_33ms_step"] = perStep.allPairsRoom / (1.0 / 30.0) * 100.0;

    std::map<int, StepTimes>& times = measured();
    if (!times.empty() && times.begin()->first < count) {
        const int n0 = times.begin()->first;
        const StepTimes& base = times.begin()->second;
        state.counters["room_growth_exp"] = exponent(perStep.room, base.room, count, n0);
        state.counters["allpairs_room_growth_exp"] = exponent(perStep.allPairsRoom, base.allPairsRoom, count, n0);
        state.counters["floor_growth_exp"] = exponent(perStep.floor, base.floor, count, n0);
    }
    times[count] = perStep;
}

} // namespace

BENCHMARK(BM_RoomStepBesideAllPairs)->Arg(300)->Arg(1200)->Arg(2400)->UseManualTime()->Unit(benchmark::kMicrosecond);
