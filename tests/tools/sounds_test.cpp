// The generated sound effects: the 52 files the game asks for by id, each decoding as mono
// 44.1 kHz, loud enough to hear and never at full scale, faded at both ends (the two loops
// instead join without a click), the far-away variants duller and quieter, and a few shapes
// that show each sound is what it names.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <map>

#include "Generators.h"
#include "Sounds.h"
#include "game/framework/AudioController.h"
#include "support/TestEnv.h"
#include "tools/AudioCheck.h"

namespace {

using audiocheck::Decoded;

// The files the game asks for, by its sound ids 1..52 in order.
std::vector<std::string> gameSoundNames()
{
    std::vector<std::string> names;
    for (int id = 1; id <= vo::AudioController::kSoundCount; ++id)
        names.push_back(vo::AudioController::soundName(id));
    return names;
}

const std::vector<std::string> kIdOrder = gameSoundNames();

// The effects written once for the whole program (they take a moment to make).
class SoundsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Each test may run in its own process at the same time: a folder of our own.
        std::string pattern = ::testing::TempDir() + "sounds_test_XXXXXX";
        dir = new std::string(mkdtemp(pattern.data()) ? pattern : ::testing::TempDir() + "sounds_test");
        datagen::Output out(*dir);
        written = datagen::makeSounds(out);
        files = new std::map<std::string, Decoded>;
        for (const std::string& name : kIdOrder)
            (*files)[name] = audiocheck::decode(out.path("sfx/" + name + ".wav"), true);
    }
    static void TearDownTestSuite()
    {
        std::error_code ec;
        std::filesystem::remove_all(*dir, ec);
        delete files;
        delete dir;
    }
    static const Decoded& file(const std::string& name) { return files->at(name); }

    static std::string* dir;
    static std::map<std::string, Decoded>* files;
    static bool written;
};

std::string* SoundsTest::dir = nullptr;
std::map<std::string, Decoded>* SoundsTest::files = nullptr;
bool SoundsTest::written = false;

bool isDistant(const std::string& name)
{
    return name.size() > 4 && name.compare(name.size() - 4, 4, "dist") == 0;
}

TEST_F(SoundsTest, TheGeneratorWritesTheFiftyTwoNamesInIdOrder)
{
    ASSERT_TRUE(written);
    const auto& names = datagen::sounds::names();
    ASSERT_EQ(kIdOrder.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(kIdOrder[i], names[i]) << "id " << i + 1;
    EXPECT_TRUE(datagen::sounds::render("sndnothing").empty());
}

TEST_F(SoundsTest, EveryEffectDecodesAsShortMonoAtAHeardLevelBelowFullScale)
{
    for (const std::string& name : kIdOrder) {
        const Decoded& d = file(name);
        ASSERT_TRUE(d.ok) << name << " does not decode";
        EXPECT_EQ(1, d.channels) << name;
        EXPECT_EQ(44100, d.rate) << name;
        const double seconds = static_cast<double>(d.frames()) / d.rate;
        // The heal tick is restarted every step, so it is at most one step long.
        const bool tick = name == "sndheal";
        EXPECT_GE(seconds, tick ? 0.015 : 0.04) << name;
        EXPECT_LE(seconds, tick ? 1.0 / 30.0 : 4.5) << name;
        EXPECT_LT(d.maxAbsPcm, 32767 * 0.8) << name << " is too hot (peak " << d.maxAbsPcm << ")";
        // At the common peak level, or lower where the sound is dense enough to reach the
        // RMS limit first.
        const bool far = isDistant(name);
        const float level = far ? datagen::sounds::kDistantLevel : datagen::sounds::kLevel;
        const float rmsLimit = far ? datagen::sounds::kDistantMaxRms : datagen::sounds::kMaxRms;
        const float p = audiocheck::peakOf(d.samples);
        const double r = audiocheck::rmsOf(d.samples);
        EXPECT_LE(p, level + 0.005f) << name << " peak";
        EXPECT_LE(r, rmsLimit + 0.005) << name << " RMS";
        EXPECT_TRUE(p >= level - 0.01f || r >= rmsLimit - 0.01)
            << name << " is quieter than it should be: peak " << p << ", RMS " << r;
        EXPECT_GT(r, 0.02) << name << " is nearly silent";
    }
}

TEST_F(SoundsTest, OneShotsFadeAtBothEndsAndLoopsJoinWithoutAClick)
{
    for (const std::string& name : kIdOrder) {
        const Decoded& d = file(name);
        ASSERT_TRUE(d.ok) << name;
        const std::vector<float>& s = d.samples;
        if (datagen::sounds::loops(name)) {
            // A loop keeps its level to the very ends and its seam is like any other step.
            const size_t edge = 441;
            const double whole = audiocheck::rmsOf(s);
            EXPECT_GT(audiocheck::rmsOf(s, 0, edge), 0.5 * whole) << name << " fades in";
            EXPECT_GT(audiocheck::rmsOf(s, s.size() - edge, edge), 0.5 * whole) << name << " fades out";
            EXPECT_LT(audiocheck::seamRatio(s), 1.0) << name << " clicks at its seam";
        } else {
            EXPECT_LT(std::fabs(s.front()), 0.002f) << name << " starts with a click";
            EXPECT_LT(std::fabs(s.back()), 0.002f) << name << " ends with a click";
        }
    }
    EXPECT_TRUE(datagen::sounds::loops("sndlaser"));
    EXPECT_TRUE(datagen::sounds::loops("sndprojector"));
    EXPECT_FALSE(datagen::sounds::loops("sndbullet"));
}

TEST_F(SoundsTest, FarAwayVariantsAreQuieterAndDullerThanTheNearSound)
{
    const std::pair<const char*, const char*> pairs[] = {
        {"sndacespawn", "sndacespawndist"}, {"sndebullet", "sndebulletdist"},
        {"sndebullet2", "sndebullet2dist"}, {"sndmisspawn", "sndmisspawndist"},
    };
    for (const auto& [nearName, farName] : pairs) {
        const Decoded& n = file(nearName);
        const Decoded& f = file(farName);
        const double nearHigh = audiocheck::highShare(n.samples, 3000.0, 44100);
        const double farHigh = audiocheck::highShare(f.samples, 3000.0, 44100);
        EXPECT_LT(audiocheck::rmsOf(f.samples), 0.7 * audiocheck::rmsOf(n.samples)) << farName;
        EXPECT_LT(farHigh, 0.5 * nearHigh)
            << farName << " keeps " << farHigh << " of its energy above 3 kHz, " << nearName
            << " " << nearHigh;
    }
}

TEST_F(SoundsTest, ShapesMatchWhatTheSoundsName)
{
    // Booms carry their weight low; shots and hits are bright and over quickly.
    for (const char* name : {"sndcannon", "sndcannonexplo", "sndexplom", "sndnuke", "sndboatdie",
                             "sndplayerdie"}) {
        const double low = audiocheck::lowShare(file(name).samples, 200.0, 44100);
        EXPECT_GT(low, 0.3) << name << " has only " << low << " of its energy below 200 Hz";
    }
    for (const char* name : {"sndbullet", "sndhit1", "sndhit4", "sndspread", "sndebullet"}) {
        const Decoded& d = file(name);
        const double first = audiocheck::rmsOf(d.samples, 0, 2205);
        const double rest = audiocheck::rmsOf(d.samples, 2205);
        EXPECT_GT(first, 2.0 * rest) << name << " is not a sharp transient";
        EXPECT_LE(d.frames(), 44100u / 5) << name << " is too long for a shot";
    }
    // Menu blips are tones: their note stands far above a neighbouring frequency.
    struct Tone { const char* name; double hz; } tones[] = {
        {"sndmove", 660.0}, {"sndadd1", 880.0}, {"snddeny", 150.0},
    };
    for (const Tone& t : tones) {
        const Decoded& d = file(t.name);
        const double on = audiocheck::powerAt(d.samples, t.hz, 44100);
        const double off = audiocheck::powerAt(d.samples, t.hz * 1.37, 44100);
        EXPECT_GT(on, 20.0 * off) << t.name << " at " << t.hz << " Hz";
    }
    // Splashes fall in pitch: more high energy early than late.
    for (const char* name : {"sndsplashl", "sndsplashm"}) {
        const std::vector<float>& s = file(name).samples;
        const size_t half = s.size() / 3;
        const std::vector<float> early(s.begin(), s.begin() + static_cast<long>(half));
        const std::vector<float> late(s.begin() + static_cast<long>(half), s.end());
        EXPECT_GT(audiocheck::highShare(early, 1500.0, 44100),
                  audiocheck::highShare(late, 1500.0, 44100)) << name << " does not fall";
    }
}

// The loudest 10 ms of a sound, as RMS.
double loudestWindow(const std::vector<float>& s, size_t window)
{
    double best = 0.0;
    for (size_t at = 0; at + window <= s.size(); at += window / 4)
        best = std::max(best, audiocheck::rmsOf(s, at, window));
    return best;
}

TEST_F(SoundsTest, ShortBlipsAndTheBoostDieAwayInsteadOfStopping)
{
    const size_t window = 441; // 10 ms
    for (const char* name : {"sndmove", "sndadd1", "sndadd2", "sndadd3", "sndmisempty",
                             "sndcombowarn", "snddeny", "sndmisspawn", "sndswap", "sndpopup",
                             "sndboost"}) {
        const std::vector<float>& s = file(name).samples;
        ASSERT_GT(s.size(), 3 * window) << name;
        const double loud = loudestWindow(s, window);
        const double last = audiocheck::rmsOf(s, s.size() - window, window);
        const double before = audiocheck::rmsOf(s, s.size() - 3 * window, window);
        // The last 10 ms lie some 30 dB under the sound's loudest, and the release was
        // already well on its way 20 ms earlier.
        EXPECT_LT(last, 0.03 * loud) << name << " ends at " << 20.0 * std::log10(last / loud) << " dB";
        EXPECT_LT(before, 0.3 * loud) << name << " is still at " << 20.0 * std::log10(before / loud)
                                      << " dB 30 ms before its end";
    }
}

TEST_F(SoundsTest, TheHealTickIsOverWithinOneStepAndTheLaunchIsAThumpAndARisingRush)
{
    // Heard in 33 ms pieces thirty times a second: it is struck at once and silent before the
    // next step restarts it.
    const std::vector<float>& heal = file("sndheal").samples;
    ASSERT_LE(heal.size(), 44100u / 30) << "longer than one step";
    const double head = audiocheck::rmsOf(heal, 0, 441);
    EXPECT_GT(head, 0.1) << "the tick is not struck at its start";
    EXPECT_LT(audiocheck::rmsOf(heal, heal.size() - 220, 220), 0.05 * head) << "the tick rings into the next step";

    const std::vector<float>& launch = file("sndlaunch").samples;
    ASSERT_GT(launch.size(), 44100u / 2);
    const std::vector<float> start(launch.begin(), launch.begin() + 6615); // 150 ms
    EXPECT_GT(audiocheck::lowShare(start, 200.0, 44100), 0.4) << "no thump at the launch";
    auto band = [&](double from, double to) {
        return std::vector<float>(launch.begin() + static_cast<long>(from * 44100),
                                  launch.begin() + static_cast<long>(to * 44100));
    };
    const double early = audiocheck::highShare(band(0.25, 0.45), 1500.0, 44100);
    const double late = audiocheck::highShare(band(0.6, 0.8), 1500.0, 44100);
    EXPECT_GT(late, 1.5 * early) << "the rush does not rise: " << early << " then " << late;
    EXPECT_LT(audiocheck::highShare(launch, 6000.0, 44100), 0.1) << "hiss, not a rush of air";
}

} // namespace
