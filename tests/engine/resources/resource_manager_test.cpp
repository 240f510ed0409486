/*
 * Exercises ResourceManager through the fixture's ProbeResource, which records the bytes of each
 * read and whether it was already marked loaded during that read. The tests cover caching by path
 * as written whatever type is asked, refusal of ids without an allocator, and missing and
 * unreadable files. They also cover reloading by file time into the same object, releaseAll's
 * reports, registered file loaders and unpacking of packed files on the way in. The rest binds
 * components and re-applies them on reload, stands placeholders in for empty paths, and reads and
 * writes the hash list as text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <sstream>

#include "engine/Hash.h"
#include "engine/scene/Component.h"
#include "ResourceFixture.h"

namespace {

using restest::kProbeType;
using restest::ProbeResource;

class ResourceManagerTest : public restest::ResourceTest {};

// The type only matters when an object is first made for a path: asking again for type 15 returns
// the same probe object.
TEST_F(ResourceManagerTest, SecondRequestGivesHeldObjectWhateverTheType)
{
    writeData("gfx/a.bin", "hello");
    const auto first = probe("gfx/a.bin");
    ASSERT_TRUE(first);
    const auto again = manager->getResource(eng::Path("gfx/a.bin"), kProbeType);
    const auto otherType = manager->getResource(eng::Path("gfx/a.bin"), 15);

    EXPECT_EQ(again, first);
    EXPECT_EQ(otherType, first);
    ASSERT_EQ(first->reads.size(), 1u);
    EXPECT_EQ(first->reads[0].bytes, "hello");
    // The second and third requests do not read the file again, so exactly one "Loading resource"
    // row appears.
    EXPECT_EQ(rowsStartingWith("Loading resource ").size(), 1u);
    EXPECT_TRUE(logged("Verbose", "Loading resource gfx/a.bin"));
    EXPECT_EQ(manager->resourceCount(), 1u);
}

// "./gfx/a.bin" is a separate key from "gfx/a.bin", so it gets its own object, although both read
// the same file on disk.
TEST_F(ResourceManagerTest, PathsAreKeyedAsWritten)
{
    writeData("gfx/a.bin", "hello");
    const auto plain = probe("gfx/a.bin");
    const auto dotted = probe("./gfx/a.bin");
    ASSERT_TRUE(plain && dotted);
    EXPECT_NE(plain, dotted);
    EXPECT_EQ(dotted->reads.at(0).bytes, "hello");
    EXPECT_EQ(dotted->getFullPath().toString(), fullPath("gfx/a.bin"));
}

TEST_F(ResourceManagerTest, TypeWithoutAllocatorIsRefusedAndNothingFiled)
{
    // None of these ids has an allocator in the fixture's manager. Each request returns null, logs
    // an Error with count 0 and leaves no entry for the path.
    for (int type : {0, 11, 19, 20, 21, 22, 25, 26, 255}) {
        const std::string path = "gfx/t" + std::to_string(type) + ".bin";
        EXPECT_FALSE(manager->getResource(eng::Path(path), type)) << type;
        EXPECT_TRUE(logged("Error", "Allocator count is 0 for type " + std::to_string(type))) << type;
        EXPECT_FALSE(manager->exists(eng::Path(path))) << type;
    }
    EXPECT_EQ(manager->resourceCount(), 0u);

    // Ids are taken as 8-bit values, and a later request tries again once an allocator exists.
    manager->addAllocator(std::make_shared<eng::TypedResourceAllocator<ProbeResource>>(), 26);
    // 26 + 256 = 282 is reduced to its low 8 bits, which gives 26. The earlier refusal left
    // nothing behind, so the new allocator is used.
    EXPECT_TRUE(manager->getResource(eng::Path("gfx/t26.bin"), 26 + 256));
}

TEST_F(ResourceManagerTest, MissingFileLeavesUsableLoadedResource)
{
    // A missing file still runs the reader once with empty bytes. The resource counts as loaded
    // and stays filed, and it is logged as not found rather than as unreadable.
    const auto missing = probe("gfx/none.bin");
    ASSERT_TRUE(missing);
    EXPECT_TRUE(logged("Error", "File not found: " + fullPath("gfx/none.bin")));
    ASSERT_EQ(missing->reads.size(), 1u);
    EXPECT_EQ(missing->reads[0].bytes, "");
    EXPECT_TRUE(missing->isLoaded());
    EXPECT_TRUE(manager->exists(eng::Path("gfx/none.bin")));
    EXPECT_TRUE(rowsStartingWith("File could not be read").empty());
}

TEST_F(ResourceManagerTest, UnreadableFileGivesEmptyDataAndIsNotLoaded)
{
    // A folder where the file should be: it exists and opens, but yields no bytes.
    std::filesystem::create_directories(dataRoot + "gfx/folder.bin");
    // A folder opens but yields no bytes. The reader runs once with empty data and the resource is
    // not marked loaded, so the loaded fraction of this single entry is 0.
    const auto unreadable = probe("gfx/folder.bin");
    ASSERT_TRUE(unreadable);
    ASSERT_EQ(unreadable->reads.size(), 1u);
    EXPECT_EQ(unreadable->reads[0].bytes, "");
    EXPECT_FALSE(unreadable->isLoaded());
    EXPECT_TRUE(logged("Error", "File could not be read: " + fullPath("gfx/folder.bin")));
    EXPECT_NEAR(manager->getLoadedFraction(), 0.0f, 1e-6f);
}

TEST_F(ResourceManagerTest, ResourceIsLoadedWhileItsReaderRuns)
{
    writeData("a.bin", "x");
    const auto a = probe("a.bin");
    ASSERT_EQ(a->reads.size(), 1u);
    // The loaded flag is already set when the reader runs. After the load the file cache holds no
    // entries.
    EXPECT_TRUE(a->reads[0].loadedWhileReading);
    EXPECT_EQ(manager->fileCache().entryCount(), 0u);
}

// Requests its own path while its file is read.
class SelfRequesting : public ProbeResource {
public:
    using ProbeResource::ProbeResource;
    // While its own file is read, this asks the manager for the same path under another type. The
    // object is already filed at that point, so the manager returns it instead of making a second
    // one.
    void loadFile(eng::CachedFile& file) override
    {
        ProbeResource::loadFile(file);
        seen = getManager()->getResource(getPath(), kProbeType + 1);
    }
    std::shared_ptr<eng::Resource> seen;
};

TEST_F(ResourceManagerTest, RequestForSamePathDuringLoadGivesObjectBeingLoaded)
{
    writeData("a.bin", "x");
    manager->addAllocator(std::make_shared<eng::TypedResourceAllocator<SelfRequesting>>(), kProbeType + 1);
    const auto r = std::dynamic_pointer_cast<SelfRequesting>(manager->getResource(eng::Path("a.bin"), kProbeType + 1));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->seen, r);
    EXPECT_EQ(r->reads.size(), 1u);
    // seen points back at r, forming a shared_ptr cycle that would keep the object alive past the
    // test, so it is broken here.
    r->seen.reset();
}

TEST_F(ResourceManagerTest, NewerFileReloadsIntoSameObject)
{
    writeData("gfx/a.bin", "v1");
    const auto a = probe("gfx/a.bin");

    // The file time has not changed, so reloadAll reads nothing and logs no "File reloaded" row.
    manager->reloadAll();
    EXPECT_EQ(a->reads.size(), 1u);
    EXPECT_TRUE(rowsStartingWith("File reloaded: ").empty());

    writeData("gfx/a.bin", "v2");
    // Moving the file time forward by 10 makes the file newer than the loaded copy. reloadAll then
    // reads it into the same object and logs at Info.
    touch("gfx/a.bin", 10);
    manager->reloadAll();
    ASSERT_EQ(a->reads.size(), 2u);
    EXPECT_EQ(a->reads[1].bytes, "v2");
    EXPECT_TRUE(logged("Info", "File reloaded: gfx/a.bin"));
    EXPECT_EQ(probe("gfx/a.bin"), a);

    // Once more with no change: nothing.
    manager->reloadAll();
    EXPECT_EQ(a->reads.size(), 2u);
}

TEST_F(ResourceManagerTest, ContentFromMemoryIsNeverReloaded)
{
    writeData("mem.bin", "disk");
    // A resource made from bytes in memory is loaded at once with file time -1. reloadAll passes
    // it by even after a disk file of the same path is touched.
    const auto made = manager->createResource(eng::Path("mem.bin"), kProbeType, {1, 2, 3});
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->isLoaded());
    EXPECT_EQ(made->getFileTime(), -1);
    touch("mem.bin", 10);
    manager->reloadAll();
    EXPECT_TRUE(std::static_pointer_cast<ProbeResource>(made)->reads.empty());
    EXPECT_EQ(manager->getResource(eng::Path("mem.bin"), kProbeType), made);
}

TEST_F(ResourceManagerTest, ReleaseAllReportsOnlySurvivors)
{
    writeData("a.bin", "a");
    writeData("b.bin", "b");
    const auto held = probe("a.bin");
    std::weak_ptr<eng::Resource> dropped = probe("b.bin");

    // An object held only by the manager expires silently. The one still held outside is reported
    // once, at Error, with its reference count and full path.
    manager->releaseAll();
    EXPECT_TRUE(dropped.expired());
    const auto reports = rowsStartingWith("Resource still has ");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].level, "Error");
    EXPECT_EQ(reports[0].line, "Resource still has 2 references: " + fullPath("a.bin"));
    EXPECT_EQ(manager->resourceCount(), 0u);

    // Nothing is filed after the first call, so a second releaseAll adds no report.
    manager->releaseAll();
    EXPECT_EQ(rowsStartingWith("Resource still has ").size(), 1u);

    // The manager stays usable and makes a fresh object.
    const auto again = probe("a.bin");
    EXPECT_NE(again, held);
    EXPECT_EQ(again->reads.size(), 1u);
}

TEST_F(ResourceManagerTest, ResourceOutlivingItsManagerNoLongerLoads)
{
    writeData("a.bin", "a");
    const auto a = probe("a.bin");
    manager.reset();
    // The count is taken here because rows from the first load stay in the log.
    const size_t notFoundBefore = rowsStartingWith("File not found: ").size();

    // Once the manager is gone, load and reload of a surviving resource do nothing: no read, no
    // not-found row and no reload row.
    a->load();
    touch("a.bin", 10);
    a->reload();
    EXPECT_EQ(a->reads.size(), 1u);
    EXPECT_EQ(rowsStartingWith("File not found: ").size(), notFoundBefore);
    EXPECT_TRUE(rowsStartingWith("File reloaded: ").empty());
}

TEST_F(ResourceManagerTest, ReleaseAllIsSilentWithoutOutsideHolders)
{
    writeData("a.bin", "a");
    // The returned pointer is dropped at once, so only the manager holds the resource when it is
    // destroyed, and nothing is reported.
    probe("a.bin");
    manager.reset();
    EXPECT_TRUE(rowsStartingWith("Resource still has ").empty());
}

// A loader that records what it was asked and answers with fixed bytes.
class FixedLoader : public eng::FileLoader {
public:
    explicit FixedLoader(std::string answer) : answer(std::move(answer)) {}
    // The loader receives the bytes already read, with their size on entry, and the full path. It
    // replaces the bytes with its fixed answer.
    void load(std::string& bytes, const eng::Path& path) override
    {
        sizes.push_back(bytes.size());
        paths.push_back(path.text());
        bytes = answer;
    }
    std::string answer;
    std::vector<size_t> sizes;
    std::vector<std::string> paths;
};

// An answer of the file's length passes through unchanged. A shorter answer also passes through
// but logs one "File loader delivered" warning. A longer one is cut to the file's 10 bytes without
// a warning.
TEST_F(ResourceManagerTest, RegisteredLoaderReplacesPlainRead)
{
    writeData("gfx/a.bin", "0123456789");
    struct Case {
        const char* name;
        std::string answer;
        std::string seen;
        bool warned;
    };
    const std::vector<Case> cases = {
        {"exact", "abcdefghij", "abcdefghij", false},
        {"short", "abc", "abc", true},
        {"long", "abcdefghijKLMNOP", "abcdefghij", false},
    };
    for (const Case& c : cases) {
        auto loader = std::make_shared<FixedLoader>(c.answer);
        // The loader is registered under the empty name, the one consulted for plain reads. Each
        // iteration registers a new loader, and only that one is asked.
        manager->addFileLoader(loader, "");
        const size_t warningsBefore = rowsStartingWith("File loader delivered ").size();
        // The loader is handed the full path with "./" and the doubled slash gone, and it receives
        // the 10 bytes read from disk.
        auto a = probe("./gfx//a.bin");
        ASSERT_TRUE(a) << c.name;
        EXPECT_EQ(a->reads.back().bytes, c.seen) << c.name;
        ASSERT_EQ(loader->paths.size(), 1u) << c.name;
        EXPECT_EQ(loader->paths[0], fullPath("gfx/a.bin")) << c.name;
        EXPECT_EQ(loader->sizes[0], 10u) << c.name;
        EXPECT_EQ(rowsStartingWith("File loader delivered ").size() - warningsBefore, c.warned ? 1u : 0u) << c.name;
        // Dropping the object and releasing makes the next iteration's probe create and read a
        // fresh object instead of returning the held one.
        a.reset();
        manager->releaseAll();
    }
}

TEST_F(ResourceManagerTest, LoaderUnderOtherNameIsNotUsed)
{
    writeData("a.bin", "disk");
    auto other = std::make_shared<FixedLoader>("other");
    // A loader filed under another name is never asked for plain reads. getFileLoader with no name
    // finds nothing, since no loader has the empty name.
    manager->addFileLoader(other, "signature");
    EXPECT_EQ(probe("a.bin")->reads.at(0).bytes, "disk");
    EXPECT_TRUE(other->paths.empty());
    EXPECT_EQ(manager->getFileLoader("signature"), other);
    EXPECT_FALSE(manager->getFileLoader());
}

TEST_F(ResourceManagerTest, LoaderIsAskedForMissingFileButItsAnswerIsDropped)
{
    auto loader = std::make_shared<FixedLoader>("invented");
    manager->addFileLoader(loader, "");
    // For a missing file the loader is still called, with 0 bytes and the full path. Its answer is
    // discarded: the reader sees empty data and the file is logged as not found.
    const auto missing = probe("gfx/none.bin");
    ASSERT_TRUE(missing);
    ASSERT_EQ(loader->paths.size(), 1u);
    EXPECT_EQ(loader->paths[0], fullPath("gfx/none.bin"));
    EXPECT_EQ(loader->sizes[0], 0u);
    EXPECT_EQ(missing->reads.at(0).bytes, "");
    EXPECT_TRUE(missing->isLoaded());
    EXPECT_TRUE(logged("Error", "File not found: " + fullPath("gfx/none.bin")));
}

// This builds the same 44-byte header as the packed-file tests: the tag, 37 zero bytes, then the
// size written low byte first.
std::string managerPackedHeader(uint32_t n)
{
    std::string h = "PCP" + std::string(37, '\0');
    for (int i = 0; i < 4; ++i)
        h += static_cast<char>((n >> (8 * i)) & 0xFF);
    return h;
}

TEST_F(ResourceManagerTest, PackedFilesAreUnpackedOnTheWayIn)
{
    const std::string example = managerPackedHeader(8) + "\x05" "abc" + std::string("\x00\x03\x03", 3) + "\x3A\x21";
    struct Case {
        const char* name;
        std::string file;
        std::string seen;
        bool refused;
    };
    // Only data of at least five bytes that starts with uppercase PCP is unpacked. "PCPx" and the
    // lowercase tag reach the reader untouched. A refused file gives the reader empty bytes and an
    // Error that names its full path.
    const std::vector<Case> cases = {
        {"example", example, "abcabc!!", false},
        {"fourBytes", "PCPx", "PCPx", false},
        {"lowerCase", "pcp" + example.substr(3), "pcp" + example.substr(3), false},
        {"fiveBytes", "PCPab", "", true},
        {"corrupt", managerPackedHeader(4) + "\x01" "a" + std::string("\x00\x05\x01", 3), "", true},
        {"truncated", example.substr(0, example.size() - 2), "", true},
    };
    for (const Case& c : cases) {
        const std::string path = std::string("packed/") + c.name + ".bin";
        writeData(path, c.file);
        const auto r = probe(path);
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(r->reads.at(0).bytes, c.seen) << c.name;
        // Rows from earlier iterations stay in the log, so matching on this case's full path keeps
        // each case's verdict apart.
        bool errorWithPath = false;
        for (const auto& row : rowsStartingWith("Decompression failure: "))
            errorWithPath |= row.level == "Error" && row.line.find(fullPath(path)) != std::string::npos;
        EXPECT_EQ(errorWithPath, c.refused) << c.name;
    }
}

TEST_F(ResourceManagerTest, LoaderOutputIsUnpackedToo)
{
    // The example is 44 + 1 + 3 + 3 + 2 = 53 bytes. The disk file has the same length, so the
    // loader's answer is not cut before it is unpacked.
    writeData("a.bin", std::string(53, ' '));
    const std::string example = managerPackedHeader(8) + "\x05" "abc" + std::string("\x00\x03\x03", 3) + "\x3A\x21";
    manager->addFileLoader(std::make_shared<FixedLoader>(example), "");
    EXPECT_EQ(probe("a.bin")->reads.at(0).bytes, "abcabc!!");
}

// A component that counts how often its resource is applied.
class Counting : public eng::Component {
public:
    // Reports type 30 and asks for kProbeType resources. The remaining overrides do nothing so
    // that only setResource has an effect.
    Counting() : Component(std::weak_ptr<eng::Group>(), "UNSPECIFIED") {}
    int getType() const override { return 30; }
    int getResourceType() const override { return kProbeType; }
    // The base class stores the resource first. The count and the optional hook run after it, so a
    // hook sees the new resource already set.
    void setResource(std::shared_ptr<eng::Resource> r) override
    {
        Component::setResource(r);
        ++applied;
        if (onApply)
            onApply();
    }
    void link(const eng::ComponentList&) override {}
    void onActiveChanged(bool) override {}
    void update(const float&) override {}
    void propagateTransform(const eng::Matrix4f&) override {}
    void registerSelf() override {}

    int applied = 0;
    std::function<void()> onApply;
};

TEST_F(ResourceManagerTest, BindBeforeLoadAppliesOnceAfterIt)
{
    writeData("a.bin", "x");
    // Made but not yet opened, as a kind's reader sees a resource it requests for itself.
    const auto r = std::make_shared<ProbeResource>(eng::Path("a.bin"));
    // Three components are bound to a resource that has not been opened. None of them is applied
    // until open runs.
    std::vector<std::shared_ptr<Counting>> bound = {std::make_shared<Counting>(), std::make_shared<Counting>(),
                                                    std::make_shared<Counting>()};
    for (const auto& c : bound)
        c->bind(r);
    for (const auto& c : bound)
        EXPECT_EQ(c->applied, 0);

    manager->addResource(eng::Path("empty.bin"), nullptr); // never filed: the walks below would crash on it
    manager->addResource(eng::Path("a.bin"), r);
    // Opening loads the resource filed just above. Each bound component is then applied exactly
    // once, and the resource lists all three as slaves.
    r->open(manager);
    for (const auto& c : bound) {
        EXPECT_EQ(c->applied, 1);
        EXPECT_EQ(c->getResource(), r);
    }
    EXPECT_EQ(r->getSlaves().size(), 3u);

    // A reload applies it again to each of them.
    touch("a.bin", 10);
    // The newer file time makes reloadAll read the file again and apply the resource to each bound
    // component a second time.
    manager->reloadAll();
    for (const auto& c : bound)
        EXPECT_EQ(c->applied, 2);
}

TEST_F(ResourceManagerTest, BindAfterLoadAppliesAtOnce)
{
    writeData("a.bin", "x");
    const auto r = probe("a.bin");
    Counting c;
    // The resource is already loaded, so binding applies it at once.
    c.bind(r);
    EXPECT_EQ(c.applied, 1);
}

TEST_F(ResourceManagerTest, ComponentLeavingDuringTheWalkIsNotApplied)
{
    writeData("a.bin", "x");
    writeData("b.bin", "y");
    const auto a = probe("a.bin");
    const auto b = probe("b.bin");
    auto first = std::make_shared<Counting>();
    auto second = std::make_shared<Counting>();
    first->bind(a);
    second->bind(a);
    // Whichever is applied first moves the other one away (and itself stays).
    Counting* low = std::min(first.get(), second.get());
    Counting* high = std::max(first.get(), second.get());
    // The hook moves the other component onto b while a's components are being applied.
    low->onApply = [&] { high->attachTo(b); };
    const int highBefore = high->applied;
    touch("a.bin", 10);
    manager->reloadAll();
    // The moved component is not applied from a during that walk, and it keeps b afterwards.
    EXPECT_EQ(high->applied, highBefore);
    EXPECT_EQ(high->getResource(), b);
    EXPECT_EQ(low->getResource(), a);
}

TEST_F(ResourceManagerTest, PlaceholderStandsInForEmptyPath)
{
    // Lines starting with # are skipped. Each other line holds a type id and a path.
    std::istringstream file("# fallbacks\n5 gfx/missing.dds\n");
    manager->readPlaceholders(file);
    EXPECT_TRUE(manager->placeholdersDefined());
    EXPECT_TRUE(logged("Warning", "Setting placeholder gfx/missing.dds SamplerResource"));

    // An empty path for type 5 logs "Path invalid" and returns a resource for the placeholder
    // path, with a warning naming both.
    const auto r = manager->getResource(eng::Path(""), 5);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->getPath().text(), "gfx/missing.dds");
    EXPECT_TRUE(logged("Warning", "Path invalid: "));
    EXPECT_TRUE(logged("Warning", "Returning placeholders for SamplerResource which is gfx/missing.dds for path "));

    // Type 6 has no placeholder, so the request returns null and logs an Error even though other
    // placeholders exist.
    EXPECT_FALSE(manager->getResource(eng::Path(""), 6));
    EXPECT_TRUE(logged("Error", "There are no resource placeholders defined, while an undefined resource is requested!"));
}

TEST_F(ResourceManagerTest, EmptyPathWithoutPlaceholdersIsRefused)
{
    EXPECT_FALSE(manager->getResource(eng::Path(""), 5));
    EXPECT_TRUE(logged("Warning", "Path invalid: "));
    EXPECT_TRUE(logged("Error", "There are no resource placeholders defined, while an undefined resource is requested!"));
    EXPECT_EQ(manager->resourceCount(), 0u);
}

TEST_F(ResourceManagerTest, PlaceholderFileReaderSkipsWhatItCannotUse)
{
    // Only types 3 and 8 are taken, with the spaces around the second path trimmed. The reader
    // skips a non-number id, blank and comment lines, id 99, a path climbing out with "..", an
    // absolute path, and the final line that has no line break.
    std::istringstream file(
        "# comment\n"
        "3 tables/t.tab\n"
        "x not a number\n"
        "\n"
        "# comment after a blank line\n"
        "99 out/of_range.bin\n"
        "4 ../outside.bin\n"
        "7 /etc/passwd\n"
        "8   geo/model.geo  \n"
        "9 last/without_break.bin");
    manager->readPlaceholders(file);
    EXPECT_TRUE(manager->placeholdersDefined());
    EXPECT_EQ(manager->getPlaceholder(3).text(), "tables/t.tab");
    EXPECT_EQ(manager->getPlaceholder(8).text(), "geo/model.geo");
    for (int type : {4, 7, 9})
        EXPECT_FALSE(manager->getPlaceholder(type).hasText()) << type;
    EXPECT_EQ(rowsStartingWith("Setting placeholder ").size(), 2u);
}

TEST_F(ResourceManagerTest, PlaceholderFileIsReadFromDataRoot)
{
    // With no placeholders.txt under the data root, none are defined. Once the file is written,
    // loading it again takes its entries.
    manager->loadPlaceholders();
    EXPECT_FALSE(manager->placeholdersDefined());
    writeData("placeholders.txt", "15 gfx/default.tex\n");
    manager->loadPlaceholders();
    EXPECT_TRUE(manager->placeholdersDefined());
    EXPECT_EQ(manager->getPlaceholder(15).text(), "gfx/default.tex");
}

TEST_F(ResourceManagerTest, ResourceListRemembersPathsByHash)
{
    // Each line of the list is trimmed and hashed with hashText. A repeated path logs one "already
    // exists" row with its hash, and paths with ".." or a leading slash are not remembered.
    writeData("dat/resources/list.txt", "gfx/a.bin\n  gfx/b.bin \ngfx/a.bin\n../../etc/passwd\n/abs/path\n");
    manager->loadResourceList();

    const auto duplicates = rowsStartingWith("Hash ");
    ASSERT_EQ(duplicates.size(), 1u);
    EXPECT_EQ(duplicates[0].line, "Hash " + std::to_string(eng::hashText("gfx/a.bin")) + " already exists: gfx/a.bin");
    EXPECT_EQ(manager->unhash(eng::hashText("gfx/a.bin")).text(), "gfx/a.bin");
    EXPECT_EQ(manager->unhash(eng::hashText("gfx/b.bin")).text(), "gfx/b.bin");
    EXPECT_TRUE(manager->isKnown(5381)); // the empty last line
    EXPECT_FALSE(manager->isKnown(eng::hashText("../../etc/passwd")));
    EXPECT_FALSE(manager->isKnown(eng::hashText("/abs/path")));

    // A remembered hash resolves to a resource of that path.
    writeData("gfx/b.bin", "b");
    // A remembered hash is turned back into its path and the resource for that path is loaded. The
    // resource's own hash then unhashes to the same path.
    const auto b = manager->getResourceByHash(eng::hashText("gfx/b.bin"), kProbeType);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getPath().text(), "gfx/b.bin");
    EXPECT_EQ(manager->unhash(b->getHash()).text(), "gfx/b.bin");
}

TEST_F(ResourceManagerTest, UnknownHashIsReported)
{
    // An unknown hash unhashes to an empty path with a Warning. getResourceByHash then falls into
    // the empty-path case, which fails with no placeholders defined.
    EXPECT_FALSE(manager->unhash(12345).hasText());
    EXPECT_TRUE(logged("Warning", "Unhashing failed! 12345"));
    EXPECT_FALSE(manager->getResourceByHash(12345, kProbeType));
    EXPECT_TRUE(logged("Error", "There are no resource placeholders defined, while an undefined resource is requested!"));
}

TEST_F(ResourceManagerTest, LoadFromListGetsEachListedResource)
{
    writeData("a.bin", "a");
    std::istringstream list("40 a.bin\n40 ../b.bin\nbad line\n40 c.bin");
    // Each line is a type and a path. The ".." path and the malformed line are skipped, while
    // c.bin is still remembered although its file does not exist.
    manager->loadFromList(list);
    EXPECT_TRUE(manager->isKnown(eng::hashText("a.bin")));
    EXPECT_TRUE(manager->isKnown(eng::hashText("c.bin")));
    EXPECT_FALSE(manager->isKnown(eng::hashText("../b.bin")));

    std::ostringstream written;
    // The written list holds one "type path" line per listed resource. It is compared as a set, so
    // the order of the lines is not checked.
    manager->writeResourceList(written);
    std::set<std::string> lines;
    std::istringstream in(written.str());
    for (std::string line; std::getline(in, line);)
        lines.insert(line);
    EXPECT_EQ(lines, (std::set<std::string>{"40 a.bin", "40 c.bin"}));
}

TEST_F(ResourceManagerTest, LoadedFractionAndReport)
{
    // With no resources the fraction is NaN rather than 0. After one of three probes is marked
    // unloaded, it is 2/3.
    EXPECT_TRUE(std::isnan(manager->getLoadedFraction()));
    for (const char* p : {"a.bin", "b.bin", "c.bin"})
        probe(p);
    probe("c.bin")->setLoaded(false);
    EXPECT_FLOAT_EQ(manager->getLoadedFraction(), 2.0f / 3.0f);
    EXPECT_EQ(manager->getResourcesOfType(kProbeType).size(), 3u);
    EXPECT_TRUE(manager->getResourcesOfType(15).empty());

    // Each report row gives the hash of the path as written, the full path, the hash of the full
    // path after "manhash", and the loaded flag.
    manager->report();
    const std::string full = fullPath("c.bin");
    EXPECT_TRUE(logged("Info", "Resource manager report:"));
    EXPECT_TRUE(logged("Info", std::to_string(eng::hashText("c.bin")) + " " + full + " manhash " +
                                   std::to_string(eng::hashText(full)) + ", loaded: 0"));
}

} // namespace
