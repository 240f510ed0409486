#pragma once
#include <memory>

namespace sf {
class Music;
class Sound;
class SoundBuffer;
} // namespace sf

namespace eng {

class AudioFormat;
class Speaker;
namespace sfmlhelpers {
class SfmlBuffer;
}

// The audio library side of a speaker: at most one sound (over decoded samples) and one
// music (streamed from memory), made by play and deleted by stop.
class SpeakerAudioImpl {
public:
    explicit SpeakerAudioImpl(Speaker* speaker);
    virtual ~SpeakerAudioImpl();
    SpeakerAudioImpl(const SpeakerAudioImpl&) = delete;
    SpeakerAudioImpl& operator=(const SpeakerAudioImpl&) = delete;

    void play();
    void stop();
    void update();

    void setPositional(bool positional) { m_positional = positional; }
    void setLoop(bool loop);
    void setPitch(float pitch);
    // Volume on the library's scale 0 to 100; negative values become 0.
    void setVolume(float volume);
    void setAudioFormat(std::shared_ptr<AudioFormat> format);

    bool isPlaying() const;
    float getPlayingOffset() const;

    bool isPositional() const { return m_positional; }
    bool getLoop() const { return m_loop; }
    float getPitch() const { return m_pitch; }
    float getVolume() const { return m_volume; }
    const sf::Sound* sound() const { return m_sound.get(); }
    const sf::Music* music() const { return m_music.get(); }
    const std::shared_ptr<sfmlhelpers::SfmlBuffer>& stream() const { return m_stream; }
    const std::shared_ptr<AudioFormat>& audioFormat() const { return m_audioFormat; }
    const std::shared_ptr<sf::SoundBuffer>& ownBuffer() const { return m_ownBuffer; }

    // True when the audio library has an output device. Without one every speaker stays
    // silent and the first play logs a Warning once.
    static bool deviceAvailable();

private:
    void playMusic(const std::shared_ptr<sfmlhelpers::SfmlBuffer>& stream, const char* what);
    void playSound(const std::shared_ptr<const sf::SoundBuffer>& buffer);
    void release();
    // Deletes what was just made when there is no output device to play it on.
    bool keepOnlyWithDevice();

    std::unique_ptr<sf::Sound> m_sound;
    std::unique_ptr<sf::Music> m_music;
    bool m_loop = false;
    float m_pitch = 1.0f;
    float m_volume = 100.0f;
    bool m_positional = true;
    // The stream the music reads from; its own, over bytes it may share.
    std::shared_ptr<sfmlhelpers::SfmlBuffer> m_stream;
    std::shared_ptr<AudioFormat> m_audioFormat;
    std::shared_ptr<sf::SoundBuffer> m_ownBuffer;
    Speaker* m_speaker;
    // The samples the sound plays, held while it plays so a reload can't pull them away.
    std::shared_ptr<const sf::SoundBuffer> m_playingBuffer;
};

} // namespace eng
