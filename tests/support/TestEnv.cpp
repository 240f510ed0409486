/*
 * Shared test helpers: reading, writing and matching lines of files, the data roots, a copy of the
 * built data, a frozen timer clock and the fixtures. TempDirTest gives each test a fresh temporary
 * folder with work, data and per-user parts, and makes work the current folder. CoreTest builds on
 * it with a frozen clock and an engine core over that data root. Message box texts go to the list
 * that the hook from installHermeticHooks fills; criticalBoxes reads it, and TempDirTest's set-up
 * clears it.
 */
#include "support/TestEnv.h"

#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/Log.h"
#include "engine/Timer.h"
#include "engine/platform/LogLogImpl.h"

namespace fs = std::filesystem;

namespace testenv {

namespace {

// A function-local list is made on first use, so it exists whenever the hook first fills it.
std::vector<std::string>& boxes()
{
    static std::vector<std::string> list;
    return list;
}

// The frozen clock reads s_ticks unchanged until freezeClock sets another value.
uint64_t s_ticks = 0;
uint64_t frozenCount() { return s_ticks; }
uint64_t frozenFrequency() { return 1; }
const eng::Timer::Counter s_frozen{&frozenCount, &frozenFrequency};

} // namespace

void installHermeticHooks()
{
    setenv("ALSOFT_DRIVERS", "null", 1);
    // Message boxes are recorded instead of shown, for criticalBoxes.
    eng::LogLogImpl::setMessageBoxHook([](const std::string&, const std::string& text) {
        boxes().push_back(text);
    });
}

std::string readFile(const std::string& path)
{
    // A missing or unreadable file gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes)
{
    // Parent folders are made first; the contents of an existing file are replaced.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool fileExists(const std::string& path)
{
    return fs::exists(path);
}

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each newline, so "a\n\nb\n" gives "a", "" and "b", with no empty last line.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string linesWith(const std::string& text, const std::string& needle)
{
    std::string lines;
    for (const std::string& line : splitLines(text))
        if (line.find(needle) != std::string::npos)
            lines += line + "\n";
    return lines;
}

int countLines(const std::string& text, const std::string& line)
{
    int n = 0;
    // Only lines equal to `line` as a whole count, not lines that contain it.
    for (const std::string& l : splitLines(text))
        n += l == line;
    return n;
}

std::string repoDataDir()
{
    return ENG_SOURCE_DATA;
}

std::string builtDataDir()
{
    return ENG_BUILT_DATA;
}

void mirrorBuiltData(const std::string& into)
{
    const fs::path from(builtDataDir());
    // The walk reaches a directory before its contents, so each target folder exists before its
    // files are placed. A target that already exists is kept.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        const fs::path target = fs::path(into) / fs::relative(entry.path(), from);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else if (!fs::exists(target)) {
            // Files under 256 KiB (262144 bytes) are copied; larger ones become links to the built
            // file.
            if (entry.file_size() < (256u << 10))
                fs::copy_file(entry.path(), target);
            else
                fs::create_symlink(entry.path(), target);
        }
    }
}

const std::vector<std::string>& criticalBoxes() { return boxes(); }
void clearCriticalBoxes() { boxes().clear(); }

void freezeClock(uint64_t ticks)
{
    s_ticks = ticks;
    eng::Timer::setCounter(&s_frozen);
}

void releaseClock()
{
    eng::Timer::setCounter(nullptr);
}

void TempDirTest::SetUp()
{
    // mkdtemp fills in the X's in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/engtest.XXXXXX";
    const char* made = mkdtemp(pattern);
    // On failure the set-up stops here, before any folder is used.
    ASSERT_NE(made, nullptr);
    root = made;
    fs::create_directories(root + "/work");
    fs::create_directories(root + "/data/sys");
    fs::create_directories(root + "/xdg");
    const std::string tmpl = repoDataDir() + "/sys/eng_log.html";
    if (fs::exists(tmpl))
        fs::copy_file(tmpl, root + "/data/sys/eng_log.html");
    dataRoot = root + "/data/";
    setenv("XDG_DATA_HOME", (root + "/xdg").c_str(), 1);
    oldCwd = fs::current_path().string();
    // From here on, relative paths such as the eng_Log.txt that logRows reads resolve in the work
    // folder.
    fs::current_path(root + "/work");
    clearCriticalBoxes();
}

void TempDirTest::TearDown()
{
    eng::defaultLog.reset();
    releaseClock();
    if (!oldCwd.empty())
        fs::current_path(oldCwd);
    // The error_code form keeps a failed removal from throwing out of tear-down.
    std::error_code ec;
    fs::remove_all(root, ec);
}

void CoreTest::SetUp()
{
    TempDirTest::SetUp();
    // Timers read 0 while the core is built and for the rest of the test.
    freezeClock(0);
    core = std::make_unique<eng::Core>(eng::Path(dataRoot));
    eng::Log::setConsoleThreshold(-1);
}

void CoreTest::TearDown()
{
    core.reset();
    eng::Log::setConsoleThreshold(5);
    eng::Log::setFileThreshold(5);
    TempDirTest::TearDown();
}

std::string CoreTest::logRows() const
{
    const std::string txt = readFile("eng_Log.txt");
    size_t pos = 0;
    // Skips the first two lines: "h1\nh2\nrow\n" gives "row\n". With fewer than two newlines the
    // result is empty.
    for (int i = 0; i < 2 && pos != std::string::npos; ++i) {
        pos = txt.find('\n', pos);
        if (pos != std::string::npos)
            ++pos;
    }
    return pos == std::string::npos ? std::string() : txt.substr(pos);
}

bool eventually(const std::function<bool()>& condition, double boundSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(boundSeconds);
    // The condition is checked before the deadline, so one that already holds passes even with a
    // bound of 0. The wait spins on real time, yielding the thread between checks, and not on the
    // test clock.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

} // namespace testenv
