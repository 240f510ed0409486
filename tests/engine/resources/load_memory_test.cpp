// What loading costs in memory: a packed file is unpacked into one buffer that is handed on
// to the resource, never copied; a header that names more than the ceiling is refused before
// anything is allocated; a count read from a file allocates only what the stream holds.
// Every allocation of this program goes through the counting operator new below.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <sstream>
#include <streambuf>
#include <string>

#include "ResourceFixture.h"
#include "engine/resources/ContentResource.h"
#include "engine/resources/GroupResource.h"
#include "engine/resources/PackedFile.h"
#include "engine/resources/StreamRead.h"

namespace {

std::atomic<size_t> g_live{0};
std::atomic<size_t> g_peak{0};

// Allocation sizes are kept in a header in front of each block.
constexpr size_t kHeader = alignof(std::max_align_t);

void* countedNew(size_t size)
{
    void* raw = std::malloc(size + kHeader);
    if (!raw)
        throw std::bad_alloc();
    *static_cast<size_t*>(raw) = size;
    const size_t now = g_live.fetch_add(size) + size;
    size_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
    return static_cast<char*>(raw) + kHeader;
}

void countedDelete(void* p)
{
    if (!p)
        return;
    char* raw = static_cast<char*>(p) - kHeader;
    g_live.fetch_sub(*reinterpret_cast<size_t*>(raw));
    std::free(raw);
}

// Peak of live bytes above the level when the probe was made.
class PeakProbe {
public:
    PeakProbe() : m_base(g_live.load()) { g_peak.store(m_base); }
    size_t rise() const { return g_peak.load() - m_base; }

private:
    size_t m_base;
};

} // namespace

void* operator new(size_t size) { return countedNew(size); }
void* operator new[](size_t size) { return countedNew(size); }
void operator delete(void* p) noexcept { countedDelete(p); }
void operator delete[](void* p) noexcept { countedDelete(p); }
void operator delete(void* p, size_t) noexcept { countedDelete(p); }
void operator delete[](void* p, size_t) noexcept { countedDelete(p); }

namespace {

constexpr size_t MiB = 1u << 20;

std::string packedHeader(uint32_t n)
{
    std::string h = "PCP" + std::string(37, '\0');
    for (int i = 0; i < 4; ++i)
        h += static_cast<char>((n >> (8 * i)) & 0xFF);
    return h;
}

std::string varint(uint32_t value)
{
    std::string out;
    while (value >= 0x80) {
        out += static_cast<char>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    return out + static_cast<char>(value);
}

// A packed file of n bytes 'v': one literal and one back reference that repeats it to the end.
std::string packedBackReference(uint32_t n)
{
    return packedHeader(n) + "\x01v" + std::string(1, '\0') + "\x01" + varint(n - 1);
}

// The same n bytes as one byte run of an inline value (quicker to unpack).
std::string packedRun(uint32_t n)
{
    return packedHeader(n) + "\xFAv" + varint(n - 2);
}

// A kind without a reader of its own: keeps the file's bytes as loaded.
constexpr int kContentType = 41;
using KeptBytes = eng::ContentResource<eng::ResourceType::Invalid>;

class LoadMemoryTest : public restest::ResourceTest {
protected:
    void SetUp() override
    {
        ResourceTest::SetUp();
        manager->addAllocator(std::make_shared<eng::TypedResourceAllocator<KeptBytes>>(), kContentType);
    }
};

TEST_F(LoadMemoryTest, HeaderBeyondTheCeilingIsRefusedAtOnce)
{
    const uint32_t named = 512u * MiB;
    const std::string bomb = packedBackReference(named);
    ASSERT_LE(bomb.size(), 53u);
    writeData("bomb.grp", bomb);

    PeakProbe probe;
    const auto group =
        std::dynamic_pointer_cast<eng::GroupResource>(manager->getResource(eng::Path("bomb.grp"), 12));
    const size_t rise = probe.rise();
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->bytes().empty());
    EXPECT_LT(rise, 1 * MiB) << "peak bytes while loading";
    EXPECT_TRUE(logged("Error", "Decompression failure: 0 != 536870912 (unpacked size 536870912 is beyond the limit of "
                                "67108864) in " + fullPath("bomb.grp")));
}

// The kinds that keep the whole file hold the unpacked bytes once: the peak while loading is
// the file's size and a little, not a multiple of it.
TEST_F(LoadMemoryTest, PackedFileNearTheCeilingIsHeldOnce)
{
    const uint32_t size = eng::PackedFormat::kMaxUnpackedSize - 4 * MiB;
    writeData("big.grp", packedRun(size));
    writeData("big.bin", packedRun(size));

    struct Case {
        const char* path;
        int type;
    };
    for (const Case& c : {Case{"big.grp", 12}, Case{"big.bin", kContentType}}) {
        PeakProbe probe;
        const auto resource = manager->getResource(eng::Path(c.path), c.type);
        const size_t rise = probe.rise();
        ASSERT_TRUE(resource) << c.path;
        const std::string& kept = c.type == kContentType ? std::static_pointer_cast<KeptBytes>(resource)->content()
                                                          : std::static_pointer_cast<eng::GroupResource>(resource)->bytes();
        ASSERT_EQ(kept.size(), size) << c.path;
        EXPECT_EQ(kept.find_first_not_of('v'), std::string::npos) << c.path;
        std::cout << c.path << ": " << size << " bytes unpacked, peak while loading " << rise << '\n';
        EXPECT_GE(rise, size) << c.path;
        EXPECT_LT(rise, size + 2 * MiB) << c.path;
    }
}

TEST_F(LoadMemoryTest, FileCacheLimitIsTheLoadPathsCeiling)
{
    writeData("small.bin", packedRun(64));
    manager->fileCache().setUnpackLimit(63);
    auto refused = std::static_pointer_cast<KeptBytes>(manager->getResource(eng::Path("small.bin"), kContentType));
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->content().empty());
    EXPECT_TRUE(logged("Error", "Decompression failure: 0 != 64 (unpacked size 64 is beyond the limit of 63) in " +
                                    fullPath("small.bin")));
    refused.reset();
    manager->releaseAll();
    manager->fileCache().setUnpackLimit(64);
    EXPECT_EQ(std::static_pointer_cast<KeptBytes>(manager->getResource(eng::Path("small.bin"), kContentType))->content(),
              std::string(64, 'v'));
}

// A stream that can not seek, so the reader can not ask how much it holds.
class OneWayBuffer : public std::streambuf {
public:
    explicit OneWayBuffer(std::string bytes) : m_bytes(std::move(bytes))
    {
        setg(&m_bytes[0], &m_bytes[0], &m_bytes[0] + m_bytes.size());
    }

private:
    std::string m_bytes;
};

TEST(ReadBytes, CountBeyondTheStreamAllocatesNothingForIt)
{
    const size_t huge = size_t(1) << 40;
    std::istringstream seekable(std::string(10, 'x'));
    OneWayBuffer oneWayBuffer(std::string(10, 'x'));
    std::istream oneWay(&oneWayBuffer);
    for (std::istream* in : {static_cast<std::istream*>(&seekable), &oneWay}) {
        char out[16] = {};
        PeakProbe probe;
        EXPECT_FALSE(eng::readBytes(*in, out, huge));
        EXPECT_LT(probe.rise(), 1 * MiB);
        EXPECT_EQ(out[0], 0) << "the destination is untouched";
    }

    // What is there is still read, from either kind of stream.
    std::istringstream again(std::string("abcdef"));
    OneWayBuffer againBuffer(std::string("abcdef"));
    std::istream againOneWay(&againBuffer);
    for (std::istream* in : {static_cast<std::istream*>(&again), &againOneWay}) {
        char out[6] = {};
        ASSERT_TRUE(eng::readBytes(*in, out, 4));
        EXPECT_EQ(std::string(out, 4), "abcd");
        EXPECT_FALSE(eng::readBytes(*in, out, 4));
        EXPECT_EQ(std::string(out, 4), "abcd");
    }
}

} // namespace
