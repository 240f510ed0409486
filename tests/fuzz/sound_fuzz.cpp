// Hands arbitrary bytes to the sound resource's reader: decoded whole when not Ogg, opened
// for streaming when Ogg. A streamable file is then read a little through a stream of its
// own, as a playing music would. Nothing may crash, hang or read past the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <string>

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/System/Err.hpp>

#include "engine/audio/SfmlBuffer.h"
#include "engine/audio/SpeakerResource.h"
#include "engine/resources/FileCache.h"

namespace {

// Swallows the audio library's own error messages.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    static NullBuffer quiet;
    sf::err().rdbuf(&quiet);
    // Keeps the audio library's device open between inputs instead of opening it anew for
    // every decoded file.
    static sf::SoundBuffer keepDeviceOpen;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    eng::SpeakerResource resource{eng::Path("fuzz.snd")};
    eng::CachedFile file(0, eng::Path("fuzz.snd"));
    file.setData(std::string(reinterpret_cast<const char*>(data), size));
    resource.loadFile(file);

    if (const auto& stream = resource.data().stream) {
        auto own = stream->share();
        sf::InputSoundFile input;
        if (input.openFromStream(*own)) {
            sf::Int16 samples[4096];
            for (int i = 0; i < 8 && input.read(samples, 4096) != 0; ++i) {
            }
            input.seek(0);
        }
    }
    return 0;
}
