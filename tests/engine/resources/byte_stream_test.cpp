/*
 * Checks eng::ByteStream, an input stream over a string it holds: seeks from the begin, current
 * position or end of ten bytes, each either landing or refused, and a string moved into and out of
 * the stream without a copy, then refilled with setBytes.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/resources/ByteStream.h"

namespace {

// Seeks inside the bytes land where asked; those outside (or that would wrap around) are
// refused, leave the position where it was and fail the stream.
TEST(ByteStream, SeeksStayInsideTheBytes)
{
    struct Case {
        const char* name;
        std::streamoff from; // position before the seek
        std::streamoff off;
        std::ios::seekdir dir;
        std::streamoff expected; // -1: refused
    };
    const std::streamoff big = std::numeric_limits<std::streamoff>::max();
    const std::streamoff small = std::numeric_limits<std::streamoff>::min();
    // Over the ten bytes, "past end" asks for 11 and "before start" for -1; the two huge offsets
    // either overflow the position sum or land far below zero.
    const std::vector<Case> cases = {
        {"begin", 3, 0, std::ios::beg, 0},
        {"end", 0, 0, std::ios::end, 10},
        {"back from end", 0, -4, std::ios::end, 6},
        {"forward", 2, 5, std::ios::cur, 7},
        {"past end", 2, 9, std::ios::cur, -1},
        {"before start", 2, -3, std::ios::cur, -1},
        {"huge forward", 2, big, std::ios::cur, -1},
        {"huge back", 2, small, std::ios::end, -1},
    };
    for (const Case& c : cases) {
        eng::ByteStream in(std::string("0123456789"));
        in.seekg(c.from);
        in.seekg(c.off, c.dir);
        if (c.expected < 0) {
            EXPECT_TRUE(in.fail()) << c.name;
            // A failed stream's tellg reports -1, so the flags are cleared before checking that
            // the old position was kept.
            in.clear();
            EXPECT_EQ(in.tellg(), std::streampos(c.from)) << c.name;
        } else {
            EXPECT_EQ(in.tellg(), std::streampos(c.expected)) << c.name;
        }
    }
}

TEST(ByteStream, BytesMoveInAndOut)
{
    // A thousand bytes are too many for the short-string buffer, so equal data pointers show that
    // the heap buffer itself moved.
    std::string bytes(1000, 'a');
    const char* storage = bytes.data();
    eng::ByteStream in(std::move(bytes));
    EXPECT_EQ(in.bytes().data(), storage) << "moved in, not copied";
    char c = 0;
    in.get(c);
    EXPECT_EQ(in.position(), 1u);

    const std::string out = in.takeBytes();
    EXPECT_EQ(out.data(), storage) << "moved out, not copied";
    EXPECT_TRUE(in.bytes().empty());
    EXPECT_EQ(in.position(), 0u);
    EXPECT_FALSE(in.get(c)) << "an emptied stream reads nothing";

    in.setBytes("xy");
    EXPECT_TRUE(in.good());
    std::string word;
    in >> word;
    EXPECT_EQ(word, "xy");
    EXPECT_TRUE(in.eof());
}

} // namespace
