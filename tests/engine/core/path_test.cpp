/*
 * Pins the numeric hash the engine uses for text and the rules of eng::Path: the stored text is
 * kept as written, toString() and normalized() give a normal form with slashes unified, and joins,
 * directory helpers and prefix search act on the stored text.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/Hash.h"
#include "engine/Path.h"

namespace {

TEST(Hash, ReferenceValues)
{
    // Each value is the previous times 33 plus the byte: 5381 * 33 + 97 = 177670 for "a", then
    // 177670 * 33 + 98 = 5863208 for "ab".
    EXPECT_EQ(eng::hashText(""), 5381u);
    EXPECT_EQ(eng::hashText("a"), 177670u);
    EXPECT_EQ(eng::hashText("ab"), 5863208u);
    EXPECT_EQ(eng::hashText("../data/"), 963225593u);
    // Bytes of 0x80 and above count as negative.
    EXPECT_EQ(eng::hashText(std::string("\xE9")), 177550u);
    // The hash stops at the first zero byte.
    EXPECT_EQ(eng::hashText(std::string("a\0b", 3)), 177670u);
    EXPECT_EQ(eng::Hash(std::string("ab")).value(), 5863208u);
}

TEST(Hash, OrdersAsUnsigned)
{
    // 0x80000000 would be negative as a signed 32-bit value; comparing as unsigned puts it above
    // 0x7FFFFFFF.
    const eng::Hash high(0x80000000u);
    const eng::Hash low(0x7FFFFFFFu);
    EXPECT_TRUE(low < high);
    EXPECT_FALSE(high < low);
    std::map<eng::Hash, int> m{{high, 1}, {low, 2}, {eng::Hash(1u), 3}};
    // The map's first key is Hash(1) and its last the high value.
    EXPECT_EQ(m.begin()->second, 3);
    EXPECT_EQ(m.rbegin()->second, 1);
    EXPECT_TRUE(eng::Hash("x") == eng::Hash(std::string("x")));
    EXPECT_TRUE(eng::Hash("x") != eng::Hash("y"));
}

struct NormalCase {
    const char* text;
    const char* normal;
};

void PrintTo(const NormalCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class PathNormalForm : public testing::TestWithParam<NormalCase> {};

TEST_P(PathNormalForm, OnePassPerReplacement)
{
    const eng::Path p(GetParam().text);
    EXPECT_EQ(p.toString(), GetParam().normal);
    EXPECT_EQ(p.text(), GetParam().text) << "the stored text is never normalised";
    EXPECT_EQ(p.normalized().getHash(), eng::hashText(GetParam().normal));
}

// Each replacement is made in a single pass, so a match the pass itself creates is left: "a///b"
// keeps one doubled slash and "a/././b" one dot segment.
INSTANTIATE_TEST_SUITE_P(Table, PathNormalForm,
                         testing::Values(NormalCase{"a\\b\\c", "a/b/c"}, NormalCase{".\\a", "a"},
                                         NormalCase{"a/./b", "a/b"}, NormalCase{"a/././b", "a/./b"},
                                         NormalCase{"a//b", "a/b"}, NormalCase{"a///b", "a//b"},
                                         NormalCase{"././a", "a"}, NormalCase{".//a", "a"},
                                         NormalCase{"/./a", "/a"}, NormalCase{".", "."},
                                         NormalCase{"../data/", "../data/"}, NormalCase{"", ""}));

TEST(Path, HashOfEmptyAndDefault)
{
    const eng::Path none;
    const eng::Path empty("");
    // A default Path has hash 0 but an empty string has the hash of "", and clear() leaves the
    // latter.
    EXPECT_EQ(none.getHash(), 0u);
    EXPECT_EQ(empty.getHash(), 5381u);
    EXPECT_FALSE(none.hasText());
    EXPECT_FALSE(empty.hasText());
    eng::Path cleared("x");
    cleared.clear();
    EXPECT_EQ(cleared.getHash(), 5381u);
}

TEST(Path, JoinsKeepTheLeftTextAndItsHash)
{
    const eng::Path root("../data/");
    const eng::Path joined = root.joinText("gfx/x.png");
    // joinText always inserts a slash, even when the left side ends in one; the hash is of the
    // joined text as written.
    EXPECT_EQ(joined.text(), "../data//gfx/x.png");
    EXPECT_EQ(joined.getHash(), eng::hashText("../data//gfx/x.png"));
    EXPECT_EQ(joined.toString(), "../data/gfx/x.png");
    EXPECT_EQ(root.text(), "../data/") << "joins copy";

    EXPECT_EQ(eng::joinPaths(eng::Path("a"), eng::Path("b\\c")).text(), "a/b/c");
    // joinPaths converts backslashes in the right part only; the left text stays as given.
    EXPECT_EQ(eng::joinPaths(eng::Path("a\\"), eng::Path("b")).text(), "a\\/b");

    eng::Path p("res");
    p.appendString("room.json");
    EXPECT_EQ(p.text(), "res/room.json");
    EXPECT_EQ(p.getHash(), eng::hashText("res/room.json"));
}

TEST(Path, EqualsComparesTheTextAsWritten)
{
    EXPECT_TRUE(eng::Path("a/b").equals(eng::Path("a/b")));
    EXPECT_FALSE(eng::Path("a\\b").equals(eng::Path("a/b")));
}

TEST(Path, Directories)
{
    EXPECT_TRUE(eng::Path("a/b/").isDirectory());
    EXPECT_TRUE(eng::Path("a\\b\\").isDirectory());
    EXPECT_FALSE(eng::Path("").isDirectory());
    EXPECT_FALSE(eng::Path("a/b").isDirectory());
    EXPECT_EQ(eng::Path("a/b").asDirectory().text(), "a/b/");
    EXPECT_EQ(eng::Path("a/b/").asDirectory().text(), "a/b/");
    // An empty path becomes "/".
    EXPECT_EQ(eng::Path("").asDirectory().text(), "/");

    const std::pair<const char*, const char*> parents[] = {
        {"a/b/c", "a/b/"}, {"a/b/c/", "a/b/"}, {"a", "/"}, {"/a", "/"}, {"a\\b\\c", "a/b/"}};
    for (const auto& [path, parent] : parents)
        EXPECT_EQ(eng::Path(path).parentDirectory().text(), parent) << path;
}

TEST(Path, CommonPrefix)
{
    EXPECT_EQ(eng::Path("gfx/a.png").commonPrefix(eng::Path("gfx/b.png")).text(), "gfx/");
    EXPECT_EQ(eng::Path("gfx/a").commonPrefix(eng::Path("gfx/a.png")).text(), "gfx/a");
    // The two call orders give different results, so both are pinned.
    EXPECT_EQ(eng::Path("gfx/a.png").commonPrefix(eng::Path("gfx/a")).text(), "gfx/a.png");
    EXPECT_EQ(eng::Path("x").commonPrefix(eng::Path("y")).text(), "");
}

} // namespace
