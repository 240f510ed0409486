/*
 * Covers the small numeric helpers: the seeded random generator's exact sequence and its derived
 * signed, unit and direction values, Radian conversions, sleep-time rounding in Thread, a Timer
 * read through an injectable counter, and the Heap and GrowingHeap memory blocks, including what
 * each does when an allocation fails. The heap tests run under testenv::CoreTest so failures can
 * be checked in the log rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/Core.h"
#include "engine/Heap.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Thread.h"
#include "engine/Timer.h"
#include "support/TestEnv.h"

namespace {

// Copies the float's bytes so exact bit patterns can be compared.
uint32_t bitsOf(float f)
{
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

TEST(Random, SequenceFromSeed)
{
    eng::Random r(0);
    EXPECT_EQ(r.z(), 257709403u);
    EXPECT_EQ(r.w(), 1892815437u);
    // Each state word is split into halves: 257709403 is 0x0F5C555B and 1892815437 is 0x70D2124D,
    // so one step multiplies the low half and adds the high one.
    const uint32_t z1 = 36969u * 0x555Bu + 0x0F5Cu;
    const uint32_t w1 = 18000u * 0x124Du + 0x70D2u;
    EXPECT_EQ(r.next(), (z1 << 16) + w1);

    // Pinned: the first outputs of seed 12345 (a change here changes every game run).
    eng::Random a(12345), b(12345);
    // The seed is added to both fixed starting values, which is why seed -1 gives one less.
    uint32_t z = 12345u + 257709403u, w = 12345u + 1892815437u;
    for (int i = 0; i < 1000; ++i) {
        z = 36969u * (z & 0xFFFF) + (z >> 16);
        w = 18000u * (w & 0xFFFF) + (w >> 16);
        const uint32_t expected = (z << 16) + w;
        ASSERT_EQ(a.next(), expected) << i;
        ASSERT_EQ(b.next(), expected) << i;
    }
    eng::Random negative(-1);
    EXPECT_EQ(negative.z(), 257709402u);
}

TEST(Random, SignedAndUnitRanges)
{
    eng::Random r(7);
    for (int i = 0; i < 100000; ++i) {
        // A copy taken before the call predicts the raw value nextSigned consumes.
        eng::Random copy = r;
        const uint32_t raw = copy.next();
        const float s = r.nextSigned();
        ASSERT_GE(s, -1.0f);
        ASSERT_LT(s, 1.0f);
        // The result is -1 exactly when the low 23 bits of that raw value are zero.
        ASSERT_EQ(s == -1.0f, (raw & 0x7FFFFF) == 0);
        // Steps of 2^-22.
        ASSERT_EQ(std::fmod((s + 1.0f) * 4194304.0f, 1.0f), 0.0f);
    }
    for (int i = 0; i < 1000; ++i) {
        const float u = r.nextUnit();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
}

TEST(Random, DirectionsAreUnitVectors)
{
    eng::Random r(99);
    float minAngle = 10, maxAngle = -10;
    for (int i = 0; i < 20000; ++i) {
        const eng::Vector2f d = r.nextDirection2();
        ASSERT_NEAR(d.norm(), 1.0f, 1e-5f);
        float a = std::atan2(d.y(), d.x());
        if (a < 0)
            a += 2 * 3.14159265f;
        minAngle = std::min(minAngle, a);
        maxAngle = std::max(maxAngle, a);
        ASSERT_NEAR(r.nextDirection3().norm(), 1.0f, 1e-5f);
    }
    // Angles reaching both ends of 0..2π show the 2D directions cover the full circle.
    EXPECT_LT(minAngle, 0.01f);
    EXPECT_GT(maxAngle, 6.27f);
}

TEST(Radian, DegreeFactorBits)
{
    // Exact bit patterns pin the float constant and the 180-degree result rather than approximate
    // values.
    EXPECT_EQ(bitsOf(eng::Radian::DegreeFactor), 0x3C8EFA36u);
    EXPECT_EQ(bitsOf(eng::Radian::fromDegrees(180.0f).value), 0x40490FDCu);
    EXPECT_FLOAT_EQ(eng::Radian::fromDirection(eng::Vector2f(0, -1)).value, -1.5707964f);
    // Straight left gives π as a float, compared exactly.
    EXPECT_EQ(eng::Radian::fromDirection(eng::Vector2f(-1, 0)).value, 3.14159274f);
    EXPECT_EQ(eng::Radian::fromDirection(eng::Vector2f(1, 0)).value, 0.0f);
}

TEST(Thread, SleepTruncatesToWholeMilliseconds)
{
    // 1/90 s is 11.1 ms and truncates to 11; negative and NaN inputs give 0.
    EXPECT_EQ(eng::Thread::toMilliseconds(1.0f / 90.0f), 11);
    EXPECT_EQ(eng::Thread::toMilliseconds(0.0005f), 0);
    EXPECT_EQ(eng::Thread::toMilliseconds(2.0f), 2000);
    EXPECT_EQ(eng::Thread::toMilliseconds(-1.0f), 0);
    EXPECT_EQ(eng::Thread::toMilliseconds(std::numeric_limits<float>::quiet_NaN()), 0);
}

class TimerTest : public testing::Test {
protected:
    static uint64_t count() { return s_count; }
    static uint64_t frequency() { return 1000; }
    // The Timer reads s_counter while it is installed; teardown removes it so later tests do not
    // see this counter.
    void SetUp() override { eng::Timer::setCounter(&s_counter); }
    void TearDown() override { eng::Timer::setCounter(nullptr); }
    static inline uint64_t s_count = 5000;
    // 1000 counts per second: 250 counts is 0.25 s.
    static inline const eng::Timer::Counter s_counter{&count, &frequency};
};

TEST_F(TimerTest, MeasuresFromConstructionAndRestart)
{
    s_count = 5000;
    eng::Timer t;
    s_count = 5250;
    EXPECT_DOUBLE_EQ(t.elapsed(), 0.25);
    // restart() answers the counter value it restarts from.
    EXPECT_EQ(t.restart(), 5250u);
    EXPECT_DOUBLE_EQ(t.elapsed(), 0.0);
    s_count = 7250;
    // From 5250 to 7250 is 2000 counts, two seconds.
    EXPECT_DOUBLE_EQ(t.elapsed(), 2.0);
}

TEST(TimerReal, NeverNegativeRightAfterRestart)
{
    eng::Timer t;
    t.restart();
    const double e = t.elapsed();
    EXPECT_GE(e, 0.0);
    EXPECT_LT(e, 1.0);
}

using HeapTest = testenv::CoreTest;

TEST_F(HeapTest, GrowingKeepsBytesAndRoundsToPowersOfTwo)
{
    auto heap = eng::GrowingHeap::create(10);
    ASSERT_NE(heap->data(), nullptr);
    for (int i = 0; i < 10; ++i)
        heap->data()[i] = static_cast<uint8_t>(i + 1);
    EXPECT_EQ(heap->capacity(), 10u);

    EXPECT_TRUE(heap->resize(20));
    // Growth rounds 20 up to the next power of two, 32, and keeps the first ten bytes.
    EXPECT_EQ(heap->capacity(), 32u);
    EXPECT_EQ(heap->size(), 20u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(heap->data()[i], i + 1);

    EXPECT_TRUE(heap->resize(64));
    EXPECT_EQ(heap->capacity(), 64u);
    EXPECT_TRUE(heap->resize(8));
    // Shrinking changes only the size; the capacity never drops.
    EXPECT_EQ(heap->capacity(), 64u);
    EXPECT_EQ(heap->size(), 8u);

    auto small = eng::GrowingHeap::create(10);
    EXPECT_TRUE(small->resize(8));
    // A shrink on a new block keeps its exact creation size of 10.
    EXPECT_EQ(small->capacity(), 10u);
    EXPECT_EQ(logRows(), "");
}

TEST_F(HeapTest, FailedGrowthKeepsTheOldBlock)
{
    auto heap = eng::GrowingHeap::create(4);
    std::memcpy(heap->data(), "abcd", 4);
    const size_t impossible = std::numeric_limits<size_t>::max() / 2 + 2; // rounds past the address space
    // The failed grow keeps size, capacity and bytes, and logs an error row.
    EXPECT_FALSE(heap->resize(impossible));
    EXPECT_EQ(heap->size(), 4u);
    EXPECT_EQ(heap->capacity(), 4u);
    EXPECT_EQ(std::memcmp(heap->data(), "abcd", 4), 0);
    EXPECT_NE(logRows().find("\tError\tFailed to allocate memory of size "), std::string::npos);

    const size_t huge = std::numeric_limits<size_t>::max() / 4;
    // A size that rounds without overflow but still cannot be allocated also leaves the block as
    // it was.
    EXPECT_FALSE(heap->resize(huge));
    EXPECT_EQ(std::memcmp(heap->data(), "abcd", 4), 0);
}

TEST_F(HeapTest, FailedCreationLeavesAnEmptyBlockAndOneLine)
{
    const size_t huge = std::numeric_limits<size_t>::max() / 4;
    auto heap = eng::Heap::create(huge);
    // A failed create gives a block with no data and size 0, plus one error row naming the size
    // asked for.
    EXPECT_EQ(heap->data(), nullptr);
    EXPECT_EQ(heap->size(), 0u);
    EXPECT_EQ(logRows(), " -0\tError\tFailed to allocate memory of size " + std::to_string(huge) + "\n");
}

TEST_F(HeapTest, HeapResizeKeepsContentsUpToTheSmallerSize)
{
    auto heap = eng::Heap::createAligned(8, 64);
    ASSERT_NE(heap->data(), nullptr);
    // createAligned places the data on a 64-byte boundary.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(heap->data()) % 64, 0u);
    std::memcpy(heap->data(), "12345678", 8);
    heap->resize(4);
    EXPECT_EQ(heap->size(), 4u);
    EXPECT_EQ(std::memcmp(heap->data(), "1234", 4), 0);
    // Growing back keeps the four bytes that survived the shrink.
    heap->resize(16);
    EXPECT_EQ(std::memcmp(heap->data(), "1234", 4), 0);
    heap->release();
    EXPECT_EQ(heap->size(), 0u);
    EXPECT_EQ(logRows(), "");
}

TEST_F(HeapTest, FailedHeapResizeEmptiesTheBlockAndSaysSo)
{
    auto heap = eng::Heap::create(8);
    const size_t huge = std::numeric_limits<size_t>::max() / 4;
    // Unlike GrowingHeap, a failed Heap resize drops the old bytes and leaves the block empty.
    heap->resize(huge);
    EXPECT_EQ(heap->data(), nullptr);
    EXPECT_EQ(heap->size(), 0u);
    EXPECT_EQ(logRows(), " -0\tError\tFailed to allocate memory of size " + std::to_string(huge) + "\n");
    heap->resize(4); // an empty block can take a new one
    ASSERT_NE(heap->data(), nullptr);
    EXPECT_EQ(heap->size(), 4u);
}

} // namespace
