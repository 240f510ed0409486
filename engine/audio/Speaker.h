#pragma once
#include <memory>
#include <string>

#include "engine/scene/KindComponent.h"

namespace eng {

class AudioFormat;
class SpeakerAudioImpl;

// A sound source: plays its SpeakerResource (or an audio format handed to it) with its own
// volume, pitch, loop and placement. A positional speaker sounds where its group stands; one
// that is not positional sounds at the listener.
class Speaker : public KindComponent<ComponentType::Speaker, ResourceType::SpeakerResource> {
public:
    Speaker(std::weak_ptr<Group> parent, const std::string& debugName);
    ~Speaker() override;

    // Follows the group's position and lets go of a positional sound that has ended.
    void update(const float& step) override;

    // Starts from the beginning, replacing whatever played.
    void play();
    void stop();
    // Takes effect at the next play and at every update.
    void setPositional(bool positional);
    void setLoop(bool loop);
    // Applied to what plays; a non-zero pitch is also remembered by the speaker.
    void setPitch(float pitch);
    // Factor of full volume (1.0); negative factors give silence.
    void setVolume(float factor);
    bool isPlaying() const;
    // Seconds into what plays; 0 when nothing plays.
    float getPlayingOffset() const;
    // While a format is held it plays instead of the resource; an empty one drops it.
    void setAudioFormat(std::weak_ptr<AudioFormat> format);

    bool getLoop() const { return loop; }
    // The last non-zero pitch given (1 until then).
    float getPitch() const { return pitch; }
    SpeakerAudioImpl& audio() const { return *audioImpl; }

private:
    std::unique_ptr<SpeakerAudioImpl> audioImpl;
    bool loop = false;
    float pitch = 1.0f;
};

} // namespace eng
