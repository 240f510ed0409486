// The generator's sound writers: WAV and Ogg Vorbis files decode to exactly the frames written
// (the music layers rely on equal lengths), and the same samples give the same bytes.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>

#include "Output.h"
#include "support/TestEnv.h"

namespace {

// Each test gets a fresh root from testenv::TempDirTest, and the writers' files go under root/out.
class SoundWriterTest : public testenv::TempDirTest {};

// Counts frames by reading in 4096-frame chunks until a read returns none; returns -1 when
// libsndfile cannot open the file, leaving channels untouched.
long decodedFrames(const std::string& path, int& channels)
{
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f)
        return -1;
    std::vector<float> buf(4096 * 2);
    long total = 0;
    sf_count_t n;
    while ((n = sf_readf_float(f, buf.data(), 4096)) > 0)
        total += static_cast<long>(n);
    sf_close(f);
    channels = info.channels;
    return total;
}

TEST_F(SoundWriterTest, FilesDecodeToTheFramesWrittenAndRepeatByteForByte)
{
    datagen::Output out(root + "/out");
    // The frame counts probe chunk edges: c.ogg is exactly three 4096-frame reads, d.ogg is
    // shorter than one, and b.ogg is one second at 44100 Hz.
    struct Case { const char* path; int channels; size_t frames; bool ogg; } cases[] = {
        {"a.wav", 1, 1234, false}, {"b.ogg", 1, 44100, true}, {"c.ogg", 2, 4096 * 3, true},
        {"d.ogg", 2, 100, true},
    };
    for (const Case& c : cases) {
        // Samples are interleaved, so c.ogg holds 12288 frames times 2 channels, which is 24576
        // floats.
        std::vector<float> s(c.frames * c.channels);
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = 0.5f * std::sin(0.03f * static_cast<float>(i));
        auto write = [&](const std::string& p) {
            return c.ogg ? datagen::writeOgg(out, p, 44100, c.channels, s)
                         : datagen::writeWav(out, p, 44100, c.channels, s);
        };
        ASSERT_TRUE(write(c.path)) << c.path;
        // A second file from the same samples, so the byte comparison below can show the output
        // repeats.
        ASSERT_TRUE(write(std::string("again_") + c.path)) << c.path;
        int channels = 0;
        EXPECT_EQ(static_cast<long>(c.frames), decodedFrames(out.path(c.path), channels)) << c.path;
        EXPECT_EQ(c.channels, channels) << c.path;
        EXPECT_EQ(testenv::readFile(out.path(c.path)),
                  testenv::readFile(out.path(std::string("again_") + c.path)))
            << c.path << " differs between two writes";
    }
}

} // namespace
