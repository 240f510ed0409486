// Speakers on OpenAL's null output: effects decoded whole, music streamed from memory, the
// volume, pitch and placement rules, audio formats, and bad files as silent no-ops.
#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include "AudioFixture.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/SfmlBuffer.h"
#include "engine/scene/Transform.h"

namespace {

using audiotest::AudioTest;
using audiotest::eventually;
using audiotest::makeOgg;
using audiotest::makeWavTone;

// On top of AudioTest's setup, this fixture requires the null output to count as a device, because
// every test in this file plays audio.
class SpeakerTest : public AudioTest {
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        // An ASSERT failure in SetUp ends the test here, so the tests below never run when no
        // device is reported.
        ASSERT_TRUE(eng::SpeakerAudioImpl::deviceAvailable()) << "the null output should count as a device";
    }
};

TEST_F(SpeakerTest, WavEffectIsDecodedAtLoadAndPlaysUntilStopped)
{
    // One second at 22050 Hz on one channel, so the checks below expect 22050 samples.
    const auto resource = loadSound("sfx/beep.wav", makeWavTone(1.0, 22050, 1));
    ASSERT_TRUE(resource);
    const eng::SpeakerResourceData& data = resource->data();
    // A .wav is decoded whole at load: it is not streaming and has no stream, only a sample
    // buffer.
    EXPECT_FALSE(data.streaming);
    EXPECT_FALSE(data.stream);
    ASSERT_TRUE(data.buffer);
    EXPECT_EQ(data.buffer->getSampleCount(), 22050u);
    EXPECT_EQ(data.buffer->getSampleRate(), 22050u);
    EXPECT_EQ(data.buffer->getChannelCount(), 1u);

    const auto speaker = makeSpeaker(resource);
    EXPECT_FALSE(speaker->isPlaying());
    speaker->play();
    EXPECT_TRUE(speaker->isPlaying());
    ASSERT_NE(speaker->audio().sound(), nullptr);
    EXPECT_EQ(speaker->audio().music(), nullptr);
    // The sound points at the resource's own buffer, so every speaker on this resource plays the
    // same samples.
    EXPECT_EQ(speaker->audio().sound()->getBuffer(), data.buffer.get()) << "plays the shared samples";

    speaker->stop();
    EXPECT_FALSE(speaker->isPlaying());
    // stop drops the sound object itself, so the offset then reads 0.
    EXPECT_EQ(speaker->audio().sound(), nullptr);
    EXPECT_EQ(speaker->getPlayingOffset(), 0.0f);
}

TEST_F(SpeakerTest, OggMusicStreamsFromMemoryWithARisingOffset)
{
    const std::string ogg = makeOgg(4.0);
    // "OggS" is the signature that starts every Ogg page; it is checked before anything relies on
    // the generated bytes.
    ASSERT_EQ(ogg.compare(0, 4, "OggS"), 0);
    const auto resource = loadSound("bgm/tone.ogg", ogg);
    ASSERT_TRUE(resource);
    const eng::SpeakerResourceData& data = resource->data();
    EXPECT_TRUE(data.streaming);
    // A .ogg is kept as encoded bytes behind a stream whose size is the file's size.
    EXPECT_FALSE(data.buffer) << "music stays compressed";
    ASSERT_TRUE(data.stream);
    EXPECT_EQ(data.stream->getSize(), static_cast<int64_t>(ogg.size()));
    EXPECT_EQ(data.fullPath, resource->getFullPath().text());

    const auto speaker = makeSpeaker(resource);
    speaker->play();
    ASSERT_NE(speaker->audio().music(), nullptr);
    EXPECT_EQ(speaker->audio().sound(), nullptr);
    EXPECT_TRUE(speaker->isPlaying());
    ASSERT_TRUE(speaker->audio().stream());
    // play gives the music a share of the resource's stream: a different object over the same
    // bytes, so the resource's own position is never moved.
    EXPECT_NE(speaker->audio().stream(), data.stream) << "the music reads through a stream of its own";
    EXPECT_EQ(speaker->audio().stream()->bytes(), data.stream->bytes()) << "over the resource's bytes";

    float first = 0.0f;
    // eventually polls the condition. The first wait records the offset it last saw above 0.1 s,
    // and the second wait needs a rise of more than 0.1 s past that, which shows time passing
    // while the music plays.
    ASSERT_TRUE(eventually([&] { return (first = speaker->getPlayingOffset()) > 0.1f; }))
        << "offset stayed at " << speaker->getPlayingOffset();
    ASSERT_TRUE(eventually([&] { return speaker->getPlayingOffset() > first + 0.1f; }))
        << "offset " << speaker->getPlayingOffset() << " did not rise past " << first;
    // A position above 0 shows the music thread pulled bytes through the speaker's stream.
    EXPECT_GT(speaker->audio().stream()->tell(), 0) << "the music thread read from the stream";

    // Dropping a playing speaker stops its music before the stream goes.
    speaker->detachFromParent();
}

TEST_F(SpeakerTest, TwoSpeakersOnOneOggKeepTheirOwnPositions)
{
    // The music lasts six seconds, so a keeps playing while b starts and runs.
    const auto resource = loadSound("bgm/tone.ogg", makeOgg(6.0));
    const auto a = makeSpeaker(resource, "a");
    const auto b = makeSpeaker(resource, "b");
    a->play();
    // a gets at least 0.5 s in before b starts.
    ASSERT_TRUE(eventually([&] { return a->getPlayingOffset() > 0.5f; })) << "a at " << a->getPlayingOffset();
    b->play();
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    EXPECT_NE(a->audio().stream(), b->audio().stream());
    // b starts at 0, so it must trail a by more than 0.3 s; the margin allows for b having played
    // a little before this check.
    EXPECT_LT(b->getPlayingOffset(), a->getPlayingOffset() - 0.3f)
        << "b starts from the beginning: a " << a->getPlayingOffset() << ", b " << b->getPlayingOffset();
    ASSERT_TRUE(eventually([&] { return b->getPlayingOffset() > 0.3f; })) << "b at " << b->getPlayingOffset();
    const float ahead = a->getPlayingOffset() - b->getPlayingOffset();
    // Even after b has passed 0.3 s, the two stay more than 0.2 s apart, so neither moved the
    // other's position.
    EXPECT_GT(ahead, 0.2f) << "a " << a->getPlayingOffset() << ", b " << b->getPlayingOffset();
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    // Both speakers read through shares, so the resource's own stream stays at 0.
    EXPECT_EQ(resource->data().stream->tell(), 0) << "nobody reads through the resource's own stream";
}

// Two musics on one resource decode side by side, as two music threads would: each must get
// the whole music, sample for sample, whatever the other reads in between.
TEST_F(SpeakerTest, InterleavedDecodersOverOneResourceEachGetTheWholeMusic)
{
    // Two seconds of stereo at 22050 Hz gives 88200 interleaved samples, above the 80000 checked
    // below.
    const auto resource = loadSound("bgm/tone.ogg", makeOgg(2.0, 22050, 2));
    const auto& shared = resource->data().stream;
    ASSERT_TRUE(shared);

    // Decodes the whole music through one fresh share, read 1000 samples at a time, to produce the
    // reference the interleaved decoders must match.
    auto decodeAlone = [&] {
        auto own = shared->share();
        sf::InputSoundFile input;
        EXPECT_TRUE(input.openFromStream(*own));
        std::vector<sf::Int16> all, chunk(1000);
        // read returns how many samples it filled, and 0 ends the loop; only that many are
        // appended, because the last chunk can be short.
        while (sf::Uint64 got = input.read(chunk.data(), chunk.size()))
            all.insert(all.end(), chunk.begin(), chunk.begin() + static_cast<long>(got));
        return all;
    };
    const std::vector<sf::Int16> expected = decodeAlone();
    ASSERT_GT(expected.size(), 80000u);

    // Two more shares are read in turn, 512 and 777 samples at a time, so their reads interleave
    // on the same bytes at different positions.
    auto first = shared->share(), second = shared->share();
    sf::InputSoundFile a, b;
    ASSERT_TRUE(a.openFromStream(*first));
    ASSERT_TRUE(b.openFromStream(*second));
    std::vector<sf::Int16> gotA, gotB, chunk(777);
    for (;;) {
        const sf::Uint64 na = a.read(chunk.data(), 512);
        gotA.insert(gotA.end(), chunk.begin(), chunk.begin() + static_cast<long>(na));
        const sf::Uint64 nb = b.read(chunk.data(), 777);
        gotB.insert(gotB.end(), chunk.begin(), chunk.begin() + static_cast<long>(nb));
        // The loop ends only when both decoders return 0; a decoder that finishes first keeps
        // returning 0 and adds nothing.
        if (na == 0 && nb == 0)
            break;
    }
    EXPECT_TRUE(gotA == expected) << "first decoder got " << gotA.size() << " samples of " << expected.size();
    EXPECT_TRUE(gotB == expected) << "second decoder got " << gotB.size() << " samples of " << expected.size();
}

struct RestartCase {
    const char* name;
    bool ogg;
};

TEST_F(SpeakerTest, PlayWhilePlayingRestartsFromTheBeginning)
{
    // The restart check runs for a decoded .wav effect and for streamed .ogg music.
    const RestartCase cases[] = {{"effect", false}, {"music", true}};
    for (const RestartCase& c : cases) {
        const std::string path = c.ogg ? "bgm/long.ogg" : "sfx/long.wav";
        const auto resource = loadSound(path, c.ogg ? makeOgg(4.0) : makeWavTone(4.0));
        const auto speaker = makeSpeaker(resource, c.name);
        speaker->play();
        // Waiting until more than 0.4 s has played makes a restart to the start visible.
        ASSERT_TRUE(eventually([&] { return speaker->getPlayingOffset() > 0.4f; })) << c.name;
        const float before = speaker->getPlayingOffset();
        speaker->play();
        EXPECT_TRUE(speaker->isPlaying()) << c.name;
        // A second play restarts from the start, so the offset falls more than 0.2 s below where
        // it was.
        EXPECT_LT(speaker->getPlayingOffset(), before - 0.2f) << c.name << ": was at " << before;
        // An effect plays through sound() and music through music(), never both at once.
        EXPECT_EQ(speaker->audio().sound() != nullptr, !c.ogg) << c.name;
        EXPECT_EQ(speaker->audio().music() != nullptr, c.ogg) << c.name;
        speaker->stop();
        EXPECT_EQ(speaker->audio().music(), nullptr) << c.name;
        EXPECT_EQ(speaker->audio().sound(), nullptr) << c.name;
    }
}

TEST_F(SpeakerTest, OneStreamedResourcePlaysFromTheStartForEachSpeakerInTurn)
{
    const auto resource = loadSound("bgm/tone.ogg", makeOgg(4.0));
    const auto first = makeSpeaker(resource, "first");
    first->play();
    ASSERT_TRUE(eventually([&] { return first->getPlayingOffset() > 0.4f; }));
    first->stop();
    const auto second = makeSpeaker(resource, "second");
    second->play();
    EXPECT_TRUE(second->isPlaying());
    // second starts near 0, not where first stopped after about 0.4 s, so stopping first left
    // nothing behind in the shared resource.
    EXPECT_LT(second->getPlayingOffset(), 0.3f);
}

struct VolumeCase {
    float factor;
    float volume;
};

TEST_F(SpeakerTest, VolumeIsAFactorOfFullAndNeverNegative)
{
    // The factor is clamped at 0 and scaled to 0 to 100: -0.5 gives 0, and 0.25 gives 25.
    const VolumeCase cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.25f, 25.0f}, {1.0f, 100.0f}};
    const auto effect = makeSpeaker(loadSound("sfx/beep.wav", makeWavTone(2.0)), "effect");
    const auto music = makeSpeaker(loadSound("bgm/tone.ogg", makeOgg(2.0)), "music");
    for (const VolumeCase& c : cases) {
        // Set before play: taken by what play makes.
        effect->setVolume(c.factor);
        effect->play();
        EXPECT_FLOAT_EQ(effect->audio().getVolume(), c.volume) << c.factor;
        EXPECT_FLOAT_EQ(effect->audio().sound()->getVolume(), c.volume) << c.factor;
        // Set while playing: applied at once.
        music->play();
        // The music is already playing, so this checks that setVolume reaches running music
        // directly.
        music->setVolume(c.factor);
        EXPECT_FLOAT_EQ(music->audio().music()->getVolume(), c.volume) << c.factor;
    }
}

TEST_F(SpeakerTest, PitchZeroReachesWhatPlaysButTheSpeakerKeepsItsPitch)
{
    const auto effect = makeSpeaker(loadSound("sfx/beep.wav", makeWavTone(2.0)), "effect");
    const auto music = makeSpeaker(loadSound("bgm/tone.ogg", makeOgg(2.0)), "music");
    for (const auto& speaker : {effect, music}) {
        // A speaker's pitch starts at 1.
        EXPECT_FLOAT_EQ(speaker->getPitch(), 1.0f);
        speaker->setPitch(1.5f);
        speaker->play();
        const sf::SoundSource* source = speaker->audio().sound();
        if (!source)
            source = speaker->audio().music();
        ASSERT_NE(source, nullptr);
        EXPECT_FLOAT_EQ(source->getPitch(), 1.5f);

        // Pitch 0 is passed to the playing source and the audio, but the speaker's getPitch still
        // reports 1.5.
        speaker->setPitch(0.0f);
        EXPECT_FLOAT_EQ(source->getPitch(), 0.0f);
        EXPECT_FLOAT_EQ(speaker->audio().getPitch(), 0.0f);
        EXPECT_FLOAT_EQ(speaker->getPitch(), 1.5f) << "the speaker remembers the last non-zero pitch";
    }
}

TEST_F(SpeakerTest, LoopReachesTheSpeakerAndWhatPlays)
{
    const auto speaker = makeSpeaker(loadSound("sfx/beep.wav", makeWavTone(0.5)));
    speaker->play();
    // setLoop after play reaches the sound that is already playing; the second play checks that
    // looping carries on.
    speaker->setLoop(true);
    EXPECT_TRUE(speaker->getLoop());
    EXPECT_TRUE(speaker->audio().getLoop());
    EXPECT_TRUE(speaker->audio().sound()->getLoop());
    speaker->play();
    EXPECT_TRUE(speaker->audio().sound()->getLoop()) << "kept for the next play";
}

TEST_F(SpeakerTest, PositionalSpeakerFollowsItsGroupAndOthersStayAtTheListener)
{
    const auto resource = loadSound("sfx/beep.wav", makeWavTone(2.0));
    const auto placed = makeSpeaker(resource, "placed");
    const auto group = placed->getParent();
    // A Transform on the speaker's parent group supplies the position that scene->update copies to
    // a positional sound.
    scene->addComponent<eng::Transform>(group, "placedTransform");
    eng::setPosition(group, eng::Vector3f(3.0f, 4.0f, 5.0f));
    placed->play();
    // The update copies the group's position (3, 4, 5) to the sound.
    scene->update();
    const sf::Sound* sound = placed->audio().sound();
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->isRelativeToListener());
    EXPECT_EQ(sound->getPosition(), sf::Vector3f(3.0f, 4.0f, 5.0f));

    const auto atListener = makeSpeaker(resource, "atListener");
    eng::setPosition(atListener->getParent(), eng::Vector3f(7.0f, 0.0f, 0.0f));
    // A non-positional speaker plays relative to the listener at (0, 0, 0), and later updates do
    // not move it, even though its group sits at (7, 0, 0).
    atListener->setPositional(false);
    atListener->play();
    EXPECT_TRUE(atListener->audio().sound()->isRelativeToListener());
    scene->update();
    EXPECT_TRUE(atListener->audio().sound()->isRelativeToListener());
    EXPECT_EQ(atListener->audio().sound()->getPosition(), sf::Vector3f(0.0f, 0.0f, 0.0f));
}

TEST_F(SpeakerTest, EndedSoundIsDroppedOnlyByAPositionalSpeaker)
{
    // The click lasts 0.05 s, so both sounds end quickly.
    const auto resource = loadSound("sfx/click.wav", makeWavTone(0.05));
    const auto positional = makeSpeaker(resource, "positional");
    const auto relative = makeSpeaker(resource, "relative");
    relative->setPositional(false);
    positional->play();
    relative->play();
    ASSERT_TRUE(eventually([&] { return !positional->isPlaying() && !relative->isPlaying(); }));
    // The log is cleared so the count below covers only this update.
    captured.str("");
    scene->update();

    // The update drops an ended sound only for the positional speaker, and logs that once; the
    // relative speaker keeps its sound.
    EXPECT_EQ(positional->audio().sound(), nullptr);
    EXPECT_EQ(countLines("Debug: Speaker stopped."), 1);

    EXPECT_NE(relative->audio().sound(), nullptr) << "kept until the next play or stop";
    EXPECT_FALSE(relative->isPlaying());
    EXPECT_EQ(relative->getPlayingOffset(), 0.0f);
}

TEST_F(SpeakerTest, AudioFormatPlaysInsteadOfTheResourceUntilDropped)
{
    const auto resource = loadSound("sfx/beep.wav", makeWavTone(1.0));
    const auto speaker = makeSpeaker(resource);

    auto format = std::make_shared<eng::AudioFormat>();
    // The tone is half a second of interleaved stereo at 11025 Hz; the frame count passed in is
    // samples.size() / 2.
    const std::vector<int16_t> samples = audiotest::tone(11025, 2, 0.5);
    format->setSamples(2, 11025, samples.size() / 2, samples.data());
    speaker->setAudioFormat(format);
    // setAudioFormat builds the speaker's own buffer straight away, before any play.
    const auto own = speaker->audio().ownBuffer();
    ASSERT_TRUE(own);
    // getSampleCount counts every interleaved sample, so it equals samples.size(), not the frame
    // count.
    EXPECT_EQ(own->getSampleCount(), samples.size());
    EXPECT_EQ(own->getChannelCount(), 2u);
    speaker->play();
    ASSERT_NE(speaker->audio().sound(), nullptr);
    EXPECT_EQ(speaker->audio().sound()->getBuffer(), own.get());

    // Encoded bytes are streamed.
    auto encoded = std::make_shared<eng::AudioFormat>();
    // Encoded bytes play as music, that is, streamed rather than decoded into a buffer.
    encoded->setEncoded(makeOgg(1.0));
    speaker->setAudioFormat(encoded);
    speaker->play();
    EXPECT_NE(speaker->audio().music(), nullptr);
    EXPECT_TRUE(speaker->isPlaying());

    // A format without samples has nothing to play.
    auto silent = std::make_shared<eng::AudioFormat>();
    speaker->setAudioFormat(silent);
    speaker->play();
    EXPECT_FALSE(speaker->isPlaying());

    speaker->stop();
    // An empty weak_ptr clears the format and the speaker's own buffer, so the next play uses the
    // resource again.
    speaker->setAudioFormat(std::weak_ptr<eng::AudioFormat>());
    EXPECT_FALSE(speaker->audio().ownBuffer());
    speaker->play();
    ASSERT_NE(speaker->audio().sound(), nullptr);
    EXPECT_EQ(speaker->audio().sound()->getBuffer(), resource->data().buffer.get()) << "back to the resource";
}

TEST_F(SpeakerTest, SamplesStayWhileTheirSoundPlaysThroughAReload)
{
    const auto resource = loadSound("sfx/beep.wav", makeWavTone(2.0));
    const auto speaker = makeSpeaker(resource);
    speaker->play();
    const sf::SoundBuffer* playing = speaker->audio().sound()->getBuffer();
    // The same path is reloaded with shorter data while the first sound is still playing.
    eng::CachedFile file(0, eng::Path("sfx/beep.wav"));
    file.setData(makeWavTone(0.5));
    resource->loadFile(file);
    // The reload gives the resource a new buffer, while the old one stays alive for the sound
    // still playing it.
    EXPECT_NE(resource->data().buffer.get(), playing);
    EXPECT_EQ(speaker->audio().sound()->getBuffer(), playing);
    EXPECT_TRUE(speaker->isPlaying());
}

struct BadFileCase {
    const char* path;
    std::string bytes;
    const char* warning;
};

TEST_F(SpeakerTest, BadFilesAreLoggedAndPlayNothing)
{
    const std::string wav = makeWavTone(0.5);
    const std::string ogg = makeOgg(0.5);
    // A "data" chunk before any "fmt " chunk, and a format of 65535 channels.
    const std::string dataFirst = "RIFF" + audiotest::le(40, 4) + "WAVE" + "data" + audiotest::le(8, 4) + std::string(8, '\1');
    std::string manyChannels = wav;
    // Bytes 22 and 23 of a canonical WAV header hold the channel count; here they are set to
    // 65535.
    manyChannels.replace(22, 2, audiotest::le(0xFFFF, 2));
    // Every .wav failure logs "could not be decoded" and every .ogg failure "could not be opened
    // for streaming", while an empty file has its own warning. The header cases cut the WAV inside
    // its header (30 bytes) or right after it with no samples (44 bytes).
    const BadFileCase cases[] = {
        {"sfx/empty.wav", "", "Warning: Sound file is empty: sfx/empty.wav"},
        {"sfx/noise.wav", "this is not a sound file at all", "Warning: Sound file could not be decoded: sfx/noise.wav"},
        {"sfx/header.wav", wav.substr(0, 30), "Warning: Sound file could not be decoded: sfx/header.wav"},
        {"sfx/nodata.wav", wav.substr(0, 44), "Warning: Sound file could not be decoded: sfx/nodata.wav"},
        {"sfx/datafirst.wav", dataFirst, "Warning: Sound file could not be decoded: sfx/datafirst.wav"},
        {"sfx/channels.wav", manyChannels, "Warning: Sound file could not be decoded: sfx/channels.wav"},
        {"bgm/tag.ogg", "OggS", "Warning: Sound file could not be opened for streaming: bgm/tag.ogg"},
        {"bgm/noise.ogg", "OggS" + std::string(200, '\x5a'),
         "Warning: Sound file could not be opened for streaming: bgm/noise.ogg"},
        {"bgm/cut.ogg", ogg.substr(0, 100), "Warning: Sound file could not be opened for streaming: bgm/cut.ogg"},
    };
    for (const BadFileCase& c : cases) {
        // The log is cleared for each case, so exactly one warning is expected per file.
        captured.str("");
        const auto resource = loadSound(c.path, c.bytes);
        ASSERT_TRUE(resource) << c.path;
        EXPECT_EQ(countLines(c.warning), 1) << c.path << " logged:\n" << captured.str();
        // A failed load still gives a resource, but one with neither a buffer nor a stream.
        EXPECT_FALSE(resource->data().buffer) << c.path;
        EXPECT_FALSE(resource->data().stream) << c.path;

        const auto speaker = makeSpeaker(resource, c.path);
        speaker->play();
        EXPECT_FALSE(speaker->isPlaying()) << c.path;
        EXPECT_EQ(speaker->getPlayingOffset(), 0.0f) << c.path;
        EXPECT_EQ(speaker->audio().sound(), nullptr) << c.path;
        EXPECT_EQ(speaker->audio().music(), nullptr) << c.path;
        // Updating and stopping a speaker that has nothing to play must go through quietly.
        scene->update();
        speaker->stop();
    }
    // A speaker made with no resource also plays nothing.
    const auto unbound = makeSpeaker(nullptr, "unbound");
    unbound->play();
    EXPECT_FALSE(unbound->isPlaying());
}

TEST_F(SpeakerTest, WavThatClaimsMoreDataThanItHoldsDecodesWhatIsThere)
{
    std::string wav = makeWavTone(0.1, 22050, 1); // 2205 samples
    // Bytes 40 to 43 of the canonical header hold the data chunk's size; claiming close to 2^31
    // bytes still decodes only the 2205 samples actually present.
    wav.replace(40, 4, audiotest::le(0x7FFFFFF0u, 4));
    const auto resource = loadSound("sfx/liar.wav", wav);
    ASSERT_TRUE(resource->data().buffer);
    EXPECT_EQ(resource->data().buffer->getSampleCount(), 2205u);
}

} // namespace
