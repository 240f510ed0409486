/*
 * Plays the game's sound effects through sixteen speakers in a scene of its own, following the
 * effects volume of the save record each frame. play reuses a channel already bound to the sound's
 * path and restarts it there; otherwise it takes channels round-robin and passes over busy ones.
 * stop and isPlaying find a sound the same way, by path. Nothing plays until init has created the
 * scene and channels, and the constructor separately adds a looping hangar music speaker to the
 * application scene.
 */
#include "game/framework/AudioController.h"

#include <iostream>

#include "engine/audio/Speaker.h"
#include "engine/audio/SpeakerResource.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"

namespace vo {

namespace {

// Sound ids: the name gives the file "sfx/" + name + ".wav".
const char* const kSoundNames[AudioController::kSoundCount + 1] = {
    "Invalid", "sndacespawn", "sndacespawndist", "sndadd1", "sndadd2", "sndadd3", "sndboatdie",
    "sndboost", "sndbullet", "sndcannon", "sndcannonexplo", "sndcannonfail", "sndcannonreload",
    "sndcombodrop", "snddeny", "sndebullet", "sndebullet2", "sndebullet2dist", "sndebulletdist",
    "sndexplom", "sndgungine", "sndhangar", "sndheal", "sndhealed", "sndhit1", "sndhit2",
    "sndhit3", "sndhit4", "sndjetdie", "sndlaser", "sndlaunch", "sndmaxcombo", "sndmisempty",
    "sndmissile", "sndmisspawn", "sndmisspawndist", "sndmove", "sndnuke", "sndplanedie",
    "sndplayerdie", "sndplayerhit", "sndprojector", "sndprojectorstart", "sndsfmt",
    "sndsplashl", "sndsplashm", "sndspread", "sndswap", "sndpopup", "snduboost", "sndunboost",
    "sndmessage", "sndcombowarn",
};

// A channel search passes over at most this many busy channels before it takes one anyway.
constexpr int kMaxBusySkips = 32;

// Settings bytes of the save record.
constexpr size_t kBgmVolumeOffset = 5;
constexpr size_t kSfxVolumeOffset = 6;

int recordByte(size_t offset)
{
    // Without game data the record's defaults hold: full volume.
    return gameData ? static_cast<int>(gameData->record()[offset]) : 100;
}

} // namespace

int sfxVolumePercent()
{
    return recordByte(kSfxVolumeOffset);
}

int bgmVolumePercent()
{
    return recordByte(kBgmVolumeOffset);
}

AudioController::AudioController()
{
    // vo::scene is the application's scene, not the member scene that init creates; the speaker is
    // held only through a weak pointer.
    if (hangarMusic.expired() && vo::scene) {
        std::shared_ptr<eng::Speaker> speaker =
            vo::scene->addComponent<eng::Speaker>(std::weak_ptr<eng::Group>(), "UNSPECIFIED");
        hangarMusic = speaker;
        if (speaker) {
            speaker->loadResource(resourceManager, eng::Path("bgm/volandro__hangar.ogg"));
            speaker->setPositional(false);
            speaker->setLoop(true);
        }
    }
}

AudioController::~AudioController() = default;

void AudioController::init()
{
    // Publishes this controller in the global audio; weak_from_this is empty unless a shared_ptr
    // already owns the controller.
    audio = weak_from_this();
    scene = std::make_shared<eng::Scene>(256);
    scene->initialize(core);
    // Percent to a factor: a record byte of 80 gives 0.8, which play halves again for each
    // speaker.
    volume = static_cast<float>(sfxVolumePercent()) * 0.01f;
    for (auto& c : channels)
        c = scene->addComponent<eng::Speaker>(std::weak_ptr<eng::Group>(), "UNSPECIFIED");
    if (resourceManager)
        for (int id = 1; id <= kSoundCount; ++id)
            resourceManager->getResource(soundPath(id), eng::SpeakerResource::staticType());
}

void AudioController::update()
{
    ++updates;
    const float x = static_cast<float>(sfxVolumePercent()) * 0.01f;
    // Compared exactly; a change applies only to later plays, because speaker volumes are set only
    // in play.
    if (x != volume) {
        volume = x;
        std::cout << "volume changed: " << x << std::endl;
    }
    if (scene)
        scene->update();
}

void AudioController::setVolume(int percent)
{
    // The next update overwrites this whenever it differs from the record's effects volume.
    volume = static_cast<float>(percent) * 0.01f;
    std::cout << "volume changed: " << volume << std::endl;
}

void AudioController::play(int id, const eng::Vector2f&, bool loop)
{
    // Counted before any other check, so ids 0..52 are counted even when nothing plays; other ids
    // are not counted.
    if (id >= 0 && id <= kSoundCount)
        ++playCounts[static_cast<size_t>(id)];
    if (!scene || id < 1 || id > kSoundCount)
        return; // not initialised (no channels), or no sound of that id
    const eng::Path path = soundPath(id);
    // A channel already bound to this path is reused, so the sound restarts rather than playing
    // twice.
    int c = findChannel(path);
    if (c == -1) {
        // Round-robin on nextChannel mod 16: a missing or idle channel is taken at once. With all
        // sixteen busy, the search stops after 32 skips and takes the 33rd channel it examined,
        // which is the one it started on.
        for (int skipped = 0;; ++skipped) {
            c = nextChannel & 15;
            nextChannel += 1;
            std::shared_ptr<eng::Speaker> speaker = channel(c);
            if (!speaker || !speaker->isPlaying() || skipped == kMaxBusySkips)
                break;
        }
    }
    std::shared_ptr<eng::Speaker> speaker = channel(c);
    if (!speaker)
        return;
    speaker->loadResource(resourceManager, path);
    speaker->setLoop(loop);
    speaker->setPositional(false);
    // Speakers play at half the effects volume: at 100 percent a speaker gets 0.5.
    speaker->setVolume(volume * 0.5f);
    speaker->play();
}

void AudioController::stop(int id)
{
    if (id >= 0 && id <= kSoundCount)
        ++stopCounts[static_cast<size_t>(id)];
    // Only the first channel bound to this path is stopped; an id outside 0..52 is looked up under
    // the Invalid path.
    const int c = findChannel(soundPath(id));
    if (c != -1)
        if (std::shared_ptr<eng::Speaker> speaker = channel(c))
            speaker->stop();
}

bool AudioController::isPlaying(int id) const
{
    const int c = findChannel(soundPath(id));
    if (c == -1)
        return false;
    std::shared_ptr<eng::Speaker> speaker = channel(c);
    return speaker && speaker->isPlaying();
}

std::string AudioController::soundName(int id)
{
    return id >= 0 && id <= kSoundCount ? kSoundNames[id] : kSoundNames[0];
}

eng::Path AudioController::soundPath(int id)
{
    return eng::Path("sfx/" + soundName(id) + ".wav");
}

int AudioController::findChannel(const eng::Path& path) const
{
    // Expired channels are skipped, and the lowest matching index wins.
    for (int i = 0; i < kChannelCount; ++i) {
        std::shared_ptr<eng::Speaker> speaker = channels[static_cast<size_t>(i)].lock();
        if (!speaker)
            continue;
        std::shared_ptr<eng::Resource> resource = speaker->getResource();
        if (resource && resource->getPath().equals(path))
            return i;
    }
    return -1;
}

} // namespace vo
