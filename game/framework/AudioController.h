#pragma once
// The sound-effect controller: sixteen speaker channels in a scene of their own, every effect
// preloaded at start, and a sound played by binding it to a channel. A sound that still owns a
// channel is restarted there, so one sound never plays twice at once. It also holds the
// speaker of the hangar music, which the cutscenes start and stop.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Path.h"
#include "game/framework/Sound.h"

namespace eng {
class Scene;
class Speaker;
} // namespace eng

namespace vo {

class AudioController : public std::enable_shared_from_this<AudioController> {
public:
    static constexpr int kChannelCount = 16;
    static constexpr int kSoundCount = Sound::Last; // ids 1..52; 0 is "Invalid"

    // Makes the hangar music speaker in the application's scene (not started).
    AudioController();
    virtual ~AudioController();

    // Publishes the controller in vo::audio, makes the scene and the channels and preloads
    // every sound.
    void init();
    // Once per frame that ran a step, after the window update: follows the save record's
    // effects volume and lets the channels release finished sounds.
    void update();

    void setVolume(int percent);
    // The position is where the sound comes from; every sound plays at the listener. Ids
    // outside 1..52 play nothing.
    void play(int id, const eng::Vector2f& position = eng::Vector2f(0.0f, 0.0f), bool loop = false);
    void stop(int id);
    bool isPlaying(int id) const;

    // Ids outside 0..52 name "Invalid".
    static std::string soundName(int id);
    static eng::Path soundPath(int id);
    // The first channel bound to a resource of exactly this path; -1 when none.
    int findChannel(const eng::Path& path) const;

    // Read directly by the cutscenes.
    std::weak_ptr<eng::Speaker> hangarMusic;

    std::shared_ptr<eng::Speaker> channel(int index) const { return channels[static_cast<size_t>(index & 15)].lock(); }
    int32_t getNextChannel() const { return nextChannel; }
    float getVolume() const { return volume; }
    const std::shared_ptr<eng::Scene>& getScene() const { return scene; }
    // Frames updated so far, and the plays and stops asked for by id (0..52), whether or not
    // a channel was there to take them.
    unsigned updates = 0;
    std::array<unsigned, kSoundCount + 1> playCounts{};
    std::array<unsigned, kSoundCount + 1> stopCounts{};

private:
    std::array<std::weak_ptr<eng::Speaker>, kChannelCount> channels;
    int32_t nextChannel = 0;
    std::shared_ptr<eng::Scene> scene;
    float volume = 0.0f;
};

// The save record's effects and music volumes (0..100).
int sfxVolumePercent();
int bgmVolumePercent();

} // namespace vo
