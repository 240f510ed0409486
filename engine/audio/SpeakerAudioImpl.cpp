/*
 * Plays a speaker's sound through SFML. play first releases whatever was playing, then picks its
 * source: a held AudioFormat wins over the speaker's resource. Encoded bytes are streamed by an
 * sf::Music reading its own SfmlBuffer, while decoded samples are played by an sf::Sound. Loop,
 * pitch, volume and placement are stored so the next play uses them, and they are also pushed to
 * whichever object exists now. update moves positional sources to the group's world position and
 * releases them once they stop. The process-wide s_noDevice flag keeps every speaker silent after
 * the first play finds no output device.
 */
#include "engine/audio/SpeakerAudioImpl.h"

#include <AL/alc.h>
#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include <atomic>

#include "engine/Log.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/SfmlBuffer.h"
#include "engine/audio/Speaker.h"
#include "engine/audio/SpeakerResource.h"
#include "engine/scene/Transform.h"

namespace eng {

namespace {

// Set once a play found no output device; later plays then make no library objects at all,
// so the library does not try to open a device again for every sound.
std::atomic<bool> s_noDevice{false};

// The audio library makes its device and context current when its first object is made; a
// machine without any output device leaves no context.
bool hasContext()
{
    return alcGetCurrentContext() != nullptr;
}

template <class Source>
void placeRelative(Source& source)
{
    source.setRelativeToListener(true);
    source.setPosition(0.0f, 0.0f, 0.0f);
}

} // namespace

SpeakerAudioImpl::SpeakerAudioImpl(Speaker* speaker) : m_speaker(speaker) {}

SpeakerAudioImpl::~SpeakerAudioImpl()
{
    // The music's thread reads from the stream: stop it before anything it uses goes.
    release();
}

bool SpeakerAudioImpl::deviceAvailable()
{
    // Making the buffer is what makes the library open its device and context; the probe is never
    // used otherwise.
    sf::SoundBuffer probe;
    return hasContext();
}

bool SpeakerAudioImpl::keepOnlyWithDevice()
{
    if (hasContext())
        return true;
    // exchange answers the old value, so only the first speaker to find no device logs the
    // Warning.
    if (!s_noDevice.exchange(true))
        defaultLog << LogLevel::Warning << "No audio output device: speakers stay silent." << LogEnd;
    // Deletes the object the caller has just made, since it has no device to play on.
    release();
    return false;
}

void SpeakerAudioImpl::release()
{
    // Sources are stopped and deleted before the stream and buffer they read are let go. The
    // music's thread reads m_stream, and the sound plays m_playingBuffer.
    if (m_sound) {
        m_sound->stop();
        m_sound.reset();
    }
    if (m_music) {
        m_music->stop();
        m_music.reset();
    }
    m_playingBuffer.reset();
    m_stream.reset();
}

void SpeakerAudioImpl::stop()
{
    release();
}

void SpeakerAudioImpl::play()
{
    release();
    // This check comes after release, so play on a machine without a device still stops what was
    // playing.
    if (s_noDevice.load())
        return;
    std::shared_ptr<SpeakerResource> resource;
    if (m_speaker)
        resource = std::dynamic_pointer_cast<SpeakerResource>(m_speaker->getResource());
    if (!resource && !m_audioFormat)
        return;

    const bool fromFormat = static_cast<bool>(m_audioFormat);
    // A held format is streamed when it carries encoded bytes, and a resource is streamed when it
    // was loaded as streaming; anything else plays as decoded samples.
    if ((fromFormat && !m_audioFormat->getEncoded().empty()) || (!fromFormat && resource->data().streaming)) {
        if (fromFormat) {
            const std::string& encoded = m_audioFormat->getEncoded();
            // The format's encoded bytes are copied into a new stream on every play, so changing
            // them later does not disturb music already playing.
            playMusic(std::make_shared<sfmlhelpers::SfmlBuffer>(encoded.data(), static_cast<int64_t>(encoded.size())),
                      "audio format");
        } else if (resource->data().stream) {
            // A streaming resource whose stream failed to open has a null stream, and then nothing
            // plays. share gives this music its own position over the resource's bytes.
            playMusic(resource->data().stream->share(), resource->getPath().text().c_str());
        }
        return;
    }
    // A format without encoded bytes plays the buffer built in setAudioFormat; when that buffer is
    // missing or empty, playSound does nothing.
    if (fromFormat)
        playSound(m_ownBuffer);
    else
        playSound(resource->data().buffer);
}

void SpeakerAudioImpl::playMusic(const std::shared_ptr<sfmlhelpers::SfmlBuffer>& stream, const char* what)
{
    // The music is made before the device check because making it is what sets up the device.
    m_music.reset(new sf::Music);
    if (!keepOnlyWithDevice())
        return;
    // Relative to the listener at the origin places a non-positional music at the listener itself.
    m_music->setRelativeToListener(!m_positional);
    if (!m_positional)
        m_music->setPosition(0.0f, 0.0f, 0.0f);
    m_music->setVolume(m_volume);
    m_music->setPitch(m_pitch);
    m_music->setLoop(m_loop);
    m_stream = stream;
    m_stream->seek(0);
    if (!m_music->openFromStream(*m_stream)) {
        defaultLog << LogLevel::Warning << "Speaker could not open its music: " << what << LogEnd;
        // Also drops the music and the stream, so isPlaying answers false afterwards.
        release();
        return;
    }
    m_music->play();
}

void SpeakerAudioImpl::playSound(const std::shared_ptr<const sf::SoundBuffer>& buffer)
{
    // Samples that did not decode leave nothing to play.
    if (!buffer || buffer->getSampleCount() == 0)
        return;
    m_sound.reset(new sf::Sound);
    if (!keepOnlyWithDevice())
        return;
    // The buffer is held before the sound is bound to it, so it outlives the sound's use of it
    // even if the resource reloads.
    m_playingBuffer = buffer;
    m_sound->setBuffer(*m_playingBuffer);
    m_sound->setRelativeToListener(!m_positional);
    if (!m_positional)
        m_sound->setPosition(0.0f, 0.0f, 0.0f);
    m_sound->setVolume(m_volume);
    m_sound->setPitch(m_pitch);
    m_sound->setLoop(m_loop);
    m_sound->play();
}

void SpeakerAudioImpl::update()
{
    // Non-positional sources are pinned to the listener on every update; they are not released
    // here when they end.
    if (!m_positional) {
        if (m_sound)
            placeRelative(*m_sound);
        else if (m_music)
            placeRelative(*m_music);
        return;
    }
    if (!m_sound && !m_music)
        return;
    // The position comes from the translation column of the world matrix; without a speaker, the
    // identity matrix places the source at the origin.
    const Matrix4f world = m_speaker ? getWorldTransform(m_speaker->weak_from_this()) : Matrix4f::Identity();
    const float x = world(0, 3), y = world(1, 3), z = world(2, 3);
    sf::SoundSource::Status status;
    if (m_sound) {
        m_sound->setPosition(x, y, z);
        m_sound->setRelativeToListener(false);
        status = m_sound->getStatus();
    } else {
        m_music->setPosition(x, y, z);
        m_music->setRelativeToListener(false);
        status = m_music->getStatus();
    }
    // Only a Stopped status releases the objects, so a paused source is kept.
    if (status == sf::SoundSource::Stopped) {
        release();
        defaultLog << LogLevel::Debug << "Speaker stopped." << LogEnd;
    }
}

void SpeakerAudioImpl::setLoop(bool loop)
{
    // Stored for the next play and applied to whichever source exists now; play never keeps both.
    m_loop = loop;
    if (m_sound)
        m_sound->setLoop(loop);
    else if (m_music)
        m_music->setLoop(loop);
}

void SpeakerAudioImpl::setPitch(float pitch)
{
    m_pitch = pitch;
    if (m_sound)
        m_sound->setPitch(pitch);
    if (m_music)
        m_music->setPitch(pitch);
}

void SpeakerAudioImpl::setVolume(float volume)
{
    // For example, -5 becomes 0; values above 100 are passed on unchanged.
    m_volume = volume < 0.0f ? 0.0f : volume;
    if (m_sound)
        m_sound->setVolume(m_volume);
    else if (m_music)
        m_music->setVolume(m_volume);
}

void SpeakerAudioImpl::setAudioFormat(std::shared_ptr<AudioFormat> format)
{
    m_audioFormat = std::move(format);
    if (!m_audioFormat) {
        // Dropping the format also drops its decoded buffer, so the next play falls back to the
        // resource.
        m_ownBuffer.reset();
        return;
    }
    // A format with encoded bytes is streamed at play time and needs no decoded buffer.
    if (!m_audioFormat->getEncoded().empty())
        return;
    // The samples are copied into a new buffer now, so later changes to the format are not heard
    // until it is set again.
    m_ownBuffer = std::make_shared<sf::SoundBuffer>();
    const size_t channels = m_audioFormat->getChannelCount();
    const size_t frames = m_audioFormat->getFrameCount();
    // The count is in samples across all channels. For example, 3 stereo frames give 6; with 0
    // frames the buffer stays empty and playSound skips it.
    if (frames != 0 && m_audioFormat->getSamples())
        m_ownBuffer->loadFromSamples(m_audioFormat->getSamples(), frames * channels,
                                     m_audioFormat->getChannelCount(), m_audioFormat->getSampleRate());
}

bool SpeakerAudioImpl::isPlaying() const
{
    // Paused and stopped sources both count as not playing.
    if (m_sound && m_sound->getStatus() == sf::SoundSource::Playing)
        return true;
    return m_music && m_music->getStatus() == sf::SoundSource::Playing;
}

float SpeakerAudioImpl::getPlayingOffset() const
{
    // Only a source that is playing answers its offset; a paused one answers 0.
    if (m_sound && m_sound->getStatus() == sf::SoundSource::Playing)
        return m_sound->getPlayingOffset().asSeconds();
    if (m_music && m_music->getStatus() == sf::SoundSource::Playing)
        return m_music->getPlayingOffset().asSeconds();
    return 0.0f;
}

} // namespace eng
