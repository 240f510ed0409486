#include "engine/audio/SpeakerResource.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include <algorithm>
#include <sstream>
#include <vector>

#include "engine/Log.h"
#include "engine/audio/SfmlBuffer.h"
#include "engine/resources/FileCache.h"
#include "engine/resources/StreamRead.h"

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

// The audio library's WAV reader divides by the sample size it took from the "fmt " chunk when
// it reaches the "data" chunk; a file whose "data" comes first would stop the program. Walks
// the chunks as that reader does and answers false for such a file only.
bool wavIsSafeToDecode(const std::string& bytes)
{
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return true; // not for the WAV reader
    std::istringstream in(bytes);
    const uint64_t size = bytes.size();
    uint64_t position = 12;
    for (;;) {
        in.clear();
        in.seekg(static_cast<std::streamoff>(position));
        char id[4];
        uint32_t chunkSize = 0;
        if (!readTag(in, id) || !readU32(in, chunkSize))
            return true; // the reader stops here
        if (std::string(id, 4) == "fmt ")
            return true; // from here on the reader either fails or knows its sample size
        if (std::string(id, 4) == "data")
            return false;
        position = std::min<uint64_t>(position + 8 + chunkSize, size);
    }
}

// Decodes the whole file in steps, so a header that claims more samples than the bytes hold
// costs nothing. Empty when the bytes don't decode or hold no samples.
std::shared_ptr<sf::SoundBuffer> decode(const std::string& bytes)
{
    if (!wavIsSafeToDecode(bytes))
        return nullptr;
    sf::InputSoundFile input;
    if (!input.openFromMemory(bytes.data(), bytes.size()))
        return nullptr;
    const unsigned channels = input.getChannelCount();
    const unsigned rate = input.getSampleRate();
    // The output takes at most eight channels (7.1).
    if (channels == 0 || channels > 8 || rate == 0)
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

    // Taken over, not copied: a streamed file is then held once, by its stream.
    std::string bytes = file.takeContents();
    const std::string name = nameOf(payload, file);
    if (bytes.size() >= 4 && bytes.compare(0, 4, oggTag, 4) == 0) {
        payload.fullPath = payload.resource ? payload.resource->getFullPath().text() : file.pathText();
        payload.streaming = true;
        auto stream = std::make_shared<sfmlhelpers::SfmlBuffer>(std::make_shared<const std::string>(std::move(bytes)));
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
