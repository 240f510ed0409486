// A recording of the game's sound: a run's music and a few effects played through OpenAL
// Soft's wave-file output instead of a device. What the game plays must reach the output:
// the recording is not silent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "game/framework/AudioController.h"
#include "game/framework/GameAudioFixture.h"
#include "game/framework/Music.h"
#include "game/framework/Sound.h"

namespace {

// RMS of the samples of a WAV file as OpenAL Soft writes it (16-bit PCM or 32-bit float,
// plain or extensible), reading the data chunk to the end of the file: the sizes in the header
// are only final once the device has closed.
double recordedRms(const std::string& bytes, size_t& samples)
{
    samples = 0;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return -1.0;
    auto u16 = [&](size_t at) { return static_cast<unsigned>(static_cast<uint8_t>(bytes[at])) |
                                       static_cast<unsigned>(static_cast<uint8_t>(bytes[at + 1])) << 8; };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    unsigned format = 0, bits = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const size_t size = u32(at + 4);
        if (id == "fmt " && at + 8 + 16 <= bytes.size()) {
            format = u16(at + 8);
            bits = u16(at + 8 + 14);
            if (format == 0xFFFE && at + 8 + 26 <= bytes.size())
                format = u16(at + 8 + 24); // the sub-format's first two bytes
        } else if (id == "data") {
            double sum = 0.0;
            const size_t width = bits / 8;
            for (size_t p = at + 8; width && p + width <= bytes.size(); p += width, ++samples) {
                double v = 0.0;
                if (format == 3 && bits == 32) {
                    float f;
                    std::memcpy(&f, bytes.data() + p, 4);
                    v = f;
                } else if (format == 1 && bits == 16) {
                    v = static_cast<int16_t>(u16(p)) / 32768.0;
                }
                sum += v * v;
            }
            return samples ? std::sqrt(sum / static_cast<double>(samples)) : 0.0;
        }
        at += 8 + size + (size & 1);
    }
    return -1.0;
}

class AudioRecordingTest : public gameaudio::GameAudioTest {
protected:
    void SetUp() override
    {
        GameAudioTest::SetUp();
        // No sound has been made yet in this program, so the audio library starts on these.
        recording = root + "/flight.wav";
        testenv::writeFile(root + "/alsoft.conf", "[wave]\nfile = " + recording + "\n");
        setenv("ALSOFT_CONF", (root + "/alsoft.conf").c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }

    std::string recording;
};

TEST_F(AudioRecordingTest, AFlightsMusicAndEffectsReachTheOutput)
{
    auto audio = std::make_shared<vo::AudioController>();
    audio->init();
    auto music = vo::currentRoom->create<vo::Music>(0.0f, 0.0f);
    music->setLayerVolumes(1.0f, 1.0f, 1.0f, 0.5f);
    music->play(0);
    music->step();
    audio->play(vo::Sound::Bullet);
    audio->play(vo::Sound::Explosion);
    audio->play(vo::Sound::Laser, eng::Vector2f(0.0f, 0.0f), true);

    // About two seconds of output (stereo floats at 44.1 kHz or smaller samples).
    const bool recorded = gameaudio::eventually(
        [&] { return testenv::readFile(recording).size() > 2u * 44100u * 4u; }, 30.0);
    music->stop();
    audio.reset();
    music.reset();
    vo::currentRoom.reset();
    vo::scene.reset();
    vo::resourceManager.reset(); // the last sound gone, the output file is closed
    ASSERT_TRUE(recorded) << "nothing was written to " << recording;

    size_t samples = 0;
    const double rms = recordedRms(testenv::readFile(recording), samples);
    EXPECT_GT(samples, 44100u) << "a second at least";
    EXPECT_GT(rms, 0.01) << "the recording is silent";
}

} // namespace
