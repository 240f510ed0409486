// The generated music: the sequencer's timing and wrap-around, and the tracks in the assembled
// data root: the sixteen run layers have exactly one length and loop without a click, nothing
// clips or is silent, and each engine's track sits in its own key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "Music.h"
#include "Sequencer.h"
#include "support/TestEnv.h"
#include "tools/AudioCheck.h"

namespace {

using audiocheck::Decoded;
using datagen::seq::Loop;
using datagen::seq::Scale;
using datagen::seq::Timing;

TEST(SequencerTest, StepsSpreadExactlyOverTheLoopAtEveryTempo)
{
    struct Case { size_t frames; int bars, beats; } cases[] = {
        {datagen::music::kRunLoopFrames, 20, 4}, {datagen::music::kRunLoopFrames, 24, 3},
        {datagen::music::kRunLoopFrames, 28, 4}, {1000, 3, 4}, // steps of a fraction of a frame
    };
    for (const Case& c : cases) {
        Timing t;
        t.loopFrames = c.frames;
        t.bars = c.bars;
        t.beatsPerBar = c.beats;
        EXPECT_EQ(0u, t.stepFrame(0));
        EXPECT_EQ(c.frames, t.stepFrame(t.totalSteps())) << c.bars << " bars";
        size_t last = 0;
        for (long s = 1; s <= t.totalSteps(); ++s) {
            const size_t f = t.stepFrame(s);
            const double exact = static_cast<double>(s) * c.frames / t.totalSteps();
            EXPECT_LE(static_cast<double>(f), exact);
            EXPECT_GT(static_cast<double>(f), exact - 1.0);
            EXPECT_GE(f, last);
            last = f;
        }
    }
}

TEST(SequencerTest, ScalesAndPatternsGiveTheNotesWritten)
{
    const Scale minor = Scale::minor(52); // E minor from E3
    struct Case { int degree, midi; } cases[] = {
        {0, 52}, {2, 55}, {4, 59}, {7, 64}, {-1, 50}, {-7, 40}, {9, 67},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.midi, minor.note(c.degree)) << "degree " << c.degree;

    const auto notes = datagen::seq::notesOf("0--.b-X.o");
    ASSERT_EQ(4u, notes.size());
    EXPECT_EQ(0, notes[0].step);
    EXPECT_EQ(3, notes[0].length);
    EXPECT_EQ(-2, notes[1].degree);
    EXPECT_EQ(2, notes[1].length);
    EXPECT_TRUE(notes[2].accent);
    EXPECT_TRUE(notes[3].open);
    EXPECT_EQ(1, datagen::seq::notesOf("-.-0").size()); // a hold after a rest holds nothing
}

TEST(SequencerTest, ASoundPastTheEndOfTheLoopContinuesAtItsStart)
{
    Loop loop(100);
    datagen::synth::Buffer tone(30, 1.0f);
    loop.add(tone, 90, 1.0f, -1.0f); // all left
    for (size_t i = 0; i < 100; ++i) {
        const bool covered = i >= 90 || i < 20;
        EXPECT_NEAR(covered ? 1.0f : 0.0f, loop.left()[i], 1e-6f) << "frame " << i;
        EXPECT_NEAR(0.0f, loop.right()[i], 1e-6f) << "frame " << i;
    }
    loop.echo(50, 0.5f, 0.5f, 2); // first tap crosses to the right, wrapping as well
    EXPECT_NEAR(0.5f, loop.right()[45], 1e-6f);
    EXPECT_NEAR(0.0f, loop.right()[30], 1e-6f);
}

// The files of the assembled data root, decoded once for the program.
class MusicFilesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        files = new std::map<std::string, Decoded>;
        for (const auto& f : datagen::music::trackFiles())
            (*files)[f.path] = audiocheck::decode(testenv::builtDataDir() + "/" + f.path);
    }
    static void TearDownTestSuite() { delete files; }
    static const Decoded& file(const std::string& path) { return files->at(path); }

    static std::map<std::string, Decoded>* files;
};

std::map<std::string, Decoded>* MusicFilesTest::files = nullptr;

TEST_F(MusicFilesTest, TheGameFindsEveryTrackByItsName)
{
    std::vector<std::string> expected;
    for (const char* layer : {"bass", "drums", "lead"})
        for (int k = 1; k <= 5; ++k)
            expected.push_back(std::string("bgm/volandro_") + layer + std::to_string(k) + ".ogg");
    expected.push_back("bgm/volandro_drums_alarm.ogg");
    for (const char* single : {"hangar", "pause", "uvromer", "unknown"})
        expected.push_back(std::string("bgm/volandro__") + single + ".ogg");
    std::vector<std::string> made;
    int runLayers = 0;
    for (const auto& f : datagen::music::trackFiles()) {
        made.push_back(f.path);
        runLayers += f.runLayer ? 1 : 0;
    }
    std::sort(expected.begin(), expected.end());
    std::sort(made.begin(), made.end());
    EXPECT_EQ(expected, made);
    EXPECT_EQ(16, runLayers);
}

TEST_F(MusicFilesTest, RunLayersShareOneLengthAndEveryTrackDecodesAsStereo)
{
    for (const auto& f : datagen::music::trackFiles()) {
        const Decoded& d = file(f.path);
        ASSERT_TRUE(d.ok) << f.path << " does not decode";
        EXPECT_EQ(2, d.channels) << f.path;
        EXPECT_EQ(44100, d.rate) << f.path;
        const double seconds = static_cast<double>(d.frames()) / d.rate;
        if (f.runLayer) {
            EXPECT_EQ(datagen::music::kRunLoopFrames, d.frames()) << f.path << " frames";
            EXPECT_EQ(0u, d.frames() % static_cast<size_t>(f.bars)) << f.path << " bars";
        }
        EXPECT_GE(seconds, 20.0) << f.path;
        EXPECT_LE(seconds, 65.0) << f.path;
    }
}

TEST_F(MusicFilesTest, TracksAreHeardNeverClipAndLoopWithoutAClick)
{
    for (const auto& f : datagen::music::trackFiles()) {
        const Decoded& d = file(f.path);
        ASSERT_TRUE(d.ok) << f.path;
        const float p = audiocheck::peakOf(d.samples);
        EXPECT_LT(p, 0.95f) << f.path << " peak";
        for (int c = 0; c < 2; ++c) {
            const std::vector<float> s = d.channel(c);
            EXPECT_GT(audiocheck::rmsOf(s), 0.03) << f.path << " channel " << c;
            EXPECT_LT(audiocheck::barSeamRatio(s, f.bars), 1.5)
                << f.path << " channel " << c << " clicks at its seam";
            // Sound all through: no stretch of ten seconds falls silent.
            for (size_t at = 0; at + 441000 <= s.size(); at += 441000)
                EXPECT_GT(audiocheck::rmsOf(s, at, 441000), 0.01) << f.path << " at " << at;
        }
    }
}

TEST_F(MusicFilesTest, NoTrackCarriesADcOffset)
{
    for (const auto& f : datagen::music::trackFiles()) {
        const Decoded& d = file(f.path);
        ASSERT_TRUE(d.ok) << f.path;
        for (int c = 0; c < 2; ++c) {
            const std::vector<float> s = d.channel(c);
            double mean = 0.0;
            for (float v : s)
                mean += v;
            mean /= static_cast<double>(std::max<size_t>(1, s.size()));
            EXPECT_LT(std::fabs(mean), 0.002) << f.path << " channel " << c << " mean " << mean;
        }
    }
}

// The game plays a run track as its three layers at once, each at a gain up to 1 (bass and
// drums always near full, the lead at full while the plane is healthy), and brings the alarm
// drums in at full gain when health runs low, while the lead is still fading to half.
TEST_F(MusicFilesTest, TheLoudestMixesTheGamePlaysStayUnderOneDecibelBelowFullScale)
{
    const float ceiling = std::pow(10.0f, -1.0f / 20.0f);
    const Decoded& alarm = file("bgm/volandro_drums_alarm.ogg");
    ASSERT_TRUE(alarm.ok);
    for (int k = 1; k <= 5; ++k) {
        const std::string n = std::to_string(k);
        const Decoded& bass = file("bgm/volandro_bass" + n + ".ogg");
        const Decoded& drums = file("bgm/volandro_drums" + n + ".ogg");
        const Decoded& lead = file("bgm/volandro_lead" + n + ".ogg");
        ASSERT_TRUE(bass.ok && drums.ok && lead.ok) << "track " << k;
        const size_t count = std::min({bass.samples.size(), drums.samples.size(), lead.samples.size(),
                                       alarm.samples.size()});
        float layers = 0.0f, withAlarm = 0.0f;
        for (size_t i = 0; i < count; ++i) {
            const float three = bass.samples[i] + drums.samples[i] + lead.samples[i];
            layers = std::max(layers, std::fabs(three));
            withAlarm = std::max(withAlarm, std::fabs(three + alarm.samples[i]));
        }
        EXPECT_LT(layers, ceiling) << "track " << k << ": the three layers peak at " << layers;
        EXPECT_LT(withAlarm, ceiling) << "track " << k << ": with the alarm the mix peaks at " << withAlarm;
    }
}

// Energy of each pitch class (C = 0) among the bass notes' fundamentals, 65-250 Hz, summed
// over short windows (so notes of one pitch add up whatever their phase).
std::vector<double> lowChroma(const std::vector<float>& s)
{
    std::vector<double> chroma(12, 0.0);
    const size_t window = 16384;
    for (int pc = 0; pc < 12; ++pc)
        for (int octave = 2; octave <= 3; ++octave) {
            const double hz = 440.0 * std::pow(2.0, (12 * octave + pc - 57) / 12.0);
            for (size_t at = 0; at + window <= std::min<size_t>(s.size(), 44100 * 20); at += window)
                chroma[static_cast<size_t>(pc)] += audiocheck::powerAt(s, hz, 44100, at, window);
        }
    return chroma;
}

double shareIn(const std::vector<double>& chroma, const std::vector<int>& scale)
{
    double in = 0.0, all = 0.0;
    for (int pc = 0; pc < 12; ++pc) {
        all += chroma[static_cast<size_t>(pc)];
        if (std::find(scale.begin(), scale.end(), pc) != scale.end())
            in += chroma[static_cast<size_t>(pc)];
    }
    return all > 0.0 ? in / all : 0.0;
}

double similarity(const std::vector<double>& a, const std::vector<double>& b)
{
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (size_t i = 0; i < a.size(); ++i) {
        ab += a[i] * b[i];
        aa += a[i] * a[i];
        bb += b[i] * b[i];
    }
    return aa > 0.0 && bb > 0.0 ? ab / std::sqrt(aa * bb) : 1.0;
}

TEST_F(MusicFilesTest, EachEngineTrackSitsInItsOwnKey)
{
    // E minor, F sharp minor, D phrygian, G lydian, C harmonic minor (pitch classes, C = 0).
    const std::vector<int> scales[] = {
        {4, 6, 7, 9, 11, 0, 2}, {6, 8, 9, 11, 1, 2, 4}, {2, 3, 5, 7, 9, 10, 0},
        {7, 9, 11, 1, 2, 4, 6}, {0, 2, 3, 5, 7, 8, 11},
    };
    std::vector<std::vector<double>> chromas;
    for (int k = 0; k < 5; ++k) {
        const std::string path = "bgm/volandro_bass" + std::to_string(k + 1) + ".ogg";
        const Decoded& d = file(path);
        ASSERT_TRUE(d.ok) << path;
        chromas.push_back(lowChroma(d.channel(0)));
        EXPECT_GT(shareIn(chromas.back(), scales[k]), 0.8) << path << " strays from its scale";
    }
    // Different keys and progressions weigh the twelve pitch classes differently.
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b)
            EXPECT_LT(similarity(chromas[a], chromas[b]), 0.8)
                << "bass " << a + 1 << " and bass " << b + 1 << " use the same notes";
}

} // namespace
