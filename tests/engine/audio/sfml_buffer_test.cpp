// The memory stream music plays from: read and seek edges, and streams that share bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/SfmlBuffer.h"

using eng::sfmlhelpers::SfmlBuffer;

namespace {

// Ten bytes, so the size is 10 and the readable positions are 0 to 9; every case below works
// against this data.
const std::string kBytes = "0123456789"; // ten bytes

// One read: seek to start, ask read for count bytes, then expect copied to come back and tell to
// give positionAfter.
struct ReadCase {
    const char* name;
    int64_t start;
    int64_t count;
    int64_t copied;
    int64_t positionAfter;
};

TEST(SfmlBufferTest, ReadCopiesOnlyWhatIsThere)
{
    const ReadCase cases[] = {
        {"from the start", 0, 4, 4, 4},
        {"inside", 3, 5, 5, 8},
        {"over the end", 7, 10, 3, 10},
        {"everything", 0, 10, 10, 10},
        {"zero count", 5, 0, 0, 5},
        {"negative count", 5, -3, 0, 5},
        {"at the end", 10, 4, 0, 10},
    };
    for (const ReadCase& c : cases) {
        SfmlBuffer stream(kBytes.data(), static_cast<int64_t>(kBytes.size()));
        stream.seek(c.start);
        // The buffer is prefilled with '#' so the check after the read can see any byte written
        // past the copied ones; 16 covers the largest count, 10.
        std::vector<char> out(16, '#');
        // A read stops at the end of the data. For example, "over the end" starts at 7 and asks
        // for 10, so it copies 3 bytes and ends at 10. A zero or negative count copies nothing and
        // leaves the position alone.
        const int64_t copied = stream.read(out.data(), c.count);
        EXPECT_EQ(copied, c.copied) << c.name;
        EXPECT_EQ(stream.tell(), c.positionAfter) << c.name;
        EXPECT_EQ(std::string(out.data(), static_cast<size_t>(copied)),
                  kBytes.substr(static_cast<size_t>(c.start), static_cast<size_t>(copied)))
            << c.name;
        // The byte just after the copied ones must still be '#'; in "over the end", out[3] stays
        // untouched.
        EXPECT_EQ(out[static_cast<size_t>(copied)], '#') << c.name << ": wrote past the copied bytes";
    }
}

// Every case seeks to 4 first, so a positionAfter of 4 means the refused seek left the position
// where it was.
struct SeekCase {
    const char* name;
    int64_t target;
    int64_t answer;
    int64_t positionAfter; // from position 4
};

TEST(SfmlBufferTest, SeekRefusesPositionsOutsideTheData)
{
    // A seek succeeds only for targets 0 to 9. Exactly 10 answers -1 but still moves the position
    // to 10, while targets further out or below 0 leave it at 4.
    const SeekCase cases[] = {
        {"start", 0, 0, 0},
        {"inside", 9, 9, 9},
        {"exactly the size", 10, -1, 10},
        {"past the end", 11, -1, 4},
        {"far past the end", int64_t(1) << 40, -1, 4},
        {"before the start", -1, -1, 4},
    };
    for (const SeekCase& c : cases) {
        SfmlBuffer stream(kBytes.data(), static_cast<int64_t>(kBytes.size()));
        ASSERT_EQ(stream.seek(4), 4);
        EXPECT_EQ(stream.seek(c.target), c.answer) << c.name;
        EXPECT_EQ(stream.tell(), c.positionAfter) << c.name;
    }
}

TEST(SfmlBufferTest, SeekToTheEndLeavesNothingToRead)
{
    SfmlBuffer stream(kBytes.data(), static_cast<int64_t>(kBytes.size()));
    // The position ends at 10 even though seek answers -1, so the read that follows finds nothing
    // and writes nothing.
    EXPECT_EQ(stream.seek(10), -1);
    char out[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(stream.read(out, 4), 0);
    EXPECT_EQ(out[0], '#');
    EXPECT_EQ(stream.tell(), 10);
}

TEST(SfmlBufferTest, KeepsItsOwnCopyAndSize)
{
    std::string source = kBytes;
    SfmlBuffer stream(source.data(), static_cast<int64_t>(source.size()));
    // The source is overwritten after construction, so the reads below show the stream uses its
    // own copy of the bytes.
    source.assign(source.size(), 'x');
    EXPECT_EQ(stream.getSize(), 10);
    char out[10];
    ASSERT_EQ(stream.read(out, 10), 10);
    EXPECT_EQ(std::string(out, 10), kBytes);

    // A null pointer with a non-zero size gives an empty stream: size 0, reads return 0, and even
    // seek(0) is refused.
    SfmlBuffer empty(nullptr, 5);
    EXPECT_EQ(empty.getSize(), 0);
    EXPECT_EQ(empty.read(out, 10), 0);
    EXPECT_EQ(empty.seek(0), -1);
}

TEST(SfmlBufferTest, SharedStreamsKeepTheirOwnPositions)
{
    SfmlBuffer first(kBytes.data(), static_cast<int64_t>(kBytes.size()));
    // share gives a second stream over the same bytes, shown by the equal bytes() pointers, with
    // its own position starting at 0.
    std::shared_ptr<SfmlBuffer> second = first.share();
    EXPECT_EQ(second->bytes(), first.bytes()) << "the bytes are shared, not copied";
    char out[4];
    ASSERT_EQ(first.read(out, 4), 4);
    EXPECT_EQ(first.tell(), 4);
    EXPECT_EQ(second->tell(), 0);
    ASSERT_EQ(second->read(out, 2), 2);
    EXPECT_EQ(std::string(out, 2), "01");
    EXPECT_EQ(first.tell(), 4);
}

// Music threads read their streams at the same time as each other: each must see its own
// bytes in order.
TEST(SfmlBufferTest, StreamsOverSharedBytesReadConcurrently)
{
    // Each of the 1 MiB bytes is set from i * 7 + i / 256, so the pattern does not repeat every
    // 256 bytes and a chunk taken from the wrong offset shows up as a mismatch.
    std::string bytes(1 << 20, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 256);
    SfmlBuffer source(bytes.data(), static_cast<int64_t>(bytes.size()));
    std::vector<std::string> results(4);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < results.size(); ++t) {
        threads.emplace_back([&, t] {
            // Each thread takes its own share of source and reads only through it.
            std::shared_ptr<SfmlBuffer> own = source.share();
            // Thread t reads chunks of 1000 + 337 * t bytes, which gives 1000, 1337, 1674 and
            // 2011, so the four readers never move in step.
            std::vector<char> chunk(1000 + 337 * t);
            for (;;) {
                const int64_t got = own->read(chunk.data(), static_cast<int64_t>(chunk.size()));
                // A read returns 0 at the end of the data; the loop stops on 0 or less.
                if (got <= 0)
                    break;
                results[t].append(chunk.data(), static_cast<size_t>(got));
            }
        });
    }
    for (std::thread& th : threads)
        th.join();
    for (size_t t = 0; t < results.size(); ++t)
        EXPECT_TRUE(results[t] == bytes) << "reader " << t << " got " << results[t].size() << " bytes, expected "
                                         << bytes.size() << " in order";
}

} // namespace
