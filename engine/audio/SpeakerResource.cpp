#include "engine/audio/SpeakerResource.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include <vector>

#include "engine/Log.h"
#include "engine/audio/SfmlBuffer.h"
#include "engine/resources/FileCache.h"

namespace eng {

namespace {

const char oggTag[4] = {'O', 'g', 'g', 'S'};

std::string nameOf(const SpeakerResourceData& payload, const CachedFile& file)
{
    if (payload.resource)
        return payload.resource->getPath().text();
    return file.pathText();
}

void warn(const char* what, const std::string& name)
{
    defaultLog << LogLevel::Warning << what << name << LogEnd;
}

// Decodes the whole file in steps, so a header that claims more samples than the bytes hold
// costs nothing. Empty when the bytes don't decode or hold no samples.
std::shared_ptr<sf::SoundBuffer> decode(const std::string& bytes)
{
    sf::InputSoundFile input;
    if (!input.openFromMemory(bytes.data(), bytes.size()))
        return nullptr;
    const unsigned channels = input.getChannelCount();
    const unsigned rate = input.getSampleRate();
    if (channels == 0 || rate == 0)
        return nullptr;
    std::vector<sf::Int16> samples;
    const size_t step = size_t(4096) * channels;
    while (samples.size() < maxDecodedSamples) {
        const size_t at = samples.size();
        samples.resize(at + step);
        const sf::Uint64 got = input.read(samples.data() + at, step);
        samples.resize(at + static_cast<size_t>(got));
        if (got == 0)
            break;
    }
    // Only whole frames.
    samples.resize(samples.size() - samples.size() % channels);
    if (samples.empty())
        return nullptr;
    auto buffer = std::make_shared<sf::SoundBuffer>();
    if (!buffer->loadFromSamples(samples.data(), samples.size(), channels, rate))
        return nullptr;
    return buffer;
}

// True when the bytes open as a sound the music can stream.
bool opensAsStream(const std::shared_ptr<sfmlhelpers::SfmlBuffer>& stream)
{
    auto probe = stream->share();
    sf::InputSoundFile input;
    return input.openFromStream(*probe) && input.getChannelCount() != 0 && input.getSampleRate() != 0;
}

} // namespace

SpeakerResource::SpeakerResource(const Path& path) : Resource(path), m_data(new SpeakerResourceData)
{
    m_data->resource = this;
}

SpeakerResource::~SpeakerResource() = default;

void SpeakerResource::loadFile(CachedFile& file)
{
    readSoundFile(*m_data, file);
}

void readSoundFile(SpeakerResourceData& payload, CachedFile& file)
{
    payload.buffer.reset();
    payload.stream.reset();
    payload.streaming = false;

    const std::string bytes = file.contents();
    const std::string name = nameOf(payload, file);
    if (bytes.size() >= 4 && bytes.compare(0, 4, oggTag, 4) == 0) {
        payload.fullPath = payload.resource ? payload.resource->getFullPath().text() : file.pathText();
        payload.streaming = true;
        auto stream = std::make_shared<sfmlhelpers::SfmlBuffer>(std::make_shared<const std::string>(bytes));
        if (opensAsStream(stream))
            payload.stream = std::move(stream);
        else
            warn("Sound file could not be opened for streaming: ", name);
        return;
    }
    if (bytes.empty()) {
        warn("Sound file is empty: ", name);
        return;
    }
    payload.buffer = decode(bytes);
    if (!payload.buffer)
        warn("Sound file could not be decoded: ", name);
}

} // namespace eng
