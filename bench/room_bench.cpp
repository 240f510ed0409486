// One room step over 300 moving, colliding objects, beside a floor measured in the same run:
// the same arithmetic (move, wrap, alarm count, type-bucketed strict rectangle tests) over a
// flat array of plain structs. Reported: the room step's share of the 1/30 s step, the cost
// per object of both, and their ratio.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/Random.h"
#include "game/framework/Object.h"
#include "game/framework/Room.h"

namespace {

constexpr int kObjects = 300;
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

std::vector<Setup> makeSetups()
{
    eng::Random random(1234);
    std::vector<Setup> setups;
    for (int i = 0; i < kObjects; ++i) {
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
    int hits = 0;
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
};

struct Plain {
    float x, y, vx, vy;
    float minX, minY, maxX, maxY;
    int type;
    uint64_t mask;
    int alarm;
    int alarms;
    int hits;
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

void BM_RoomStepBesideFlatFloor(benchmark::State& state)
{
    const std::vector<Setup> setups = makeSetups();
    const vo::Rect box(eng::Vector2f(-8, -8), eng::Vector2f(8, 8));

    BenchRoom room;
    Floor floor;
    for (const Setup& s : setups) {
        std::shared_ptr<Mover> object;
        if (s.type == vo::ObjectType::Bullet)
            object = room.create<Shot>(s.x, s.y);
        else
            object = room.create<Plane>(s.x, s.y);
        object->velocity = eng::Vector2f(s.vx, s.vy);
        object->setBounds(box);
        object->collisionMask = vo::CollisionMask(s.mask);
        object->setAlarm(0, kAlarmSteps);
        floor.items.push_back(Plain{s.x, s.y, s.vx, s.vy, -8, -8, 8, 8, s.type, s.mask, kAlarmSteps, 0, 0});
    }

    using Clock = std::chrono::steady_clock;
    double roomSeconds = 0.0;
    double floorSeconds = 0.0;
    int64_t steps = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        room.update();
        const auto t1 = Clock::now();
        floor.step();
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(floor.items.data());
        benchmark::ClobberMemory();
        const double roomStep = std::chrono::duration<double>(t1 - t0).count();
        roomSeconds += roomStep;
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(roomStep);
        ++steps;
    }
    const double perStep = roomSeconds / static_cast<double>(steps);
    const double floorPerStep = floorSeconds / static_cast<double>(steps);
    state.counters["objects"] = kObjects;
    state.counters["room_us_per_step"] = perStep * 1e6;
    state.counters["floor_us_per_step"] = floorPerStep * 1e6;
    state.counters["room_ns_per_object"] = perStep * 1e9 / kObjects;
    state.counters["floor_ns_per_object"] = floorPerStep * 1e9 / kObjects;
    state.counters["ratio_to_floor"] = perStep / floorPerStep;
    state.counters["pct_of_33ms_step"] = perStep / (1.0 / 30.0) * 100.0;
}

} // namespace

BENCHMARK(BM_RoomStepBesideFlatFloor)->UseManualTime()->Unit(benchmark::kMicrosecond);
