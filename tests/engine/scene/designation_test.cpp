// Designations: groups found by name and number, renaming, and the resource slot they
// ignore; tables keep their own entries.
#include "SceneFixture.h"

#include "engine/resources/FileCache.h"
#include "engine/resources/Resource.h"
#include "engine/scene/Designation.h"
#include "engine/scene/Table.h"

#include <set>

using namespace scenetest;

namespace {

// A minimal concrete resource whose loadFile reads nothing, so an instance stands only for itself;
// the tests use it where only the resource's identity and its slave list matter.
class PlainResource : public eng::Resource {
public:
    explicit PlainResource(const eng::Path& path) : Resource(path) {}
    int getType() const override { return 26; }
    void loadFile(eng::CachedFile&) override {}
};

} // namespace

class Designations : public SceneFixture {
protected:
    // Adds a Group under the root. The string is only the debug name; the scene finds a group by
    // name or number only through a designation child, as the next two helpers attach.
    std::shared_ptr<eng::Group> group(const std::string& name)
    {
        return scene->addComponent<eng::Group>(scene->getRootGroup(), name);
    }
    // Attaches a DesignationString and then sets it, so the group is entered in the scene's name
    // map under that name.
    std::shared_ptr<eng::DesignationString> named(const std::shared_ptr<eng::Group>& g, const std::string& name)
    {
        auto d = scene->addComponent<eng::DesignationString>(g, "name");
        d->setDesignation(name);
        return d;
    }
    // Same as named, for numbers: attaches a DesignationIndex and sets it, so the group is entered
    // in the index map.
    std::shared_ptr<eng::DesignationIndex> numbered(const std::shared_ptr<eng::Group>& g, int index)
    {
        auto d = scene->addComponent<eng::DesignationIndex>(g, "index");
        d->setIndex(index);
        return d;
    }
};

TEST_F(Designations, RenamingKeepsAnEntryThatNowNamesAnotherGroup)
{
    auto oldCamera = group("old camera");
    auto camera = group("camera");
    auto first = named(oldCamera, "defaultcamera");
    named(camera, "defaultcamera");
    // Two groups claim one name and the map holds a single group per name, so the later
    // setDesignation overwrites the earlier entry.
    EXPECT_EQ(scene->getGroupByName("defaultcamera"), camera); // the last one wins

    // Renaming the first designation must not erase "defaultcamera", because that key now points
    // at the other group. Only an old key that still names the renamed group is dropped, while the
    // new key is added for it.
    first->setDesignation("retired");
    EXPECT_EQ(scene->getGroupByName("defaultcamera"), camera);
    EXPECT_EQ(scene->getGroupByName("retired"), oldCamera);

    auto firstIndex = numbered(oldCamera, 3);
    numbered(camera, 3);
    // The same rule for numbers: index 3 stays with camera and oldCamera moves to 4.
    firstIndex->setIndex(4);
    EXPECT_EQ(scene->getGroupByIndex(3), camera);
    EXPECT_EQ(scene->getGroupByIndex(4), oldCamera);
    // Every lookup above finds its key, so no warning is logged.
    EXPECT_EQ(countLevel("Warning"), 0);
}

TEST_F(Designations, RenamingDropsTheOwnOldEntry)
{
    auto g = group("g");
    auto d = named(g, "first");
    // Setting the name it already has leaves exactly one map entry, not two.
    d->setDesignation("first"); // the same name twice: one entry
    EXPECT_EQ(scene->getGroupNameMap().count("first"), 1u);
    d->setDesignation("second");
    // The old key is erased, not left pointing at g.
    EXPECT_FALSE(scene->hasGroupByName("first"));
    EXPECT_EQ(scene->getGroupByName("second"), g);
    EXPECT_EQ(d->getDesignation(), "second");

    auto i = numbered(g, 8);
    i->setIndex(9);
    EXPECT_FALSE(scene->hasGroupByIndex(8));
    EXPECT_EQ(scene->getGroupByIndex(9), g);
    // The root keeps index 0 and the empty name.
    EXPECT_EQ(scene->getGroupByIndex(0), scene->getRootGroup());
    EXPECT_EQ(scene->getGroupByName(""), scene->getRootGroup());
}

TEST_F(Designations, NeedALiveParentAndIgnoreResources)
{
    // Built with an empty parent pointer, so setDesignation has no group to enter: hasDesignation
    // stays false and the name never reaches the scene.
    auto loose = std::make_shared<eng::DesignationString>(std::weak_ptr<eng::Group>(), "loose");
    loose->setDesignation("nowhere");
    EXPECT_FALSE(loose->hasDesignation());
    EXPECT_FALSE(scene->hasGroupByName("nowhere"));

    auto resource = std::make_shared<PlainResource>(eng::Path("dat/thing"));
    auto d = named(group("g"), "g");
    auto i = numbered(group("h"), 5);
    // Designations ignore setResource: getResource stays null afterwards and the resource records
    // no slave.
    d->setResource(resource);
    i->setResource(resource);
    EXPECT_FALSE(d->getResource());
    EXPECT_FALSE(i->getResource());
    EXPECT_TRUE(resource->getSlaves().empty());
}

TEST_F(Designations, PrefixSearchAndIndexRebuild)
{
    auto a = group("a");
    auto b = group("b");
    named(a, "enemy.1");
    named(b, "enemy.2");
    named(group("c"), "friend");
    // The prefix search returns weak pointers in an order the test does not fix, so the two
    // results are compared as a set.
    auto found = scene->getGroupsByNamePrefix("enemy.");
    ASSERT_EQ(found.size(), 2u);
    std::set<std::shared_ptr<eng::Group>> groups{found[0].lock(), found[1].lock()};
    EXPECT_EQ(groups, (std::set<std::shared_ptr<eng::Group>>{a, b}));
    // The empty prefix matches every name: "enemy.1", "enemy.2", "friend" and the root's "", 4 in
    // all.
    EXPECT_EQ(scene->getGroupsByNamePrefix("").size(), 4u); // the root's empty name too

    // The name map is emptied by hand; rebuildNameIndex must then restore it from the designations
    // in the tree, including the root's empty name.
    scene->groupNameMap().clear();
    scene->rebuildNameIndex();
    EXPECT_EQ(scene->getGroupByName("enemy.2"), b);
    EXPECT_EQ(scene->getGroupByName(""), scene->getRootGroup());
}

TEST_F(SceneFixture, TableKeepsItsEntriesWhenBound)
{
    // The root's table is its type-9 child. Binding a loaded resource sets the resource but adds
    // no entries. takeEntries then moves the entries out of the given map, which is left empty.
    auto table = std::static_pointer_cast<eng::Table>(scene->getRootGroup()->getComponent(9));
    auto resource = std::make_shared<PlainResource>(eng::Path("dat/table"));
    resource->setLoaded(true);
    table->bind(resource);
    EXPECT_EQ(table->getResource(), resource);
    EXPECT_TRUE(table->getEntries().empty());

    std::map<std::string, std::string> source{{"k", "v"}};
    table->takeEntries(source);
    EXPECT_TRUE(table->hasKey("k"));
    EXPECT_TRUE(source.empty());
}
