/*
 * Checks eng::VarInt, which stores seven value bits per byte, low group first, and uses a set high
 * bit to mean another byte follows. It is read from a bounded buffer, encoded, and read from a
 * stream. Each bounded read returns the number of bytes it consumed, or 0 when the buffer ends
 * before a byte without the high bit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources/VarInt.h"

namespace {

struct Case {
    std::string bytes;
    uint64_t value;
    int used; // 0: cut off
};

TEST(VarInt, ReadsFromBoundedBytes)
{
    // Example: 0xAC keeps 44 in its low bits and sets the continuation bit, then 0x02 adds 2
    // shifted left by 7, giving 44 + 256 = 300. Where used is 0 the value is not checked.
    const std::vector<Case> cases = {
        {std::string(1, '\0'), 0, 1},
        {"\x7F", 127, 1},
        {"\x80\x01", 128, 2},
        {"\xAC\x02", 300, 2},
        {"\xAC\x02\xFF", 300, 2},                                         // stops at the first byte without the high bit
        {"\xFF\xFF\xFF\xFF\x0F", 0xFFFFFFFFull, 5},
        {"\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x01", UINT64_MAX, 10},
        {"\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x7F", UINT64_MAX, 10},     // bits beyond 63 dropped
        {"\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x01", 0, 12},     // groups beyond bit 63 dropped
        {"\x80", 0, 0},
        {"\xFF\xFF", 0x3FFF, 0},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        eng::VarInt v;
        EXPECT_EQ(v.read(c.bytes.data(), c.bytes.size()), c.used) << testing::PrintToString(c.bytes);
        if (c.used > 0)
            EXPECT_EQ(v.value(), c.value) << testing::PrintToString(c.bytes);
    }
}

TEST(VarInt, EncodeRoundTripsAndMatchesLength)
{
    const std::vector<uint64_t> values = {0, 1, 127, 128, 300, 16383, 16384, 0xFFFFFFFFull, (1ull << 56) - 1, 1ull << 56, UINT64_MAX};
    for (uint64_t value : values) {
        const std::string encoded = eng::VarInt(value).encode();
        eng::VarInt back;
        EXPECT_EQ(back.read(encoded.data(), encoded.size()), static_cast<int>(encoded.size())) << value;
        EXPECT_EQ(back.value(), value);
        const int index = eng::VarInt(value).encodedLengthIndex();
        // encodedLengthIndex is the encoded length minus one below 2^56 and -1 from 2^56 up. For
        // example, 300 takes two bytes, so its index is 1.
        EXPECT_EQ(index, value < (1ull << 56) ? static_cast<int>(encoded.size()) - 1 : -1) << value;

        // The trailing text shows that readFrom stops right after the varint's last byte and
        // leaves the rest of the stream unread.
        std::istringstream in(encoded + "tail");
        eng::VarInt fromStream;
        fromStream.readFrom(in);
        EXPECT_EQ(fromStream.value(), value);
        EXPECT_EQ(in.get(), 't');
    }
    EXPECT_EQ(eng::VarInt(uint64_t(300)).encode(), "\xAC\x02");
}

} // namespace
