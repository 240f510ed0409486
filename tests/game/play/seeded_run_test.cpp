// The whole program flown three times, each run a process of its own as a player's start of
// the program is, in its own working and per-user folder: a seed for every random stream, the
// stepping clock and the same held keys. A flight of 900 steps with the plane kept whole, then
// the last spawn row until the plane dies, the game-over chain to the results page and the
// save. Two runs of one seed leave the same score, kills, objects, save and log (the log
// without its times); a run of another seed leaves a different one.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/framework/GameData.h"
#include "game/framework/Statistics.h"
#include "game/hud/BackController.h"
#include "game/screens/Projector.h"
#include "PlayRunFixture.h"

namespace {

namespace T = vo::ObjectType;

// A float as its exact bits, so that runs compare to the last bit.
std::string exact(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
    return text;
}

std::string fnv(const std::string& bytes)
{
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes)
        h = (h ^ c) * 1099511628211ull;
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

class SeededRunTest : public testenv::PlayRunTest {
protected:
    // The state a player could tell apart: score, kills, the difficulty and every object.
    std::vector<std::string> describe() const
    {
        std::vector<std::string> lines;
        if (const auto back = app->getBackController())
            lines.push_back("score " + std::to_string(back->runScore) + " banked " + std::to_string(back->bankedScore));
        if (vo::statistics) {
            std::string kills = "kills";
            for (int32_t n : vo::statistics->getBlock().numEnemyKills)
                kills += " " + std::to_string(n);
            lines.push_back(kills);
        }
        if (const auto spawner = coordinator())
            lines.push_back("difficulty " + exact(spawner->difficulty));
        for (int type = 0; type < T::Count; ++type)
            for (const auto& entry : std::vector<std::weak_ptr<vo::Object>>(room().getObjectsOfType(type)))
                if (const auto object = entry.lock())
                    lines.push_back("object " + std::string(vo::objectTypeName(type)) + " " +
                                    exact(object->getPosition().x()) + " " + exact(object->getPosition().y()));
        return lines;
    }

    // One whole run in this process; its outcome, one fact a line, or a line "failed: ...".
    std::vector<std::string> flyOnce(int32_t seed)
    {
        std::vector<std::string> out;
        startSeeded(seed);
        if (!vo::window || !app->getRoom())
            return {"failed: no window"};
        const int frames = launch();
        if (frames < 0)
            return {"failed: no launch"};
        out.push_back("launched after " + std::to_string(frames) + " frames");
        const float whole = plane()->health;
        fly(900, 1, whole);
        for (const std::string& line : describe())
            out.push_back("kept whole: " + line);

        // The last row against a plane left to itself; one that outlives it is shot down.
        raiseToLastRow();
        std::shared_ptr<vo::Player> flying = plane();
        long steps = 0;
        while (!flying->destroyed && steps < 3000 && !app->isDone())
            steps += fly(1, 1, 0.0f, 900 + steps);
        if (!flying->destroyed)
            flying->health = -10.0f;
        flying.reset();
        out.push_back("plane lost after " + std::to_string(steps) + " steps");
        for (const std::string& line : describe())
            out.push_back("at the loss: " + line);

        // The chain to the results page, which saves.
        held->keys.clear();
        int chain = 0;
        const auto page = [this] {
            const auto projector = std::dynamic_pointer_cast<vo::Projector>(room().findFirst(T::Screen));
            return projector && projector->getCurrentPage();
        };
        for (; !page() && chain < 900 && !app->isDone(); ++chain)
            run(1);
        out.push_back(page() ? "results page after " + std::to_string(chain) + " frames" : "failed: no results page");
        app->end();
        app.reset();

        out.push_back("save " + fnv(testenv::readFile(vo::GameData::savePath())));
        // The log's lines without the seconds before the first tab.
        for (const std::string& line : testenv::splitLines(testenv::readFile("eng_Log.txt"))) {
            const size_t tab = line.find('\t');
            out.push_back("log " + (tab == std::string::npos ? line : line.substr(tab + 1)));
        }
        return out;
    }

    // flyOnce in a child process in `folder` (its working folder work/ and per-user folder
    // xdg/ made there); the outcome it wrote, or one "failed" line.
    std::vector<std::string> runInChild(int32_t seed, const std::string& folder)
    {
        const std::string work = folder + "/work", xdg = folder + "/xdg", outcome = folder + "/outcome.txt";
        mkdir(folder.c_str(), 0755);
        mkdir(work.c_str(), 0755);
        mkdir(xdg.c_str(), 0755);
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child < 0)
            return {"failed: fork"};
        if (child == 0) {
            int status = 2;
            if (chdir(work.c_str()) == 0) {
                setenv("XDG_DATA_HOME", xdg.c_str(), 1);
                const std::vector<std::string> lines = flyOnce(seed);
                std::ofstream file(outcome);
                for (const std::string& line : lines)
                    file << line << '\n';
                status = file.good() ? 0 : 3;
            }
            std::fflush(nullptr);
            _exit(status);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return {"failed: the run ended with status " + std::to_string(status)};
        return testenv::splitLines(testenv::readFile(outcome));
    }
};

// The first line where the two outcomes part, with both sides; empty when they agree.
std::string firstDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual)
{
    for (size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const std::string e = i < expected.size() ? expected[i] : "(none)";
        const std::string a = i < actual.size() ? actual[i] : "(none)";
        if (e != a)
            return "line " + std::to_string(i + 1) + "\n  expected: " + e + "\n  actual:   " + a;
    }
    return std::string();
}

std::string linesStarting(const std::vector<std::string>& lines, const std::string& head)
{
    std::string out;
    for (const std::string& line : lines)
        if (line.rfind(head, 0) == 0)
            out += line + "\n";
    return out;
}

TEST_F(SeededRunTest, OneSeedAndOneScriptRepeatTheRunAndAnotherSeedChangesIt)
{
    const std::vector<std::string> first = runInChild(20261214, root + "/first");
    ASSERT_FALSE(first.empty());
    // VO_SEEDED_TRACE names a file to keep the first run's outcome in, so that the runs of two
    // builds can be compared line by line (a change meant to keep every run as it was).
    if (const char* keep = std::getenv("VO_SEEDED_TRACE")) {
        std::ofstream trace(keep);
        for (const std::string& line : first)
            trace << line << '\n';
    }
    ASSERT_EQ(first[0].rfind("failed", 0), std::string::npos) << first[0];
    std::cout << linesStarting(first, "launched") << linesStarting(first, "kept whole: score")
              << linesStarting(first, "kept whole: kills") << linesStarting(first, "plane lost")
              << linesStarting(first, "at the loss: score") << linesStarting(first, "results page")
              << linesStarting(first, "save") << first.size() << " lines" << std::endl;
    for (const char* fact : {"results page after", "save "})
        EXPECT_NE(linesStarting(first, fact), "") << "missing: " << fact;
    EXPECT_EQ(linesStarting(first, "failed"), "");
    // Enemies were shot down while the plane was kept whole.
    const std::string kills = linesStarting(first, "kept whole: kills");
    ASSERT_FALSE(kills.empty());
    std::istringstream counts(kills.substr(std::string("kept whole: kills").size()));
    int killed = 0;
    for (int n = 0; counts >> n;)
        killed += n;
    EXPECT_GT(killed, 0) << kills;

    const std::vector<std::string> second = runInChild(20261214, root + "/second");
    EXPECT_EQ(firstDifference(first, second), "") << "the same seed and script gave another run";

    const std::vector<std::string> other = runInChild(77, root + "/other");
    ASSERT_FALSE(other.empty());
    ASSERT_EQ(other[0].rfind("failed", 0), std::string::npos) << other[0];
    EXPECT_NE(linesStarting(first, "kept whole: object"), linesStarting(other, "kept whole: object"))
        << "another seed left every object where the first one did";
}

} // namespace
