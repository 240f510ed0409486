/*
 * Holds interleaved signed 16-bit samples in a shared GrowingHeap store, together with their rate
 * and channel count. setSamples and setSamplesFromBytes copy samples in, setSampleStore adopts a
 * store as given, and clear and the failure paths zero rate and channels and release the store.
 * Frame counts are always worked out from the store's byte size, so the store's length is the
 * single record of how much sound there is.
 */
#include "engine/audio/AudioFormat.h"

#include <cstring>
#include <limits>

namespace eng {

void AudioFormat::dropSamples()
{
    // Zeroing rate and channels is enough to make hasSamples and getFrameCount answer "nothing",
    // even while other owners keep the store alive.
    m_sampleRate = 0;
    m_channelCount = 0;
    m_samples.reset();
}

void AudioFormat::setSamples(unsigned channelCount, unsigned sampleRate, size_t frameCount, const int16_t* samples)
{
    m_sampleRate = sampleRate;
    m_channelCount = channelCount;
    // The last test keeps frames x channels x 2 from overflowing size_t, so the byte count below
    // is exact.
    if (frameCount == 0 || sampleRate == 0 || channelCount == 0 || !samples
        || frameCount > std::numeric_limits<size_t>::max() / 2 / channelCount) {
        // Rate and channels were already stored above; dropping them here zeroes them again.
        dropSamples();
        return;
    }
    // For example, 3 stereo frames give 3 x 2 x 2 = 12 bytes.
    const size_t bytes = frameCount * channelCount * 2;
    // A store of another size is replaced rather than resized: it may be shared.
    if (!m_samples || m_samples->size() != bytes)
        m_samples = GrowingHeap::create(bytes);
    // Creation may fail or give a store of another size; copying would then overrun it.
    if (!m_samples || m_samples->size() != bytes || !m_samples->data()) {
        dropSamples();
        return;
    }
    m_hasSamples = true;
    std::memcpy(m_samples->data(), samples, bytes);
}

void AudioFormat::setSamplesFromBytes(unsigned channelCount, const std::string& bytes, unsigned sampleRate)
{
    if (channelCount == 0 || sampleRate == 0 || bytes.empty()) {
        dropSamples();
        return;
    }
    // Trailing bytes short of a whole frame are ignored. For example, 10 bytes of stereo give 10 /
    // 4 = 2 frames, and only 8 bytes are copied.
    const size_t frames = bytes.size() / (2 * static_cast<size_t>(channelCount));
    // The bytes need not be aligned for 16-bit reads: copy them into aligned samples first.
    std::unique_ptr<int16_t[]> aligned(new int16_t[frames * channelCount + 1]);
    std::memcpy(aligned.get(), bytes.data(), frames * channelCount * 2);
    // When the text holds less than one frame, frames is 0 and setSamples drops everything.
    setSamples(channelCount, sampleRate, frames, aligned.get());
}

void AudioFormat::setSampleStore(unsigned sampleRate, unsigned channelCount, std::shared_ptr<GrowingHeap> store)
{
    m_sampleRate = sampleRate;
    m_channelCount = channelCount;
    // The store is adopted without checking its size; hasSamples and getFrameCount check it when
    // they are asked.
    if (sampleRate == 0 || channelCount == 0) {
        clear();
        return;
    }
    m_hasSamples = true;
    m_samples = std::move(store);
}

void AudioFormat::clear()
{
    dropSamples();
}

bool AudioFormat::hasSamples() const
{
    return m_sampleRate != 0 && m_channelCount != 0 && m_samples && m_samples->size() != 0;
}

size_t AudioFormat::getFrameCount() const
{
    if (m_sampleRate == 0 || m_channelCount == 0 || !m_samples || m_samples->size() == 0)
        return 0;
    // Bytes to frames. For example, a 12-byte store with 2 channels gives 12 / 2 / 2 = 3 frames.
    return m_samples->size() / 2 / m_channelCount;
}

const int16_t* AudioFormat::getSamples() const
{
    // This is the raw store pointer, answered even while rate or channels are 0; callers pair it
    // with getFrameCount.
    return m_samples ? reinterpret_cast<const int16_t*>(m_samples->data()) : nullptr;
}

} // namespace eng
