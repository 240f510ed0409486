/*
 * Tests the packed-file unpacker by building a header with a known byte table, word table and
 * unpacked size, appending operation bytes and checking the fields of unpack's result: ok, bytes,
 * error, produced and expected. One parameterized suite checks valid operation streams against the
 * bytes they must give. A second suite requires each broken stream to fail with empty bytes and a
 * non-empty error. The remaining tests cover empty input, a zero size, the caller's size limit and
 * the tag check in isPacked.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/PackedFile.h"

namespace {

// Header with the byte table 10..16, the word table {0x44332211, 1, 2, ...} and size n.
std::string header(uint32_t n)
{
    // The layout is the tag, two zero bytes, seven table bytes 0x10..0x16, seven 32-bit words and
    // the 32-bit size. That is 3 + 2 + 7 + 28 + 4 = 44 bytes, so the size sits at offsets 40..43.
    std::string h = "PCP";
    h += std::string(2, '\0');
    for (int i = 0; i < 7; ++i)
        h += static_cast<char>(0x10 + i);
    // Writes low byte first: 0x44332211 becomes 11 22 33 44, which is why kWord0 below lists those
    // bytes in that order.
    auto putU32 = [&h](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            h += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    putU32(0x44332211u);
    for (uint32_t i = 1; i < 7; ++i)
        putU32(i);
    putU32(n);
    return h;
}

// Each int is narrowed to char, so values such as 0xFF land as that raw byte even where char is
// signed.
std::string bytes(std::initializer_list<int> list)
{
    std::string s;
    for (int b : list)
        s += static_cast<char>(b);
    return s;
}

std::string repeat(const std::string& s, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += s;
    return out;
}

// The header names exactly 8 bytes. The 3-byte literal, its 3-byte repeat and the two-byte run
// must fill that size exactly for the result to be ok.
TEST(PackedFile, WholeExampleUnpacks)
{
    // A 3-byte literal, a back reference of distance 3 and length 3, an inline byte run.
    const std::string packed = header(8) + bytes({0x05, 0x61, 0x62, 0x63, 0x00, 0x03, 0x03, 0x3A, 0x21});
    const eng::UnpackResult r = eng::unpack(packed);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.bytes, bytes({0x61, 0x62, 0x63, 0x61, 0x62, 0x63, 0x21, 0x21}));
}

// The name is printed through PrintTo and becomes the test's own name through the generator lambda
// of the instantiation.
struct OpCase {
    const char* name;
    std::string ops;
    std::string expected;
};

// gtest calls this overload when it prints a parameter, so a failure shows the case name instead
// of a dump of raw bytes.
void PrintTo(const OpCase& c, std::ostream* os) { *os << c.name; }

class PackedOps : public ::testing::TestWithParam<OpCase> {};

TEST_P(PackedOps, UnpacksToExpectedBytes)
{
    const OpCase& c = GetParam();
    // The header size is taken from the expected output, so the operations must produce exactly
    // that many bytes. The corrupt cases show that too few or too many bytes are refused.
    const eng::UnpackResult r = eng::unpack(header(static_cast<uint32_t>(c.expected.size())) + c.ops);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.bytes, c.expected);
}

// Gives consecutive byte values: range(0, 128) is 0x00..0x7F and range(0x20, 33) is 0x20..0x40.
std::string range(int from, int count)
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += static_cast<char>(from + i);
    return s;
}

// Entry 0 of the header's word table in the order header() writes it, used as the expected output
// of word runs from table slot 0.
const std::string kWord0 = bytes({0x11, 0x22, 0x33, 0x44});

// The "Table" cases read from the header: table byte 0 gives 0x10, table byte 6 gives 0x16 and
// word 1 gives 01 00 00 00. LeftoverInputIgnored stops once its one-byte size is met and never
// reads the second operation. LargeRunFromFewBytes turns four operation bytes into 1u << 20 =
// 1048576 output bytes.
INSTANTIATE_TEST_SUITE_P(
    Opcodes, PackedOps,
    ::testing::Values(
        OpCase{"Literal1", bytes({0x01, 0x7A}), "z"},
        OpCase{"Literal128", bytes({0xFF}) + range(0, 128), range(0, 128)},
        OpCase{"ByteRunTable0Twice", bytes({0x02}), bytes({0x10, 0x10})},
        OpCase{"ByteRunThrice", bytes({0x42}), bytes({0x10, 0x10, 0x10})},
        OpCase{"ByteRunFourTimes", bytes({0x82}), std::string(4, '\x10')},
        OpCase{"ByteRunCountVarint", bytes({0xC2, 0x05}), std::string(7, '\x10')},
        OpCase{"ByteRunTable6", bytes({0x32}), bytes({0x16, 0x16})},
        OpCase{"ByteRunInline", bytes({0x3A, 0x7F}), bytes({0x7F, 0x7F})},
        OpCase{"ByteRunInlineThenVarint", bytes({0xFA, 0x55, 0x03}), std::string(5, '\x55')},
        OpCase{"WordRunTable0", bytes({0x04}), kWord0 + kWord0},
        OpCase{"WordRunTable1", bytes({0x0C}), repeat(bytes({1, 0, 0, 0}), 2)},
        OpCase{"WordRunInline", bytes({0x3C, 0xEF, 0xBE, 0xAD, 0xDE}), repeat(bytes({0xEF, 0xBE, 0xAD, 0xDE}), 2)},
        OpCase{"WordRunCountVarint", bytes({0xC4, 0x01}), repeat(kWord0, 3)},
        OpCase{"PatternEntry0WritesNothing", bytes({0x06, 0x09, 0x01, 0x41}), "A"},
        OpCase{"Pattern2Bytes", bytes({0x0E, 0x01, 0x41, 0x42}), "ABABAB"},
        OpCase{"Pattern5Bytes", bytes({0x1E, 0x00}) + "12345", "1234512345"},
        OpCase{"Pattern33Bytes", bytes({0xFE, 0x00}) + range(0x20, 33), repeat(range(0x20, 33), 2)},
        OpCase{"BackReferenceFar", bytes({0xFF}) + range(0, 128) + bytes({0x08, 0x00, 0x04}),
               range(0, 128) + range(0, 4)},
        OpCase{"BackReferenceOverlapRepeats", bytes({0x03, 0x61, 0x62, 0x00, 0x02, 0x05}), "ababab" "a"},
        OpCase{"LeftoverInputIgnored", bytes({0x01, 0x61, 0x01, 0x62}), "a"},
        OpCase{"LargeRunFromFewBytes", bytes({0xC2, 0xFE, 0xFF, 0x3F}), std::string(1u << 20, '\x10')}),
    [](const ::testing::TestParamInfo<OpCase>& info) { return std::string(info.param.name); });

// Input with no bytes at all is not a failure: it yields ok with empty data.
TEST(PackedFile, EmptyAndZeroSizeGiveEmptyDataWithoutError)
{
    EXPECT_TRUE(eng::unpack("").ok);
    EXPECT_TRUE(eng::unpack("").bytes.empty());

    // Operations after a zero size are not read, even broken ones.
    const eng::UnpackResult zero = eng::unpack(header(0) + bytes({0x00, 0xFF}));
    // A zero size ends unpacking before any operation is read, so the bytes 0x00 0xFF after the
    // header are never parsed.
    EXPECT_TRUE(zero.ok);
    EXPECT_TRUE(zero.bytes.empty());
}

struct BadCase {
    const char* name;
    std::string packed;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class PackedCorrupt : public ::testing::TestWithParam<BadCase> {};

// A refusal never hands back partial output: bytes is empty even when some operations succeeded
// before the fault.
TEST_P(PackedCorrupt, IsRefusedWithEmptyData)
{
    const eng::UnpackResult r = eng::unpack(GetParam().packed);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.bytes.empty());
    EXPECT_FALSE(r.error.empty());
}

// HeaderCutOff keeps 43 bytes, one short of the 44-byte header. FiveBytes carries the tag but no
// header. StreamEndsTenShort produces 10 of its 20 bytes. LargeSizeFewBytes names 100 MiB but
// supplies a single one-byte literal.
INSTANTIATE_TEST_SUITE_P(
    Streams, PackedCorrupt,
    ::testing::Values(
        BadCase{"HeaderCutOff", header(8).substr(0, 43)},
        BadCase{"FiveBytes", "PCPab"},
        BadCase{"StreamEndsTenShort", header(20) + bytes({0x13}) + range(0x30, 10)},
        BadCase{"NoOperations", header(1)},
        BadCase{"LiteralPastInput", header(4) + bytes({0x07, 0x61, 0x62})},
        BadCase{"LiteralPastSize", header(2) + bytes({0x05, 0x61, 0x62, 0x63})},
        BadCase{"VarintCutOff", header(4) + bytes({0xC2, 0x80, 0x80})},
        BadCase{"BackReferenceBeforeStart", header(4) + bytes({0x01, 0x61, 0x00, 0x02, 0x01})},
        BadCase{"BackReferenceFarBeforeStart", header(4) + bytes({0x01, 0x61, 0x08, 0x00, 0x01})},
        BadCase{"BackReferencePastSize", header(3) + bytes({0x01, 0x61, 0x00, 0x01, 0x05})},
        BadCase{"BackReferenceLengthMissing", header(3) + bytes({0x01, 0x61, 0x00, 0x01})},
        BadCase{"RunPastSize", header(3) + bytes({0x82})},
        BadCase{"HugeRunCount", header(16) + bytes({0xC2, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F})},
        BadCase{"InlineByteMissing", header(2) + bytes({0x3A})},
        BadCase{"InlineWordCutOff", header(8) + bytes({0x3C, 0x01, 0x02})},
        BadCase{"PatternPastInput", header(10) + bytes({0x1E, 0x00, 0x31, 0x32})},
        BadCase{"PatternPastSize", header(5) + bytes({0x0E, 0x01, 0x41, 0x42})},
        BadCase{"SizeBeyondLimit", header(0xFFFFFFFFu) + bytes({0xC2, 0xFD, 0xFF, 0xFF, 0xFF, 0x0F})},
        BadCase{"LargeSizeFewBytes", header(100u << 20) + bytes({0x01, 0x61})}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// produced counts the bytes written before the input ran out and expected repeats the header's
// size. Here the operations give 10 of the 20 bytes named.
TEST(PackedFile, FailureReportsProgressAgainstSize)
{
    const eng::UnpackResult r = eng::unpack(header(20) + bytes({0x13}) + range(0x30, 10));
    EXPECT_EQ(r.produced, 10u);
    EXPECT_EQ(r.expected, 20u);
}

// The second argument sets the ceiling, and the bound is inclusive: a size of 64 passes with a
// limit of 64 and is refused with a limit of 63.
TEST(PackedFile, LimitIsTheCallersChoice)
{
    const std::string packed = header(64) + bytes({0xC2, 62});
    EXPECT_TRUE(eng::unpack(packed, 64).ok);
    EXPECT_FALSE(eng::unpack(packed, 63).ok);
}

// The tag must be the uppercase bytes "PCP" at offset 0 and the data must hold at least five
// bytes. So "PCPa" with four bytes is not packed and "PCPab" is, even though it holds no full
// header.
TEST(PackedFile, OnlyLongDataWithExactTagIsPacked)
{
    struct Case {
        std::string data;
        bool packed;
    };
    const std::vector<Case> cases = {
        {"PCPab", true}, {"PCPa", false}, {"pcpab", false}, {"PCQab", false}, {"", false}, {" PCPab", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::isPacked(c.data), c.packed) << '"' << c.data << '"';
}

} // namespace
