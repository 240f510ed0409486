/*
 * Passes each Speaker call on to its SpeakerAudioImpl, which owns the library objects. The speaker
 * keeps its own copies of loop and pitch only, so its getters can answer without asking the
 * implementation.
 */
#include "engine/audio/Speaker.h"

#include "engine/audio/AudioFormat.h"
#include "engine/audio/SpeakerAudioImpl.h"

namespace eng {

Speaker::Speaker(std::weak_ptr<Group> parent, const std::string& debugName)
    : KindComponent(std::move(parent), debugName), audioImpl(new SpeakerAudioImpl(this))
{
}

Speaker::~Speaker()
{
    // The implementation is destroyed first in the destructor body, so its release stops any music
    // thread while the speaker it points back to is still whole.
    audioImpl.reset();
}

void Speaker::update(const float&)
{
    audioImpl->update();
}

void Speaker::play()
{
    audioImpl->play();
}

void Speaker::stop()
{
    audioImpl->stop();
}

void Speaker::setPositional(bool positional)
{
    audioImpl->setPositional(positional);
}

void Speaker::setLoop(bool value)
{
    loop = value;
    audioImpl->setLoop(value);
}

void Speaker::setPitch(float value)
{
    // A zero pitch is still passed on to what plays, but the remembered pitch keeps its last
    // non-zero value.
    if (value != 0.0f)
        pitch = value;
    audioImpl->setPitch(value);
}

void Speaker::setVolume(float factor)
{
    // Maps the factor onto the library's 0 to 100 scale. For example, 0.5 becomes 50; negative
    // results are clamped to 0 by the implementation.
    audioImpl->setVolume(factor * 100.0f);
}

bool Speaker::isPlaying() const
{
    return audioImpl->isPlaying();
}

float Speaker::getPlayingOffset() const
{
    return audioImpl->getPlayingOffset();
}

void Speaker::setAudioFormat(std::weak_ptr<AudioFormat> format)
{
    // A format that has already expired locks to an empty pointer, which drops the held format.
    audioImpl->setAudioFormat(format.lock());
}

} // namespace eng
