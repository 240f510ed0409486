#pragma once
#include <memory>
#include <string>

#include "engine/resources/Resource.h"
#include "engine/scene/Types.h"

namespace sf {
class SoundBuffer;
}

namespace eng {

class CachedFile;
class SpeakerResource;
namespace sfmlhelpers {
class SfmlBuffer;
}

// What a sound file leaves after loading: decoded samples for an effect, or the compressed
// bytes of an Ogg file for music that is decoded while it plays.
struct SpeakerResourceData {
    // Decoded samples; empty for streamed files and for files that did not decode.
    std::shared_ptr<sf::SoundBuffer> buffer;
    bool streaming = false;
    // The file's full path text (streamed files).
    std::string fullPath;
    SpeakerResource* resource = nullptr;
    // The Ogg bytes; every music that plays them reads through a stream of its own over them.
    std::shared_ptr<sfmlhelpers::SfmlBuffer> stream;
};

// A sound file played by Speaker components. An Ogg file (first bytes "OggS") is kept whole
// and streamed when played; any other file is decoded whole when it loads.
class SpeakerResource : public Resource {
public:
    explicit SpeakerResource(const Path& path);
    ~SpeakerResource() override;
    static int staticType() { return static_cast<int>(ResourceType::SpeakerResource); }
    int getType() const override { return staticType(); }
    void loadFile(CachedFile& file) override;

    const SpeakerResourceData& data() const { return *m_data; }

private:
    std::unique_ptr<SpeakerResourceData> m_data;
};

// Reads a sound file into the payload, replacing its sample buffer or stream. A file that is
// empty, can't be decoded or can't be opened as a stream leaves neither, and logs a Warning
// naming the file.
void readSoundFile(SpeakerResourceData& payload, CachedFile& file);

// Upper bound on the samples decoded from one file (all channels together): about twelve
// minutes of stereo at 44.1 kHz. Longer files are cut there.
constexpr size_t maxDecodedSamples = size_t(64) << 20;

} // namespace eng
