// The music of a run on the generated tracks: play opens the track's layer files and starts
// them together, pausing holds the layers and brings in the pause track once, the layer
// volumes follow the music volume, and without a plane they fade to silence and stop there.
#include <gtest/gtest.h>

#include "engine/audio/Speaker.h"
#include "engine/audio/SpeakerAudioImpl.h"
#include "engine/resources/Resource.h"
#include "engine/scene/Group.h"
#include "game/framework/GameAudioFixture.h"
#include "game/framework/Music.h"
#include "game/framework/ObjectType.h"

namespace {

// Returns "" when the speaker or its resource is absent, so layers that were not opened compare as
// empty paths.
std::string pathOf(const std::shared_ptr<eng::Speaker>& s)
{
    return s && s->getResource() ? s->getResource()->getPath().text() : "";
}

// A plain object of the Player type. While one is in the room the layer volumes do not fade, as
// the volume test shows.
class PlaneStandIn : public vo::Object {
public:
    PlaneStandIn() : Object(vo::ObjectType::Player) {}
};

class LayeredMusicTest : public gameaudio::GameAudioTest {
protected:
    std::shared_ptr<vo::Music> makeMusic()
    {
        // Music is created in the current room at the origin.
        return vo::currentRoom->create<vo::Music>(0.0f, 0.0f);
    }
};

TEST_F(LayeredMusicTest, PlayOpensTheTracksFilesAndStartsTheLayersTogether)
{
    // Tracks 0 to 4 open three layer files numbered one higher than the track, so track 4 opens
    // files numbered 5. Tracks 5 and 6 open one file on the bass speaker and none for drums and
    // lead.
    struct Case { int track; const char* bass; const char* drums; const char* lead; } cases[] = {
        {0, "bgm/volandro_bass1.ogg", "bgm/volandro_drums1.ogg", "bgm/volandro_lead1.ogg"},
        {4, "bgm/volandro_bass5.ogg", "bgm/volandro_drums5.ogg", "bgm/volandro_lead5.ogg"},
        {5, "bgm/volandro__uvromer.ogg", "", ""},
        {6, "bgm/volandro__unknown.ogg", "", ""},
    };
    // A stored music volume of 80 gives m->volume 0.8. Speaker volumes use the 0 to 100 scale, so
    // bass starts at 80.
    vo::gameData->record()[kBgmVolume] = 80;
    auto m = makeMusic();
    EXPECT_FLOAT_EQ(0.8f, m->volume);
    for (const Case& c : cases) {
        m->play(c.track, 3, 4);
        ASSERT_TRUE(m->container) << c.track;
        EXPECT_EQ(c.bass, pathOf(m->bassSpeaker)) << c.track;
        EXPECT_EQ(c.drums, pathOf(m->drumsSpeaker)) << c.track;
        EXPECT_EQ(c.lead, pathOf(m->leadSpeaker)) << c.track;
        EXPECT_EQ("bgm/volandro_drums_alarm.ogg", pathOf(m->alarmSpeaker)) << c.track;
        EXPECT_EQ("bgm/volandro__pause.ogg", pathOf(m->pauseSpeaker)) << c.track;
        // Single-file tracks start only the bass layer; drums and lead stay stopped.
        const bool layered = c.track < 5;
        EXPECT_TRUE(m->bassSpeaker->isPlaying()) << c.track;
        EXPECT_EQ(layered, m->drumsSpeaker->isPlaying()) << c.track;
        EXPECT_EQ(layered, m->leadSpeaker->isPlaying()) << c.track;
        EXPECT_TRUE(m->alarmSpeaker->isPlaying()) << c.track;
        EXPECT_FLOAT_EQ(80.0f, m->bassSpeaker->audio().getVolume()) << c.track;
        if (layered) {
            EXPECT_FLOAT_EQ(80.0f, m->drumsSpeaker->audio().getVolume()) << c.track;
            // Lead and alarm start silent, and the pause track sits at half the music volume, 40.
            EXPECT_FLOAT_EQ(0.0f, m->leadSpeaker->audio().getVolume()) << c.track;
        }
        EXPECT_FLOAT_EQ(0.0f, m->alarmSpeaker->audio().getVolume()) << c.track;
        EXPECT_FLOAT_EQ(40.0f, m->pauseSpeaker->audio().getVolume()) << c.track;
        EXPECT_FLOAT_EQ(0.0f, m->pauseSpeaker->audio().getPitch()) << "the pause track waits held";
        for (const auto& s : {m->bassSpeaker, m->alarmSpeaker, m->pauseSpeaker})
            EXPECT_TRUE(s->getLoop() && !s->audio().isPositional()) << c.track;
    }
    // play ran once per case above, yet only one container is left under the root group.
    int containers = 0;
    for (const auto& child : vo::scene->getRootGroup()->getChildren())
        containers += child->getDebugName() == "Music container";
    EXPECT_EQ(1, containers) << "a later play replaces the earlier container";
    // Stop silences all five.
    m->stop();
    for (const auto& s : {m->bassSpeaker, m->drumsSpeaker, m->leadSpeaker, m->alarmSpeaker, m->pauseSpeaker})
        EXPECT_FALSE(s->isPlaying());
}

TEST_F(LayeredMusicTest, MusicClearedWithItsRoomStopsAndLeavesTheScene)
{
    // Counts the root group's children named "Music container".
    const auto containers = [] {
        int n = 0;
        for (const auto& child : vo::scene->getRootGroup()->getChildren())
            n += child->getDebugName() == "Music container";
        return n;
    };
    std::weak_ptr<vo::Music> weak;
    std::shared_ptr<eng::Speaker> bass;
    {
        auto m = makeMusic();
        m->play(2);
        weak = m;
        bass = m->bassSpeaker;
    }
    ASSERT_TRUE(bass->isPlaying());
    EXPECT_EQ(containers(), 1);
    // The game-over loop clears the room: every object is destroyed and removed.
    vo::currentRoom->destroyAll();
    vo::currentRoom->beginClear();
    vo::currentRoom->update();
    // One update after clearing is enough for the music object, its container and the bass
    // playback to be gone.
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(bass->isPlaying());
    EXPECT_EQ(containers(), 0);
    // A music object that never played goes quietly.
    makeMusic()->destroy();
    vo::currentRoom->update();
    EXPECT_EQ(containers(), 0);
}

TEST_F(LayeredMusicTest, PauseHoldsTheLayersAndStartsThePauseTrackOnce)
{
    auto m = makeMusic();
    m->play(1);
    m->setPaused(true);
    // pauseStarted counts how many times the pause track was started.
    EXPECT_EQ(1, m->pauseStarted);
    // Holding a layer means pitch 0; the pause track plays at pitch 1.
    for (const auto& s : {m->bassSpeaker, m->drumsSpeaker, m->leadSpeaker, m->alarmSpeaker})
        EXPECT_FLOAT_EQ(0.0f, s->audio().getPitch());
    EXPECT_FLOAT_EQ(1.0f, m->pauseSpeaker->audio().getPitch());
    EXPECT_TRUE(m->pauseSpeaker->isPlaying());

    m->setPaused(false);
    for (const auto& s : {m->bassSpeaker, m->drumsSpeaker, m->leadSpeaker, m->alarmSpeaker})
        EXPECT_FLOAT_EQ(1.0f, s->audio().getPitch());
    EXPECT_FLOAT_EQ(0.0f, m->pauseSpeaker->audio().getPitch());

    // The second pause resumes the pause track where it was held instead of restarting it.
    auto* before = m->pauseSpeaker->audio().music();
    m->setPaused(true);
    EXPECT_EQ(1, m->pauseStarted);
    EXPECT_EQ(before, m->pauseSpeaker->audio().music()) << "the pause track was started again";
}

TEST_F(LayeredMusicTest, AHeldStreamStandsStillWhileOthersPlayOn)
{
    // OpenAL Soft takes pitch 0 and the stream does not advance while held.
    auto m = makeMusic();
    m->play(0);
    vo::Music::holdSpeaker(m->drumsSpeaker);
    const float held = m->drumsSpeaker->getPlayingOffset();
    const float start = m->bassSpeaker->getPlayingOffset();
    // eventually() polls until the condition holds. If bass never advances, the output is not
    // playing and the offset checks below would prove nothing.
    ASSERT_TRUE(gameaudio::eventually([&] { return m->bassSpeaker->getPlayingOffset() > start + 0.3f; }))
        << "the null output does not play";
    // Allows 0.05 seconds of drift for the held stream.
    EXPECT_NEAR(held, m->drumsSpeaker->getPlayingOffset(), 0.05f);
    vo::Music::resumeSpeaker(m->drumsSpeaker);
    EXPECT_TRUE(gameaudio::eventually([&] { return m->drumsSpeaker->getPlayingOffset() > held + 0.1f; }));
}

TEST_F(LayeredMusicTest, LayerVolumesFollowTheMusicVolumeAndFadeToSilenceWithoutAPlane)
{
    auto m = makeMusic();
    m->play(2);
    // Music volume 50 with layer volumes 0.8, 0.6, 0.4 and 0.2 gives speaker volumes 40, 30, 20
    // and 10. The pause track is at half of 50, so 25.
    m->setVolume(50);
    m->setLayerVolumes(0.8f, 0.6f, 0.4f, 0.2f);
    auto plane = vo::currentRoom->create<PlaneStandIn>(0.0f, 0.0f);
    m->step();
    EXPECT_FLOAT_EQ(40.0f, m->bassSpeaker->audio().getVolume());
    EXPECT_FLOAT_EQ(30.0f, m->drumsSpeaker->audio().getVolume());
    EXPECT_FLOAT_EQ(20.0f, m->leadSpeaker->audio().getVolume());
    EXPECT_FLOAT_EQ(10.0f, m->alarmSpeaker->audio().getVolume());
    EXPECT_FLOAT_EQ(25.0f, m->pauseSpeaker->audio().getVolume());
    EXPECT_FLOAT_EQ(0.8f, m->layerVolumes[0]) << "with a plane nothing fades";

    // The current room is replaced with one that holds no Player object.
    vo::currentRoom = std::make_shared<gameaudio::NoRoomBehaviour>(); // the plane is gone
    m->step();
    // Without a plane, each step lowers layer 0 by 0.0001 and layer 2 by 0.001.
    EXPECT_FLOAT_EQ(0.8f - 0.0001f, m->layerVolumes[0]);
    EXPECT_FLOAT_EQ(0.4f - 0.001f, m->layerVolumes[2]);
    // Even layer 0 reaches zero after 0.8 / 0.0001 = 8000 steps. The volumes then stay exactly 0
    // rather than going below it.
    for (int i = 0; i < 20000; ++i)
        m->step();
    for (int layer = 0; layer < 4; ++layer)
        EXPECT_EQ(0.0f, m->layerVolumes[static_cast<size_t>(layer)]) << "layer " << layer;
    m->step();
    // After one more step, the speakers follow the zeroed layers to volume 0.
    EXPECT_EQ(0.0f, m->bassSpeaker->audio().getVolume());
    // The next plane's volumes are heard at once.
    m->setLayerVolumes(1.0f, 1.0f, 1.0f, 0.0f);
    m->step();
    // There is still no plane, yet the lead is heard at the full 1.0 × 50 on the first step after
    // its volume is set.
    EXPECT_FLOAT_EQ(50.0f, m->leadSpeaker->audio().getVolume());
}

TEST_F(LayeredMusicTest, TheSingleTracksPlayAtHalfVolume)
{
    auto m = makeMusic();
    // Track 6 is a single file. With every layer volume at 1, its bass comes out at 50 and the
    // alarm stays silent.
    m->play(6, 5, 5);
    m->setLayerVolumes(1.0f, 1.0f, 1.0f, 1.0f);
    m->step();
    EXPECT_FLOAT_EQ(50.0f, m->bassSpeaker->audio().getVolume());
    EXPECT_FLOAT_EQ(0.0f, m->alarmSpeaker->audio().getVolume());
}

} // namespace
