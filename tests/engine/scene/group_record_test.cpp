// The group record: the byte layout, the round trip through write and read, and what the
// reader does with truncated and corrupt records.
#include "SceneFixture.h"

#include <sstream>

#include "engine/scene/Transform.h"

using namespace scenetest;

namespace {

// Little-endian encoding: 0x01020304 becomes the bytes 04 03 02 01.
std::string groupLe32(uint32_t v)
{
    return std::string{static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                       static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
}

// A record header is one type byte followed by the child count as 4 little-endian bytes. The type
// defaults to 4, the group type.
std::string groupHeader(uint32_t count, char type = 4) { return std::string(1, type) + groupLe32(count); }
// A leaf record with no resource: its type byte and four zero bytes, 5 bytes in all.
std::string plain(char type) { return std::string(1, type) + groupLe32(0); }

// Type ids of a subtree, depth first, with "(" and ")" around each group's children.
std::string shape(const eng::Group& group)
{
    // Each child adds its type id and a space, and a nested group adds its own bracketed list. For
    // example, a group holding a 13 and an empty group gives "(13 4 () )".
    std::string text = "(";
    for (const auto& child : group.getChildren()) {
        text += std::to_string(child->getType()) + " ";
        if (child->getType() == 4)
            text += shape(static_cast<const eng::Group&>(*child)) + " ";
    }
    return text + ")";
}

} // namespace

class GroupRecord : public SceneFixture {
protected:
    std::shared_ptr<eng::Group> readInto(const std::string& bytes)
    {
        // The record is read into a fresh Group under the root. The empty ResourceManager pointer
        // means no child gets a resource.
        auto target = scene->addComponent<eng::Group>(scene->getRootGroup(), "target");
        std::istringstream in(bytes);
        target->read(in, std::weak_ptr<eng::ResourceManager>());
        return target;
    }
};

TEST_F(GroupRecord, WriterLayoutHasNoReservedField)
{
    auto group = scene->addComponent<eng::Group>(scene->getRootGroup(), "g");
    group->addComponent(20, "A");
    auto inner = std::static_pointer_cast<eng::Group>(group->addComponent(4, "B"));
    inner->addComponent(13, "model");
    std::ostringstream out;
    group->write(out);
    // Group header with count 2, then A's 5 bytes, then the nested group's header with count 1 and
    // its model. Nothing lies between a header and its first child, and each count covers only
    // direct children.
    EXPECT_EQ(out.str(), groupHeader(2) + plain(20) + groupHeader(1) + plain(13));
}

TEST_F(GroupRecord, RoundTripRebuildsTheTree)
{
    auto source = scene->addComponent<eng::Group>(scene->getRootGroup(), "source");
    source->addComponent(20, "t");
    auto a = std::static_pointer_cast<eng::Group>(source->addComponent(4, "a"));
    a->addComponent(13, "m");
    a->addComponent(4, "empty");
    auto b = std::static_pointer_cast<eng::Group>(a->addComponent(4, "b"));
    b->addComponent(16, "r");
    b->addComponent(14, "s");
    source->addComponent(9, "table");
    std::ostringstream out;
    source->write(out);

    // Reading back what was written must give the same tree, and writing that copy must give the
    // same bytes again.
    auto copy = readInto(out.str());
    EXPECT_EQ(shape(*copy), shape(*source));
    EXPECT_EQ(shape(*copy), "(20 4 (13 4 () 4 (16 14 ) ) 9 )");
    std::ostringstream again;
    copy->write(again);
    EXPECT_EQ(again.str(), out.str());
    // The first read child is the type-20 component, and it is named "deserialized Transform".
    EXPECT_EQ(copy->getChildren().front()->getDebugName(), "deserialized Transform");
    // Read children are registered active like any new component.
    for (const auto& child : copy->getChildren())
        EXPECT_TRUE(isActiveIn(child));
    EXPECT_EQ(countLevel("Error") + countLevel("Critical"), 0);
}

TEST_F(GroupRecord, ChildrenAreAppendedAfterExistingOnes)
{
    // read appends after the child already present instead of replacing the children.
    auto target = scene->addComponent<eng::Group>(scene->getRootGroup(), "target");
    target->addComponent(13, "already there");
    std::istringstream in(groupHeader(1) + plain(20));
    target->read(in, std::weak_ptr<eng::ResourceManager>());
    EXPECT_EQ(shape(*target), "(13 20 )");
}

TEST_F(GroupRecord, BadInputIsBoundedAndReportedOnce)
{
    // 300 nested headers, each declaring one child. This goes past the reader's nesting limit, so
    // that case checks only the log and not the shape.
    std::string deep;
    for (int i = 0; i < 300; ++i)
        deep += groupHeader(1);
    // Each case gives the bytes, the tree expected afterwards, and the exact number of Error and
    // Critical lines. The reader keeps every child it read completely. It stops at the first one
    // it cannot read, so a huge count ends at the end of the bytes, and an unknown kind (200) also
    // drops the 13 after it. A wrong header type still reads the children but logs a Critical.
    const struct {
        const char* what;
        std::string bytes;
        const char* shape;
        int errors;
        int criticals;
    } cases[] = {
        {"empty stream", "", "()", 1, 0},
        {"short header", std::string("\x04\x01\0", 3), "()", 1, 0},
        {"count far beyond the bytes", groupHeader(0xffffffffu) + plain(20) + plain(13), "(20 13 )", 1, 0},
        {"count one beyond", groupHeader(3) + plain(20) + plain(13), "(20 13 )", 1, 0},
        {"last child cut short", groupHeader(2) + plain(20) + plain(13).substr(0, 3), "(20 )", 1, 0},
        {"nested group cut short", groupHeader(1) + groupHeader(5) + plain(13), "(4 (13 ) )", 1, 0},
        {"nested header cut short", groupHeader(1) + std::string("\x04\x02", 2) + std::string(3, '\0'), "(4 () )", 1, 0},
        {"child kind unknown", groupHeader(3) + plain(20) + plain(char(200)) + plain(13), "(20 )", 1, 0},
        {"child type zero", groupHeader(3) + plain(0) + plain(0) + plain(0), "()", 0, 1},
        {"wrong record type", groupHeader(2, 9) + plain(20) + plain(13), "(20 13 )", 0, 1},
        {"too deeply nested", deep, nullptr, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The log and the critical boxes are reset so each case's counts are its own. At most one
        // box may appear per read.
        captured.str("");
        testenv::clearCriticalBoxes();
        auto target = readInto(c.bytes);
        if (c.shape) {
            EXPECT_EQ(shape(*target), c.shape);
        }
        EXPECT_EQ(countLevel("Error"), c.errors) << captured.str();
        EXPECT_EQ(countLevel("Critical"), c.criticals) << captured.str();
        EXPECT_LE(testenv::criticalBoxes().size(), 1u);
        // Detaching the target keeps the cases from piling up groups under the root.
        target->detachFromParent();
    }
}

TEST_F(GroupRecord, CriticalTextsAreTheKnownOnes)
{
    // A header of type 7 with a type-0 child logs these two Critical lines, in this order.
    readInto(groupHeader(1, 7) + plain(0));
    EXPECT_EQ(logLines()[0],
              "Critical: Something went wrong in deserializing the binary: Invalid peek performed before iteration!");
    EXPECT_EQ(logLines()[1], "Critical: Something went wrong in deserializing the binary! Component Type was a group!");
}

TEST_F(GroupRecord, NestingStopsAtTheDepthLimit)
{
    std::string bytes;
    // Writes maxReadDepth + 11 headers, each declaring one child, so the nesting goes past the
    // limit.
    for (int i = 0; i <= eng::Group::maxReadDepth + 10; ++i)
        bytes += groupHeader(1);
    auto target = readInto(bytes);
    int depth = 0;
    std::shared_ptr<eng::Group> at = target;
    // Walks down while each group holds exactly one child. The reader stops after maxReadDepth
    // levels and logs the depth error once, not once per level.
    while (at && at->getComponentCount() == 1) {
        at = std::static_pointer_cast<eng::Group>(at->getChildren().front());
        ++depth;
    }
    EXPECT_EQ(depth, eng::Group::maxReadDepth);
    EXPECT_EQ(countLines("Error: Group record corrupt: groups nested too deeply."), 1);
}
