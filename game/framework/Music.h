#pragma once
// The music of a run: one track of up to five looping streams playing together (bass, drums
// and lead layers, the shared alarm drums, and the pause track). The layers stay in step all
// the time; the plane steers what is heard through the layer volumes, and pausing holds the
// layers where they are and brings in the pause track.
#include <array>
#include <cstdint>
#include <memory>

#include "game/framework/Object.h"

namespace eng {
class Group;
class Speaker;
} // namespace eng

namespace vo {

class Music : public Object {
public:
    Music();
    // Stops the streams and takes the container with its speakers out of the scene, so that
    // nothing keeps looping once the music object is gone (after a room clear, say).
    ~Music() override;

    // Layer volumes follow the music volume every step and die away while no plane lives.
    void step() override;

    // Builds the speakers of the track (0..4 layered engine tracks, 5 the sixth engine's, 6
    // the credits) and starts them together. The other two values are not used.
    void play(int track, int = 0, int = 0);
    void stop();
    void setPaused(bool paused);
    void setVolume(int percent);
    void setLayerVolumes(float bass, float drums, float lead, float alarm);
    void setLayerVolumes(const std::array<float, 4>& volumes) { layerVolumes = volumes; }
    const std::array<float, 4>& getLayerVolumes() const { return layerVolumes; }
    // One step of the plane steering the layers: the bass swells while the weapon is ready,
    // the drums while boosting, the lead rises fast and falls slowly with good health, and the
    // alarm drums come in while health is low.
    void followPlane(bool fireReady, bool boosting, bool healthy);
    void setPlaneParts(int, int, int) {}

    // Holds a stream where it is (pitch 0) / lets it go on at its remembered pitch.
    static void holdSpeaker(const std::shared_ptr<eng::Speaker>& speaker);
    static void resumeSpeaker(const std::shared_ptr<eng::Speaker>& speaker);

    std::shared_ptr<eng::Speaker> alarmSpeaker, bassSpeaker, drumsSpeaker, leadSpeaker, pauseSpeaker;
    // Bass, drums, lead, alarm.
    std::array<float, 4> layerVolumes{1.0f, 1.0f, 0.0f, 0.0f};
    std::shared_ptr<eng::Group> container;
    int32_t track = 0;
    uint8_t pauseStarted = 0;
    float volume = 0.0f;
};

} // namespace vo
