#pragma once
// Hermetic test surroundings: a fresh temporary working folder with its own per-user data
// folder, a data root inside it, and a fixed clock for byte-exact log files.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Core.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testenv {

// Called by the test programs' main before any test: no test may block on a dialog and
// sound goes to OpenAL's null output.
void installHermeticHooks();

// Whole file as bytes; empty when missing.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
bool fileExists(const std::string& path);

// The lines of captured text (a log stream's output), without their line ends.
std::vector<std::string> splitLines(const std::string& text);
// How many lines of the captured text are exactly `line`.
int countLines(const std::string& text, const std::string& line);
// The lines of the captured text that hold `needle`, each ended by a line break.
std::string linesWith(const std::string& text, const std::string& needle);

// The repository's data folder (the hand-written files: log template, tuning, shaders).
std::string repoDataDir();
// The data root the build assembles: the hand-written files plus every generated asset.
std::string builtDataDir();

// Lays the assembled data root out under `into` (which may exist already): folders are made,
// small files (the hand-edited text) copied so a test may rewrite them, large ones linked.
// Files already under `into` are kept.
void mirrorBuiltData(const std::string& into);

// Critical messages shown so far (the message box is replaced for every test program).
const std::vector<std::string>& criticalBoxes();
void clearCriticalBoxes();

// Polls until the condition holds, yielding to other threads (the audio library's) in
// between; gives up after a generous bound and answers whether the condition came true.
bool eventually(const std::function<bool()>& condition, double boundSeconds = 20.0);

// Holds every timer at count `ticks` (frequency 1), or releases the clock.
void freezeClock(uint64_t ticks = 0);
void releaseClock();

// Each test runs in a fresh folder: work/ is the working directory, data/ a data root
// (with the log template copied from the repository unless asked not to) and xdg/ the
// per-user data folder.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string root;     // the temporary folder
    std::string dataRoot; // root + "/data/"
    std::string oldCwd;
};

// A temporary folder with the engine root started on its data root: the clock stands still and
// the console is quiet, so the log's rows can be read back exactly.
class CoreTest : public TempDirTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The TXT log's rows so far, without its two header lines.
    std::string logRows() const;

    std::unique_ptr<eng::Core> core;
};

} // namespace testenv
