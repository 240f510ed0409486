#pragma once
// Surroundings of the sound tests: an engine root with its log captured line by line, a
// resource manager on a temporary data root, a scene with the engine's kinds, and sound
// files made here (WAV written byte by byte, Ogg Vorbis encoded by the audio library).
#include <gtest/gtest.h>

#include <SFML/Audio/OutputSoundFile.hpp>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Core.h"
#include "engine/Log.h"
#include "support/LoggedCoreTest.h"
#include "engine/audio/Speaker.h"
#include "engine/audio/SpeakerAudioImpl.h"
#include "engine/audio/SpeakerResource.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "support/TestEnv.h"

namespace audiotest {

inline std::string le(uint32_t value, int bytes)
{
    std::string s;
    for (int i = 0; i < bytes; ++i)
        s += static_cast<char>((value >> (8 * i)) & 0xFF);
    return s;
}

// A sine tone of 16-bit samples, interleaved over the channels.
inline std::vector<int16_t> tone(unsigned rate, unsigned channels, double seconds, double hz = 440.0)
{
    const size_t frames = static_cast<size_t>(rate * seconds);
    std::vector<int16_t> samples(frames * channels);
    for (size_t f = 0; f < frames; ++f) {
        const auto v = static_cast<int16_t>(8000.0 * std::sin(2.0 * 3.14159265358979 * hz * f / rate));
        for (unsigned c = 0; c < channels; ++c)
            samples[f * channels + c] = v;
    }
    return samples;
}

// A PCM WAV file holding the samples.
inline std::string makeWav(const std::vector<int16_t>& samples, unsigned rate, unsigned channels)
{
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    std::string wav = "RIFF" + le(36 + dataSize, 4) + "WAVE";
    wav += "fmt " + le(16, 4) + le(1, 2) + le(channels, 2) + le(rate, 4) + le(rate * channels * 2, 4)
           + le(channels * 2, 2) + le(16, 2);
    wav += "data" + le(dataSize, 4);
    for (int16_t s : samples)
        wav += le(static_cast<uint16_t>(s), 2);
    return wav;
}

inline std::string makeWavTone(double seconds, unsigned rate = 22050, unsigned channels = 1)
{
    return makeWav(tone(rate, channels, seconds), rate, channels);
}

// An Ogg Vorbis file of a tone, encoded by the audio library through a scratch file.
inline std::string makeOgg(double seconds, unsigned rate = 22050, unsigned channels = 1)
{
    const std::string scratch = "scratch_tone.ogg";
    {
        sf::OutputSoundFile out;
        if (!out.openFromFile(scratch, rate, channels))
            return std::string();
        const std::vector<int16_t> samples = tone(rate, channels, seconds);
        out.write(samples.data(), samples.size());
    }
    std::string bytes = testenv::readFile(scratch);
    std::remove(scratch.c_str());
    return bytes;
}

using testenv::eventually;

class AudioTest : public testenv::LoggedCoreTest {
protected:
    void SetUp() override
    {
        LoggedCoreTest::SetUp();
        manager = std::make_shared<eng::ResourceManager>(core, eng::Path(dataRoot));
        scene = std::make_shared<eng::Scene>(256);
        scene->initialize(core);
        captured.str("");
    }

    void TearDown() override
    {
        scene.reset();
        manager.reset();
        LoggedCoreTest::TearDown();
    }

    std::shared_ptr<eng::SpeakerResource> loadSound(const std::string& path, const std::string& bytes)
    {
        testenv::writeFile(dataRoot + path, bytes);
        return std::dynamic_pointer_cast<eng::SpeakerResource>(
            manager->getResource(eng::Path(path), eng::SpeakerResource::staticType()));
    }

    // A speaker in a group of its own under the root, bound to the resource (if any).
    std::shared_ptr<eng::Speaker> makeSpeaker(const std::shared_ptr<eng::Resource>& resource,
                                              const std::string& name = "speaker")
    {
        auto group = scene->addComponent<eng::Group>(std::weak_ptr<eng::Group>(), name + "Group");
        auto speaker = scene->addComponent<eng::Speaker>(group, name);
        if (resource)
            speaker->bind(resource);
        return speaker;
    }

    std::shared_ptr<eng::ResourceManager> manager;
    std::shared_ptr<eng::Scene> scene;
};

} // namespace audiotest
