// Audio formats: samples handed to a speaker directly, their store and their frame count.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioFormat.h"

namespace {

std::vector<int16_t> ramp(size_t count)
{
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = static_cast<int16_t>(i * 3 - 100);
    return samples;
}

// Reads the store two bytes per sample; an odd trailing byte is dropped, and no store gives an
// empty vector.
std::vector<int16_t> stored(const eng::AudioFormat& format)
{
    const auto& store = format.getSampleStore();
    if (!store)
        return {};
    std::vector<int16_t> out(store->size() / 2);
    std::memcpy(out.data(), store->data(), out.size() * 2);
    return out;
}

struct SetSamplesCase {
    const char* name;
    unsigned channels;
    unsigned rate;
    size_t frames;
    bool keeps;
};

TEST(AudioFormatTest, SetSamplesKeepsWholeSamplesOnlyWithEveryCountNonZero)
{
    // A single zero among channels, rate and frames leaves the format empty: zero counts and no
    // store.
    const SetSamplesCase cases[] = {
        {"stereo", 2, 44100, 5, true},
        {"mono", 1, 8000, 10, true},
        {"no frames", 2, 44100, 0, false},
        {"no rate", 2, 0, 5, false},
        {"no channels", 0, 44100, 5, false},
    };
    const std::vector<int16_t> samples = ramp(10);
    for (const SetSamplesCase& c : cases) {
        eng::AudioFormat format;
        format.setSamples(c.channels, c.rate, c.frames, samples.data());
        EXPECT_EQ(format.hasSamples(), c.keeps) << c.name;
        EXPECT_EQ(format.samplesFlag(), c.keeps) << c.name;
        EXPECT_EQ(format.getSampleRate(), c.keeps ? c.rate : 0u) << c.name;
        EXPECT_EQ(format.getChannelCount(), c.keeps ? c.channels : 0u) << c.name;
        EXPECT_EQ(format.getFrameCount(), c.keeps ? c.frames : 0u) << c.name;
        if (c.keeps)
            EXPECT_EQ(stored(format), std::vector<int16_t>(samples.begin(), samples.begin() + c.frames * c.channels))
                << c.name;
        else
            EXPECT_FALSE(format.getSampleStore()) << c.name;
    }
}

TEST(AudioFormatTest, ALaterCallWithAnotherAmountGetsAStoreOfItsSize)
{
    eng::AudioFormat format;
    const std::vector<int16_t> small = ramp(4), large = ramp(4000);
    format.setSamples(2, 22050, 2, small.data());
    const auto first = format.getSampleStore();
    format.setSamples(2, 22050, 2000, large.data());
    EXPECT_EQ(format.getFrameCount(), 2000u);
    EXPECT_EQ(stored(format), large);
    // The first call needed 2 frames × 2 channels × 2 bytes = 8 bytes. The larger call got a new
    // store, so the old one stays at 8.
    EXPECT_EQ(first->size(), 8u) << "a store someone may share is not resized under them";
    format.setSamples(1, 22050, 3, small.data());
    EXPECT_EQ(stored(format), std::vector<int16_t>(small.begin(), small.begin() + 3));

    // The same amount again reuses the store.
    const auto third = format.getSampleStore();
    // 1 channel × 3 frames is the same amount as before, so the store is reused and overwritten
    // with the first 3 values of large.
    format.setSamples(1, 22050, 3, large.data());
    EXPECT_EQ(format.getSampleStore(), third);
    EXPECT_EQ(stored(format), std::vector<int16_t>(large.begin(), large.begin() + 3));
}

TEST(AudioFormatTest, SamplesFromBytesTakeWholeFramesOnly)
{
    const std::vector<int16_t> samples = ramp(6);
    std::string bytes(reinterpret_cast<const char*>(samples.data()), samples.size() * 2);
    eng::AudioFormat format;
    // A stereo frame is 4 bytes, so 15 bytes hold 3 whole frames and the 3 extra bytes are
    // dropped.
    format.setSamplesFromBytes(2, bytes + "xyz", 11025); // 15 bytes: three stereo frames
    EXPECT_EQ(format.getFrameCount(), 3u);
    EXPECT_EQ(stored(format), samples);

    format.setSamplesFromBytes(2, "", 11025);
    EXPECT_EQ(format.getChannelCount(), 0u);
    EXPECT_FALSE(format.getSampleStore());
    // Four channels need 8 bytes per frame, so 3 bytes make no frame.
    format.setSamplesFromBytes(4, "abc", 11025); // less than one frame
    EXPECT_FALSE(format.hasSamples());
    format.setSamplesFromBytes(0, bytes, 11025);
    EXPECT_EQ(format.getSampleRate(), 0u);
}

TEST(AudioFormatTest, SharedStoreAndClear)
{
    auto store = eng::GrowingHeap::create(8);
    eng::AudioFormat format;
    format.setSampleStore(16000, 2, store);
    EXPECT_TRUE(format.hasSamples());
    EXPECT_EQ(format.getSampleStore(), store);
    // 8 bytes at 2 channels of 2-byte samples make 8 / 4 = 2 frames.
    EXPECT_EQ(format.getFrameCount(), 2u);

    format.clear();
    EXPECT_FALSE(format.hasSamples());
    EXPECT_TRUE(format.samplesFlag()) << "clear leaves the flag";
    EXPECT_EQ(format.getFrameCount(), 0u);

    // A zero rate drops the shared store and resets the counts.
    format.setSampleStore(0, 2, store);
    EXPECT_FALSE(format.getSampleStore());
    EXPECT_EQ(format.getChannelCount(), 0u);
}

} // namespace
