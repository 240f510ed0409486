/*
 * Exercises eng::File against a real temporary tree: existence, size, reads, the retry loop around
 * opening for read, refusal of non-regular files, write opens, listings with kind markers,
 * directory creation, the per-user data folder and modification times. Paths go in through
 * eng::Path, so each check also depends on the normal form being applied before the file system is
 * touched. Open failures are simulated with FileIoImpl::setOpenFault, and outcomes are checked
 * against the exact log rows returned by logRows().
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <utime.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/Core.h"
#include "engine/File.h"
#include "engine/Log.h"
#include "engine/platform/FileIoImpl.h"
#include "support/StorageFaults.h"
#include "support/TestEnv.h"

using testenv::readFile;
using testenv::writeFile;

namespace {

class FileTest : public testenv::CoreTest {
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        // Every test works under root + "/tree"; writeFile creates the folders a path needs, as
        // the nested writes below rely on.
        tree = root + "/tree";
    }

    void TearDown() override
    {
        // Clears the open hook before the base teardown so a fault installed by one test cannot
        // reach the next.
        eng::FileIoImpl::setOpenFault(nullptr);
        CoreTest::TearDown();
    }

    // Maps paths to their stored, unnormalised text, which is what the listing expectations
    // compare.
    static std::vector<std::string> texts(const std::vector<eng::Path>& paths)
    {
        std::vector<std::string> out;
        for (const eng::Path& p : paths)
            out.push_back(p.text());
        return out;
    }

    std::string tree;
};

TEST_F(FileTest, ExistenceSizeAndReadingUseTheNormalForm)
{
    writeFile(tree + "/a.txt", "hello world");
    // The doubled slash, dot segment and backslash all reduce to tree/a.txt in the normal form, so
    // the file is found.
    const eng::File f(eng::Path(tree + "//.\\a.txt"));
    EXPECT_TRUE(f.exists());
    EXPECT_EQ(f.size(), 11);
    EXPECT_EQ(f.readAll(), "hello world");

    char buffer[6] = "-----";
    // Reads 5 bytes starting at offset 6 of "hello world" and answers the count read; the sixth
    // buffer byte is never compared.
    EXPECT_EQ(f.read(buffer, 6, 5), 5);
    EXPECT_EQ(std::string(buffer, 5), "world");
    EXPECT_EQ(logRows(), "") << "a file that opens at once logs nothing";
}

TEST_F(FileTest, MissingFileLogsAndGivesNothing)
{
    const std::string missing = tree + "/none.bin";
    const eng::File f{eng::Path(missing)};
    EXPECT_FALSE(f.exists());
    EXPECT_EQ(f.size(), 0);
    std::ifstream in;
    EXPECT_FALSE(f.openRead(in));
    char buffer[4] = {'x', 'x', 'x', 'x'};
    // A failed read leaves the buffer untouched.
    f.read(buffer, 0, 4);
    EXPECT_EQ(std::string(buffer, 4), "xxxx");
    EXPECT_EQ(f.readAll(), "");
    EXPECT_EQ(f.modificationTime(), 0u);
    // exists() and modificationTime() log nothing; size() logs one row, and openRead, read and
    // readAll each log the same open row, giving four rows.
    EXPECT_EQ(logRows(), " -0\tError\tTried to get file size, but file was not found: " + missing + "\n"
                         " -0\tError\tTried to open file for read, but file was not found: " + missing + "\n"
                         " -0\tError\tTried to open file for read, but file was not found: " + missing + "\n"
                         " -0\tError\tTried to open file for read, but file was not found: " + missing + "\n");
}

TEST_F(FileTest, OpenRetriesAreLoggedUntilOneSucceeds)
{
    writeFile(tree + "/busy.txt", "x");
    // The hook is asked on each attempt whether the open may go through; here attempts from 2 on
    // succeed.
    eng::FileIoImpl::setOpenFault([](const std::string&, int attempt) { return attempt >= 2; });
    std::ifstream in;
    EXPECT_TRUE(eng::File(eng::Path(tree + "/busy.txt")).openRead(in));
    // The retry that succeeds still logs its line.
    EXPECT_EQ(logRows(), " -0\tWarning\tFile open, try 1...\n -0\tWarning\tFile open, try 2...\n");
}

TEST_F(FileTest, OpenGivesUpAfterFiftyAttempts)
{
    writeFile(tree + "/locked.txt", "x");
    eng::FileIoImpl::setOpenFault([](const std::string&, int) { return false; });
    std::ifstream in;
    EXPECT_FALSE(eng::File(eng::Path(tree + "/locked.txt")).openRead(in));
    std::string expected;
    // A hook that never lets the open through gives 49 retry warnings and then one error, fifty
    // attempts in total.
    for (int i = 1; i <= 49; ++i)
        expected += " -0\tWarning\tFile open, try " + std::to_string(i) + "...\n";
    expected += " -0\tError\tFile didn't open: " + tree + "/locked.txt\n";
    EXPECT_EQ(logRows(), expected);
}

TEST_F(FileTest, PipesDevicesAndFoldersAreRefusedForReadingWithOneWarning)
{
    std::filesystem::create_directories(tree + "/folder");
    const testenv::NamedPipe pipe(tree + "/pipe");
    ASSERT_EQ(pipe.failure(), "");

    // A pipe without a writer would block the open for good and a device such as /dev/zero
    // would never end: what is not a regular file is refused at once, without the retries of a
    // file that is busy, and said once.
    for (const std::string& path : {pipe.path(), std::string("/dev/null"), tree + "/folder"}) {
        SCOPED_TRACE(path);
        const eng::File f{eng::Path(path)};
        EXPECT_TRUE(f.exists());
        const std::string before = logRows();
        bool opened = true;
        std::string all = "unset";
        char buffer[4] = {'x', 'x', 'x', 'x'};
        // finishesWithin bounds the whole block in time, so a blocking open shows as a failed
        // expectation instead of a hung test.
        EXPECT_TRUE(pipe.finishesWithin(std::chrono::seconds(5), [&] {
            std::ifstream in;
            opened = f.openRead(in);
            all = f.readAll();
            f.read(buffer, 0, 4);
        }));
        EXPECT_FALSE(opened);
        EXPECT_EQ(all, "");
        EXPECT_EQ(std::string(buffer, 4), "xxxx");
        const std::string row =
            " -0\tWarning\tTried to open file for read, but it is not a regular file: " + path + "\n";
        // openRead, readAll and read each warn once, so the new part of the log is the same row
        // three times.
        EXPECT_EQ(logRows().substr(before.size()), row + row + row);
    }

    // Its time is read without waiting for a writer either.
    uint64_t time = 0;
    EXPECT_TRUE(pipe.finishesWithin(std::chrono::seconds(5),
                                    [&] { time = eng::File(eng::Path(pipe.path())).modificationTime(); }));
    // A non-zero time shows the pipe's status was read.
    EXPECT_GT(time, 0u);
}

TEST_F(FileTest, PipesDevicesAndFoldersAreRefusedForWritingWithoutWaiting)
{
    std::filesystem::create_directories(tree + "/folder");
    const testenv::NamedPipe pipe(tree + "/pipe");
    ASSERT_EQ(pipe.failure(), "");
    const struct {
        std::string path;
        bool withReader; // a program reading the pipe
    } cases[] = {{pipe.path(), false}, {pipe.path(), true}, {"/dev/null", false}, {tree + "/folder", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + (c.withReader ? " with a reader" : ""));
        // The reader end is opened non-blocking so the test itself does not wait for a writer; -1
        // marks the cases without one.
        const int reader = c.withReader ? ::open(pipe.path().c_str(), O_RDONLY | O_NONBLOCK) : -1;
        bool opened = true;
        std::ofstream out;
        EXPECT_TRUE(pipe.finishesWithin(std::chrono::seconds(5),
                                        [&] { opened = eng::File(eng::Path(c.path)).openWrite(out); }));
        EXPECT_FALSE(opened);
        // The stream's fail state is the only report, as the empty log at the end confirms.
        EXPECT_TRUE(out.fail());
        if (reader >= 0)
            ::close(reader);
    }
    EXPECT_EQ(testenv::fileKind(pipe.path()), "named pipe") << "left as it is";
    EXPECT_EQ(logRows(), "") << "writing reports nothing; the caller sees the stream";
}

TEST_F(FileTest, OpenWriteAnswersWhetherTheFileOpened)
{
    std::ofstream out;
    EXPECT_TRUE(eng::File(eng::Path(root + "/w.bin")).openWrite(out));
    out << "data";
    out.close();
    EXPECT_EQ(readFile(root + "/w.bin"), "data");

    std::ofstream bad;
    // A missing parent folder makes the open fail; openWrite does not create folders.
    EXPECT_FALSE(eng::File(eng::Path(root + "/no/such/folder/w.bin")).openWrite(bad));
    EXPECT_TRUE(bad.fail());
}

TEST_F(FileTest, ListingMarksKindsAndSkipsDots)
{
    writeFile(tree + "/a.txt", "a");
    std::filesystem::create_directories(tree + "/sub");
    ASSERT_EQ(mkfifo((tree + "/pipe").c_str(), 0600), 0);

    std::vector<std::string> entries = texts(eng::File(eng::Path(tree)).list());
    std::sort(entries.begin(), entries.end());
    // Kinds are marked by a suffix: "/" for a folder, "=" for a named pipe, nothing for a regular
    // file; "." and ".." do not appear.
    EXPECT_EQ(entries, (std::vector<std::string>{tree + "/a.txt", tree + "/pipe=", tree + "/sub/"}));

    // A directory path ending in "/" gives doubled slashes, which the normal form removes.
    const std::vector<eng::Path> slashed = eng::File(eng::Path(tree + "/")).list();
    ASSERT_EQ(slashed.size(), 3u);
    for (const eng::Path& p : slashed) {
        // The stored text keeps the doubled slash from joining, while toString() holds none.
        EXPECT_EQ(p.text().find(tree + "//"), 0u);
        EXPECT_EQ(p.toString().find(tree + "/"), 0u);
        EXPECT_EQ(p.toString().find("//"), std::string::npos);
    }

    // A regular file, a missing path and an empty path all list as empty, without logging.
    EXPECT_TRUE(eng::File(eng::Path(tree + "/a.txt")).list().empty());
    EXPECT_TRUE(eng::File(eng::Path(tree + "/missing")).list().empty());
    EXPECT_TRUE(eng::File(eng::Path("")).list().empty());
    EXPECT_EQ(logRows(), "");
}

TEST_F(FileTest, CharacterDevicesAreMarked)
{
    const std::vector<eng::Path> dev = eng::File(eng::Path("/dev")).list();
    // Character devices carry a "#" suffix; /dev/null serves as the sample device.
    EXPECT_NE(std::find_if(dev.begin(), dev.end(), [](const eng::Path& p) { return p.text() == "/dev/null#"; }),
              dev.end());
}

TEST_F(FileTest, RecursiveListingPutsEachDirectoryBlockAfterItsParent)
{
    writeFile(tree + "/top.txt", "");
    writeFile(tree + "/d1/one.txt", "");
    writeFile(tree + "/d1/deep/x.txt", "");
    writeFile(tree + "/d2/two.txt", "");

    const std::vector<std::string> all = texts(eng::File(eng::Path(tree)).listRecursive());
    ASSERT_EQ(all.size(), 7u);
    // The first three entries are the top level, sorted here because the order within one folder's
    // listing is not fixed.
    std::vector<std::string> top(all.begin(), all.begin() + 3);
    std::sort(top.begin(), top.end());
    EXPECT_EQ(top, (std::vector<std::string>{tree + "/d1/", tree + "/d2/", tree + "/top.txt"}));

    // The blocks follow in the order of the top-level entries; d1's own subdirectory block
    // completes before d2's block begins.
    auto pos = [&](const std::string& s) { return std::find(all.begin(), all.end(), s) - all.begin(); };
    const auto d1 = pos(tree + "/d1/"), d2 = pos(tree + "/d2/");
    // Children are named by joining onto their folder's text, which already ends in "/", hence the
    // doubled slashes.
    const auto one = pos(tree + "/d1//one.txt"), deep = pos(tree + "/d1//deep/");
    const auto x = pos(tree + "/d1//deep//x.txt"), two = pos(tree + "/d2//two.txt");
    for (auto p : {one, deep, x, two})
        EXPECT_GE(p, 3) << "no subdirectory entry before the top level is complete";
    EXPECT_LT(std::max(one, deep), x);
    // Which of d1 and d2 comes first follows the folder's own listing order, so the block order is
    // checked for either case.
    if (d1 < d2)
        EXPECT_LT(x, two);
    else
        EXPECT_LT(two, std::min(one, deep));
}

TEST_F(FileTest, NamesWithABackslashAreListedAsUnknown)
{
    // Read as a path, a name made of one backslash leads back into the folder itself (a
    // recursive listing would list it again and again), and a folder whose name ends in one
    // names a folder that does not exist.
    writeFile(tree + "/\\", "");
    std::filesystem::create_directories(tree + "/x\\");
    writeFile(tree + "/x\\/inner.txt", "");
    writeFile(tree + "/plain.txt", "");

    std::vector<std::string> all = texts(eng::File(eng::Path(tree)).listRecursive());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::string>{tree + "/?\"", tree + "/?\"", tree + "/plain.txt"}));
    EXPECT_EQ(logRows(), "");
}

TEST_F(FileTest, CreateDirectoryAnswersZeroThenTwo)
{
    const eng::Path dir(root + "/made");
    // createDirectory answers 0 when the folder is made, and 2 both when it already exists and
    // when its parent is missing.
    EXPECT_EQ(eng::File::createDirectory(dir), 0);
    EXPECT_TRUE(std::filesystem::is_directory(root + "/made"));
    EXPECT_EQ(eng::File::createDirectory(dir), 2);
    EXPECT_EQ(eng::File::createDirectory(eng::Path(root + "/no/parent")), 2);
}

TEST_F(FileTest, UserDirectoryFollowsXdgThenHome)
{
    // The expected value shows the fixture's XDG_DATA_HOME at root + "/xdg"; the answer is that
    // folder joined with the name, ending in a slash.
    EXPECT_EQ(eng::File::userDirectory(".VOLANDROS").text(), root + "/xdg/.VOLANDROS/");

    // Building a std::string from getenv relies on the fixture having set XDG_DATA_HOME; both
    // variables are restored at the end.
    const std::string saved = std::getenv("XDG_DATA_HOME");
    unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const std::string oldHome = home ? home : "";
    setenv("HOME", (root + "//home\\").c_str(), 1);
    // The odd HOME spelling is normalised, giving root/home/.local/share/x/.
    EXPECT_EQ(eng::File::userDirectory("x").text(), root + "/home/.local/share/x/");
    setenv("HOME", oldHome.c_str(), 1);
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

TEST_F(FileTest, ModificationTimeIsInWindowsFileTimeUnits)
{
    writeFile(tree + "/t.txt", "t");
    struct utimbuf times{};
    times.actime = times.modtime = 1700000000; // 2023-11-14T22:13:20Z
    ASSERT_EQ(utime((tree + "/t.txt").c_str(), &times), 0);
    // The seconds since 1970 are shifted by a fixed offset and multiplied by 10^7 to reach the
    // unit named in the test.
    EXPECT_EQ(eng::File(eng::Path(tree + "/t.txt")).modificationTime(), (1700000000ull + 11644473600ull) * 10000000ull);
}

} // namespace
