// A machine without any sound output: the audio library finds no device, and speakers stay
// silent without crashing or hanging. One test only: the audio library reads its driver list
// once per process, before anything else in this program touches it.
#include <cstdlib>

#include <SFML/Audio/Music.hpp>

#include "AudioFixture.h"

namespace {

using audiotest::AudioTest;

TEST_F(AudioTest, WithoutAnOutputDeviceSpeakersStaySilent)
{
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    ASSERT_FALSE(eng::SpeakerAudioImpl::deviceAvailable());

    const auto effect = makeSpeaker(loadSound("sfx/beep.wav", audiotest::makeWavTone(0.5)), "effect");
    const auto music = makeSpeaker(loadSound("bgm/tone.ogg", audiotest::makeOgg(0.5)), "music");
    ASSERT_TRUE(std::dynamic_pointer_cast<eng::SpeakerResource>(effect->getResource())->data().buffer)
        << "decoding needs no device";
    ASSERT_TRUE(std::dynamic_pointer_cast<eng::SpeakerResource>(music->getResource())->data().stream);

    for (int round = 0; round < 3; ++round) {
        for (const auto& speaker : {effect, music}) {
            speaker->setVolume(0.5f);
            speaker->setPitch(2.0f);
            speaker->setLoop(true);
            speaker->play();
            EXPECT_FALSE(speaker->isPlaying());
            EXPECT_EQ(speaker->getPlayingOffset(), 0.0f);
            EXPECT_EQ(speaker->audio().sound(), nullptr);
            EXPECT_EQ(speaker->audio().music(), nullptr);
            scene->update();
            speaker->stop();
        }
    }
    EXPECT_EQ(countLines("Warning: No audio output device: speakers stay silent."), 1) << captured.str();
}

} // namespace
