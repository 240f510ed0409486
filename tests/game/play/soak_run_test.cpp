// An hour of play in one run: the whole program on the stepping clock, seeded, its plane kept
// at full health at the last spawn row for 100,000 steps while the script fires and turns,
// then left to die, the game-over chain run to the results page and the save read back. The
// program runs two steps to a frame, as it does by itself on frames of 1/15 s, and updates its
// window on every 15th frame only (a seam of the application), one drawing a second of play. After the first 10,000 steps the resident memory stays within 10 % of what it was
// then, the objects stay bounded (the enemies by what the difficulty carries), every object's
// position stays a number, the scene's components do not pile up, and the saved record loads
// back equal. The log has no error.
//
// Under the address sanitizer freed memory waits in a quarantine before reuse, 256 MB of it by
// default, which would be counted as resident memory and fills at its own pace: this program
// starts itself again with a quarantine of 16 MB (unless its options already name a size), so
// that what is measured is the program's own memory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/framework/GameData.h"
#include "game/framework/Statistics.h"
#include "game/screens/Projector.h"
#include "PlayRunFixture.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_UNDER_ASAN 1
#endif
#endif

namespace {

#ifdef SOAK_UNDER_ASAN
// Before main: the program again, with the same arguments and a small quarantine added to its
// sanitizer options. Should that fail it goes on as it is.
const bool smallQuarantine = [] {
    const char* given = std::getenv("ASAN_OPTIONS");
    const std::string options = given ? given : "";
    if (options.find("quarantine_size_mb") != std::string::npos)
        return true;
    std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> words;
    for (std::string word; std::getline(cmdline, word, '\0');)
        words.push_back(word);
    if (words.empty())
        return false;
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string small = (options.empty() ? options : options + ":") + "quarantine_size_mb=16";
    setenv("ASAN_OPTIONS", small.c_str(), 1);
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return false;
    self[length] = '\0';
    execv(self, argv.data());
    return false;
}();
#endif

namespace T = vo::ObjectType;

using SoakRunTest = testenv::PlayRunTest;

// Resident memory of this process in KiB.
long residentKiB()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The first object whose position is not a number, named with its type; empty when none.
std::string notANumber(vo::Room& room)
{
    for (int type = 0; type < T::Count; ++type)
        for (const auto& entry : room.getObjectsOfType(type))
            if (const auto object = entry.lock()) {
                const eng::Vector2f p = object->getPosition();
                if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
                    return vo::objectTypeName(type);
            }
    return std::string();
}

// Live components of the scene, every type.
size_t liveComponents()
{
    size_t n = 0;
    if (vo::scene)
        for (int type = 0; type < vo::scene->getTypeSlotCount(); ++type)
            for (const auto& component : vo::scene->getComponents(type))
                n += component != nullptr;
    return n;
}

// Kills of every category.
int kills(const std::array<int32_t, vo::StatisticsBlock::kKillCategories>& byCategory)
{
    int n = 0;
    for (int32_t k : byCategory)
        n += k;
    return n;
}

// The kinds with more than 20 objects, with their counts.
std::string kinds(vo::Room& room)
{
    std::string out;
    for (int type = 0; type < T::Count; ++type)
        if (room.count(type) > 20)
            out += std::string(" ") + vo::objectTypeName(type) + " " + std::to_string(room.count(type));
    return out;
}

TEST_F(SoakRunTest, AnHourAtTheLastRowKeepsMemoryAndObjectsBoundedAndSavesWhatLoadsBack)
{
    constexpr long kSteps = 100000;
    constexpr long kSettled = 10000;
    constexpr long kChunk = 1000;
    const auto began = std::chrono::steady_clock::now();

#ifdef SOAK_UNDER_ASAN
    std::cout << "sanitizer options: " << (std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "")
              << (smallQuarantine ? "" : " (could not start again with a small quarantine)") << std::endl;
#endif
    startSeeded(35);
    ASSERT_TRUE(vo::window && app->getRoom()) << "needs a display";
    ASSERT_GE(launch(), 0) << "no launch";
    raiseToLastRow();
    app->setDrawInterval(15);
    std::shared_ptr<vo::Player> flying = plane();
    const float whole = flying->health;
    const float lastRow = coordinator()->difficulty;

    // The most enemies the difficulty carries: each live one weighs at least 0.4 of its
    // kind's weight, and one is sent only while the difficulty is at least their sum.
    float lightest = 1e9f;
    for (const vo::SpawnRow& row : app->getSpawnSettings().spawnlist)
        for (int kind : row.choose)
            lightest = std::min(lightest, app->getEnemyData(kind).difficultyweight);
    ASSERT_GT(lightest, 0.0f);

    long settledKiB = 0, mostKiB = 0, steps = 0;
    // Objects summed over the samples of steps 10,000 to 50,000 and of the rest.
    double objectsEarly = 0.0, objectsLate = 0.0, componentsEarly = 0.0, componentsLate = 0.0;
    int samplesEarly = 0, samplesLate = 0;
    size_t mostObjects = 0;
    int mostEnemies = 0;
    while (steps < kSteps) {
        steps += fly(kChunk, 2, whole, steps);
        // Held at the last row: the difficulty rises with every check and kill without end, and
        // what it carries with it, so a run left to climb for an hour measures the climb, not
        // the game's upkeep.
        coordinator()->difficulty = lastRow;
        ASSERT_FALSE(app->isDone()) << "the program ended at step " << steps;
        ASSERT_FALSE(flying->destroyed) << "the plane kept whole was lost at step " << steps;
        const std::string bad = notANumber(room());
        ASSERT_EQ(bad, "") << "an object's position is not a number at step " << steps;
        const float difficulty = coordinator()->difficulty;
        const int bound = static_cast<int>(difficulty / (0.4f * lightest)) + 2;
        const int alive = enemies();
        EXPECT_LE(alive, bound) << "enemies at step " << steps << ", difficulty " << difficulty;
        mostEnemies = std::max(mostEnemies, alive);
        const long kib = residentKiB();
        if (steps == kSettled)
            settledKiB = kib;
        if (steps >= kSettled) {
            mostKiB = std::max(mostKiB, kib);
            mostObjects = std::max(mostObjects, room().size());
            if (steps <= kSteps / 2) {
                objectsEarly += static_cast<double>(room().size());
                componentsEarly += static_cast<double>(liveComponents());
                ++samplesEarly;
            } else {
                objectsLate += static_cast<double>(room().size());
                componentsLate += static_cast<double>(liveComponents());
                ++samplesLate;
            }
        }
        if (steps % 10000 == 0)
            std::cout << "step " << steps << ": " << kib << " KiB resident, " << room().size() << " objects, "
                      << liveComponents() << " components, " << alive << " enemies, difficulty " << difficulty << ", "
                      << std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() << " s;"
                      << kinds(room()) << std::endl;
    }
    EXPECT_GE(coordinator()->difficulty, lastRow);
    ASSERT_GT(settledKiB, 0);
    ASSERT_GT(samplesEarly, 0);
    ASSERT_GT(samplesLate, 0);
    objectsEarly /= samplesEarly;
    objectsLate /= samplesLate;
    componentsEarly /= samplesEarly;
    componentsLate /= samplesLate;
    std::cout << "resident after " << kSettled << " steps " << settledKiB << " KiB, most after that " << mostKiB
              << " KiB; objects on average " << objectsEarly << " to step " << kSteps / 2 << " and " << objectsLate
              << " after, " << mostObjects << " at most; scene components on average " << componentsEarly << " and "
              << componentsLate << "; most enemies " << mostEnemies << std::endl;
    EXPECT_LE(mostKiB, settledKiB + settledKiB / 10) << "resident memory grew more than 10 % after step " << kSettled;
    // Objects that pile up with the age of the run show as more objects late than early.
    EXPECT_LE(objectsLate, objectsEarly * 1.25) << "the objects grew with the run";
    EXPECT_LE(componentsLate, componentsEarly * 1.25) << "the scene's components grew with the run";
    EXPECT_GT(kills(vo::statistics->getBlock().numEnemyKills), 0);

    // Left to itself the plane dies; the chain runs to the results page, which saves.
    long dying = 0;
    while (!flying->destroyed && dying < 3000 && !app->isDone())
        dying += fly(2, 2, 0.0f, steps + dying);
    EXPECT_TRUE(flying->destroyed) << "the last row did not shoot the plane down in " << dying << " steps";
    if (!flying->destroyed)
        flying->health = -10.0f;
    flying.reset();
    const auto page = [this] {
        const auto projector = std::dynamic_pointer_cast<vo::Projector>(room().findFirst(T::Screen));
        return projector && projector->getCurrentPage();
    };
    held->keys.clear();
    for (int frames = 0; !page() && frames < 900 && !app->isDone(); ++frames)
        run(1);
    ASSERT_TRUE(page()) << "no results page after the loss";
    EXPECT_EQ(testenv::readFile(vo::GameData::savePath()).size(), vo::GameData::kRecordSize)
        << "the results page saved";

    // The shutdown saves once more; that record is read back by a fresh game data.
    app->end();
    app.reset();
    const std::string file = testenv::readFile(vo::GameData::savePath());
    ASSERT_EQ(file.size(), vo::GameData::kRecordSize);
    auto loaded = std::make_shared<vo::GameData>();
    EXPECT_EQ(loaded->load(), vo::GameData::Loaded);
    const auto bytes = loaded->recordBytes();
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), reinterpret_cast<const uint8_t*>(file.data())))
        << "the record read back differs from the one saved";
    EXPECT_GE(vo::statistics->getBlock().lifetimeTimePlayed, static_cast<uint32_t>(kSteps));
    EXPECT_GT(kills(vo::statistics->getBlock().lifetimeNumEnemyKills), 0);
    loaded.reset();
    vo::statistics.reset();

    const std::string log = testenv::readFile("eng_Log.txt");
    const std::string problems = logProblems(log);
    EXPECT_TRUE(problems.empty()) << "log lines naming a problem:\n" << problems.substr(0, 4000);
    std::cout << "soak took "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() << " s" << std::endl;
}

} // namespace
