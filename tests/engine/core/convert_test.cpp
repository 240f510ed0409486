/*
 * Tests text conversion in both directions and string compression. toString prints numbers as a
 * fresh stream would, and prints vectors and matrices with right-aligned columns; fromString reads
 * the leading number and gives 0 when there is none. compressString output starts with a VarInt
 * holding the original length. decompressString must return the original text, or return an empty
 * string and log an error when the input is corrupt. CompressionTest builds on CoreTest so the
 * log's rows can be inspected.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "engine/Convert.h"
#include "engine/Core.h"
#include "engine/Log.h"
#include "engine/resources/VarInt.h"
#include "support/TestEnv.h"

namespace {

TEST(ToString, NumbersLikeAFreshStream)
{
    EXPECT_EQ(eng::toString<int>(-5), "-5");
    EXPECT_EQ(eng::toString<unsigned int>(4294967295u), "4294967295");
    EXPECT_EQ(eng::toString<float>(0.5f), "0.5");
    EXPECT_EQ(eng::toString<float>(1.0f), "1");
    // Floats keep six significant digits, so 1234567 prints as 1.23457e+06.
    EXPECT_EQ(eng::toString<float>(1234567.0f), "1.23457e+06");
    EXPECT_EQ(eng::toString<double>(0.1), "0.1");
    // An unsigned char prints as a character, so 65 gives "A".
    EXPECT_EQ(eng::toString<unsigned char>(65), "A");
    EXPECT_EQ(eng::toString<std::string>("as is"), "as is");
    EXPECT_EQ((eng::lexicalCast<std::string, int>(-42)), "-42");
}

TEST(ToString, VectorsAndMatricesAlignTheirColumns)
{
    // Each value is right-aligned to the widest one: "22.5" is four characters wide, so 1 becomes
    // "   1".
    EXPECT_EQ(eng::toString<eng::Vector3f>(eng::Vector3f(1, 22.5f, 3)), "   1\n22.5\n   3");
    eng::Matrix4f m = eng::Matrix4f::Identity();
    m(0, 3) = -10;
    EXPECT_EQ(eng::toString<eng::Matrix4f>(m), "  1   0   0 -10\n  0   1   0   0\n  0   0   1   0\n  0   0   0   1");
}

TEST(FromString, ReadsTheLeadingNumber)
{
    struct Case {
        const char* text;
        int value;
    };
    // Reading stops at the first character that cannot continue the number, so "7.9" gives 7 and
    // "12abc" gives 12; text with no number gives 0.
    const Case ints[] = {{" 42", 42}, {"7.9", 7}, {"12abc", 12}, {"-3", -3}, {"+8", 8}, {"abc", 0}, {"", 0}};
    for (const Case& c : ints)
        EXPECT_EQ(eng::fromString<int>(c.text), c.value) << c.text;
    EXPECT_FLOAT_EQ(eng::fromString<float>("1e3"), 1000.0f);
    EXPECT_FLOAT_EQ(eng::fromString<float>("  -0.25x"), -0.25f);
    EXPECT_FLOAT_EQ(eng::fromString<float>("x"), 0.0f);
}

TEST(NumberText, RoundTrips)
{
    for (int v : {0, 1, -1, 2147483647, -2147483647 - 1, 1000000})
        EXPECT_EQ(eng::fromString<int>(eng::toString<int>(v)), v);
    // Six significant digits survive the trip.
    for (float v : {0.5f, -3.25f, 123456.0f, 1e-3f})
        EXPECT_FLOAT_EQ(eng::fromString<float>(eng::toString<float>(v)), v);
}

class CompressionTest : public testenv::CoreTest {
protected:
    // Returns every log row when any row holds an Error, and an empty string otherwise, so a
    // failing check prints the whole log.
    std::string errors() { return logRows().find("\tError\t") == std::string::npos ? "" : logRows(); }
};

TEST_F(CompressionTest, RoundTrip)
{
    std::string big;
    for (int i = 0; i < 5000; ++i)
        big += "sprite" + std::to_string(i % 17);
    for (const std::string& text : {std::string(), std::string("x"), big, std::string(1000, '\0')}) {
        const std::string packed = eng::compressString(text);
        eng::VarInt header;
        // The packed string begins with a VarInt holding the original length.
        const int used = header.read(packed.data(), packed.size());
        EXPECT_EQ(header.value(), text.size());
        EXPECT_GT(used, 0);
        EXPECT_EQ(eng::decompressString(packed), text);
    }
    EXPECT_EQ(errors(), "");
}

TEST_F(CompressionTest, EmptyInputHeaderAndQuietStdout)
{
    testing::internal::CaptureStdout();
    const std::string packed = eng::compressString("");
    const std::string back = eng::decompressString(packed);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "nothing printed on the way";
    // Empty input packs to two bytes, the first of them 0 for length 0.
    ASSERT_EQ(packed.size(), 2u);
    EXPECT_EQ(packed[0], '\0');
    EXPECT_EQ(back, "");
}

TEST_F(CompressionTest, CorruptStreamsGiveEmptyAndAnError)
{
    const std::string good = eng::compressString(std::string(4000, 'a') + "tail");
    std::string truncated = good.substr(0, good.size() - 3);
    std::string lies = good;
    // The first two bytes, the header, are replaced by a VarInt for 5000, which does not match the
    // real 4004 characters.
    lies.replace(0, 2, eng::VarInt(uint64_t(5000)).encode()); // wrong length
    // The header claims 2^40 bytes, which is 1099511627776, the number expected in the log below.
    const std::string huge = eng::VarInt(uint64_t(1) << 40).encode() + good.substr(2);
    // Two bytes that each have the high bit set, with no final byte to complete the length.
    const std::string cutHeader("\x80\x80", 2);

    for (const std::string& bad : {truncated, lies, huge, cutHeader, std::string()}) {
        EXPECT_EQ(eng::decompressString(bad), "");
    }
    // Errors are read back from eng_Log.txt, one message for each kind of corruption.
    const std::string log = testenv::readFile("eng_Log.txt");
    EXPECT_NE(log.find("\tError\tCompressed string names an impossible length: 1099511627776"), std::string::npos);
    EXPECT_NE(log.find("\tError\tCompressed string is corrupt"), std::string::npos);
    EXPECT_NE(log.find("\tError\tCompressed string has no complete length header"), std::string::npos);
}

} // namespace
