/*
 * Plays a track as looping speakers under one scene group. play rebuilds the group and its
 * speakers: for a layered track it loads bass, drums and lead, otherwise a single file into the
 * bass speaker, and in both cases the alarm drums and the pause track. followPlane eases
 * layerVolumes toward targets set by the plane's state. step applies those volumes, scaled by the
 * music volume, and fades them while the room has no player. setPaused holds the running streams
 * by pitch and resumes the pause speaker, and does the reverse when unpausing.
 */
#include "game/framework/Music.h"

#include <algorithm>
#include <string>

#include "engine/audio/Speaker.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "game/framework/AudioController.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"

namespace vo {

namespace {

// Tracks 0..4 are layered; 5 (the sixth engine) and 6 (the credits) are single files.
constexpr int kLayeredTracks = 5;

void setVolumeOf(const std::shared_ptr<eng::Speaker>& speaker, float factor)
{
    if (speaker)
        speaker->setVolume(factor);
}

} // namespace

// The volume starts from the stored percentage; for example, 80 becomes 0.8.
Music::Music() : Object(ObjectType::Music), volume(static_cast<float>(bgmVolumePercent()) * 0.01f)
{
}

Music::~Music()
{
    // The streams are stopped before the speakers are released.
    stop();
    // Let go of the speakers first, so that the container takes the last of them with it.
    for (auto* speaker : {&alarmSpeaker, &bassSpeaker, &drumsSpeaker, &leadSpeaker, &pauseSpeaker})
        speaker->reset();
    if (container)
        container->detachFromParent();
    container.reset();
}

void Music::followPlane(bool fireReady, bool boosting, bool healthy)
{
    std::array<float, 4>& l = layerVolumes;
    const float f = fireReady ? 1.0f : 0.0f;
    const float b = boosting ? 1.0f : 0.0f;
    const float g = healthy ? 1.0f : 0.0f;
    // Each layer moves a fixed fraction of the way to its target on every call; for example, bass
    // at 0.9 aiming for 1.0 becomes 0.905. Bass aims at 1.0 while the weapon is ready and 0.9
    // otherwise; drums do the same for boosting.
    l[0] -= (l[0] - (0.9f + 0.1f * f)) * 0.05f;
    l[1] -= (l[1] - (0.9f + 0.1f * b)) * 0.05f;
    // Lead aims at 1.0 when healthy and 0.5 otherwise, rising by 10% of the gap per call and
    // falling by 2%. The alarm aims at 1.0 only while not healthy, moving 15% of the gap per call.
    const float lead = (g + 1.0f) * 0.5f;
    const float k = static_cast<double>(lead) > static_cast<double>(l[2]) ? 0.1f : 0.02f;
    l[2] -= (l[2] - lead) * k;
    l[3] -= (l[3] - (1.0f - g)) * 0.15f;
}

void Music::play(int newTrack, int, int)
{
    track = newTrack;
    // The old group is detached first, which takes its speakers out of the scene before the new
    // ones are made.
    if (container) {
        container->detachFromParent();
        container.reset();
    }
    if (!vo::scene)
        return;
    container = vo::scene->addComponent<eng::Group>(vo::scene->getRootGroup(), "Music container");
    // Every speaker is a child of the container, so detaching the container removes them all.
    auto speaker = [&] { return vo::scene->addComponent<eng::Speaker>(container, "UNSPECIFIED"); };
    pauseSpeaker = speaker();
    bassSpeaker = speaker();
    drumsSpeaker = speaker();
    leadSpeaker = speaker();
    alarmSpeaker = speaker();

    // Tracks 5 and up load only the bass speaker. Drums and lead get no resource and are never
    // started.
    const bool layered = track < kLayeredTracks;
    const std::string n = std::to_string(track + 1);
    if (layered) {
        bassSpeaker->loadResource(resourceManager, eng::Path("bgm/volandro_bass" + n + ".ogg"));
        drumsSpeaker->loadResource(resourceManager, eng::Path("bgm/volandro_drums" + n + ".ogg"));
        leadSpeaker->loadResource(resourceManager, eng::Path("bgm/volandro_lead" + n + ".ogg"));
    } else {
        bassSpeaker->loadResource(resourceManager, eng::Path(track == 5 ? "bgm/volandro__uvromer.ogg"
                                                                        : "bgm/volandro__unknown.ogg"));
    }
    alarmSpeaker->loadResource(resourceManager, eng::Path("bgm/volandro_drums_alarm.ogg"));
    pauseSpeaker->loadResource(resourceManager, eng::Path("bgm/volandro__pause.ogg"));

    for (const auto& s : {bassSpeaker, drumsSpeaker, leadSpeaker, alarmSpeaker, pauseSpeaker})
        s->setLoop(true);

    bassSpeaker->setVolume(layerVolumes[0] * volume);
    if (layered) {
        drumsSpeaker->setVolume(layerVolumes[1] * volume);
        leadSpeaker->setVolume(layerVolumes[2] * volume);
    }
    // The alarm starts silent, and the pause track is held right after it starts, so both run in
    // step with the layers until they are wanted.
    alarmSpeaker->setVolume(0.0f);
    pauseSpeaker->setVolume(volume * 0.5f);

    bassSpeaker->setPositional(false);
    if (layered) {
        drumsSpeaker->setPositional(false);
        leadSpeaker->setPositional(false);
    }
    alarmSpeaker->setPositional(false);
    pauseSpeaker->setPositional(false);

    // All layers start together from their beginnings, so they stay in step.
    bassSpeaker->play();
    if (layered) {
        drumsSpeaker->play();
        leadSpeaker->play();
    }
    alarmSpeaker->play();
    pauseSpeaker->play();
    holdSpeaker(pauseSpeaker);
}

void Music::step()
{
    // Nothing has been built until play has run.
    if (!bassSpeaker)
        return;
    if (track < kLayeredTracks) {
        setVolumeOf(bassSpeaker, layerVolumes[0] * volume);
        setVolumeOf(drumsSpeaker, layerVolumes[1] * volume);
        setVolumeOf(leadSpeaker, layerVolumes[2] * volume);
        setVolumeOf(alarmSpeaker, layerVolumes[3] * volume);
    } else {
        // A single-file track plays at half the music volume, with no layering.
        setVolumeOf(bassSpeaker, volume * 0.5f);
        setVolumeOf(alarmSpeaker, 0.0f);
    }
    setVolumeOf(pauseSpeaker, volume * 0.5f);

    if (!currentRoom || !currentRoom->findFirst(ObjectType::Player)) {
        // Without a plane the layers die away; they stop at silence instead of sinking
        // further, so the next plane's volumes are heard at once.
        layerVolumes[0] = std::max(0.0f, layerVolumes[0] - 0.0001f);
        layerVolumes[1] = std::max(0.0f, layerVolumes[1] - 0.0001f);
        layerVolumes[2] = std::max(0.0f, layerVolumes[2] - 0.001f);
        layerVolumes[3] = std::max(0.0f, layerVolumes[3] - 0.001f);
    }
}

void Music::setPaused(bool paused)
{
    if (paused) {
        if (bassSpeaker)
            for (const auto& s : {bassSpeaker, drumsSpeaker, leadSpeaker, alarmSpeaker})
                holdSpeaker(s);
        if (pauseSpeaker) {
            pauseSpeaker->setVolume(volume * 0.5f);
            // The pause stream is started only the first time. Later pauses just resume it from
            // where it was held.
            if (!pauseStarted) {
                pauseSpeaker->setLoop(true);
                pauseSpeaker->play();
                pauseStarted = 1;
            }
            resumeSpeaker(pauseSpeaker);
        }
    } else {
        if (bassSpeaker)
            for (const auto& s : {bassSpeaker, drumsSpeaker, leadSpeaker, alarmSpeaker})
                resumeSpeaker(s);
        if (pauseSpeaker)
            holdSpeaker(pauseSpeaker);
    }
}

void Music::stop()
{
    if (!bassSpeaker)
        return;
    for (const auto& s : {bassSpeaker, drumsSpeaker, leadSpeaker, alarmSpeaker, pauseSpeaker}) {
        if (!s)
            continue;
        s->stop();
        s->setAudioFormat(std::weak_ptr<eng::AudioFormat>());
    }
}

void Music::setVolume(int percent)
{
    // Takes effect at the next step, which reapplies every speaker volume.
    volume = static_cast<float>(percent) * 0.01f;
}

void Music::setLayerVolumes(float bass, float drums, float lead, float alarm)
{
    layerVolumes = {bass, drums, lead, alarm};
}

void Music::holdSpeaker(const std::shared_ptr<eng::Speaker>& speaker)
{
    // Pitch 0 is what holds a stream in place.
    if (speaker)
        speaker->setPitch(0.0f);
}

void Music::resumeSpeaker(const std::shared_ptr<eng::Speaker>& speaker)
{
    if (speaker)
        speaker->setPitch(speaker->getPitch());
}

} // namespace vo
