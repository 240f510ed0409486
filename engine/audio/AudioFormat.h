#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Heap.h"

namespace eng {

// Sound handed to a speaker directly instead of through its resource: interleaved signed
// 16-bit samples, or encoded bytes of a sound file that the speaker streams.
class AudioFormat {
public:
    AudioFormat() = default;
    virtual ~AudioFormat() = default;
    AudioFormat(const AudioFormat&) = delete;
    AudioFormat& operator=(const AudioFormat&) = delete;

    // Hooks for formats that fill themselves; the engine calls neither.
    virtual void prepare(size_t frameCapacity) {}
    virtual void feed(const int16_t* samples, size_t count) {}

    // Stores rate and channel count; with frames, rate and channels all non-zero, copies
    // channels x frames samples into the sample store (made when there is none, replaced
    // when it holds another amount) and sets the has-samples flag. Otherwise rate and
    // channels become 0 and the store is dropped.
    void setSamples(unsigned channelCount, unsigned sampleRate, size_t frameCount, const int16_t* samples);
    // setSamples with frames = bytes / (2 x channels) for a non-zero channel count and rate
    // and a non-empty text; otherwise rate and channels become 0 and the store is dropped.
    void setSamplesFromBytes(unsigned channelCount, const std::string& bytes, unsigned sampleRate);
    // Stores rate and channel count and, when both are non-zero, shares the given store and
    // sets the has-samples flag; otherwise does what clear does.
    void setSampleStore(unsigned sampleRate, unsigned channelCount, std::shared_ptr<GrowingHeap> store);
    // Rate and channel count 0, store released; the has-samples flag is left as it is.
    void clear();

    unsigned getSampleRate() const { return m_sampleRate; }
    unsigned getChannelCount() const { return m_channelCount; }
    // Rate and channel count non-zero and a store holding bytes.
    bool hasSamples() const;
    // (bytes in the store / 2) / channels; 0 when rate or channels are 0 or the store is empty.
    size_t getFrameCount() const;
    const std::shared_ptr<GrowingHeap>& getSampleStore() const { return m_samples; }
    const int16_t* getSamples() const;
    // The flag set by the setters that stored samples.
    bool samplesFlag() const { return m_hasSamples; }

    // Encoded sound file bytes; a format that holds any is streamed instead of sampled.
    void setEncoded(std::string bytes) { m_encoded = std::move(bytes); }
    const std::string& getEncoded() const { return m_encoded; }

private:
    void dropSamples();

    bool m_hasSamples = false;
    std::string m_encoded;
    std::shared_ptr<GrowingHeap> m_samples;
    unsigned m_channelCount = 0;
    unsigned m_sampleRate = 0;
};

} // namespace eng
