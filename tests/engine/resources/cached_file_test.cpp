/*
 * Checks eng::CachedFile over an eighteen-byte text: its key, size and normalized path, peeks that
 * copy bytes without moving the read position, and contents(), which returns what lies after the
 * position and then rewinds to the start.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/FileCache.h"

namespace {

class CachedFileTest : public ::testing::Test {
protected:
    CachedFileTest() : file(7, eng::Path("./data//a.bin")) { file.setData("  alpha beta\ngamma"); }
    eng::CachedFile file;
};

TEST_F(CachedFileTest, KeepsKeySizeAndNormalPath)
{
    EXPECT_EQ(file.key(), 7u);
    EXPECT_EQ(file.size(), 18);
    EXPECT_EQ(file.pathText(), "data/a.bin");
    EXPECT_EQ(file.resource(), nullptr);
}

TEST_F(CachedFileTest, PeekReadsWithoutMoving)
{
    char buffer[8] = {};
    file.stream().ignore(2);
    ASSERT_TRUE(file.peek(buffer, 5));
    EXPECT_EQ(std::string(buffer, 5), "alpha");
    EXPECT_EQ(file.peekWord(), "alpha");
    EXPECT_EQ(file.stream().tellg(), std::streampos(2));

    // More than the size, or more than is left after the position: refused.
    char big[32];
    // Nineteen is more than the eighteen bytes; at position 15 only three bytes remain, the "mma"
    // of "gamma".
    EXPECT_FALSE(file.peek(big, 19));
    file.stream().seekg(15);
    EXPECT_FALSE(file.peek(big, 5));
    EXPECT_EQ(file.stream().tellg(), std::streampos(15));
    EXPECT_TRUE(file.peek(big, 3));
    EXPECT_EQ(std::string(big, 3), "mma");
}

TEST_F(CachedFileTest, ContentsFromPositionThenRewinds)
{
    // Position 8 is the 'b' of "beta", just past "  alpha ".
    file.stream().seekg(8);
    EXPECT_EQ(file.contents(), "beta\ngamma");
    EXPECT_EQ(file.stream().tellg(), std::streampos(0));
    EXPECT_EQ(file.contents(), "  alpha beta\ngamma");

    // Also after a read ran into the end.
    std::string word;
    while (file.stream() >> word) {
    }
    EXPECT_EQ(file.contents(), "");
    // contents() put the position back at 0, so peekWord skips the two leading spaces.
    EXPECT_EQ(file.peekWord(), "alpha");
}

} // namespace
