// The sound-effect controller on the generated effects: sixteen channels taken round robin,
// busy ones skipped, a sound still holding a channel restarted there, every sound at half the
// effects volume, and the ids naming their files.
#include <gtest/gtest.h>

#include "engine/audio/Speaker.h"
#include "engine/audio/SpeakerAudioImpl.h"
#include "engine/audio/SpeakerResource.h"
#include "engine/resources/Resource.h"
#include "game/framework/AudioController.h"
#include "game/framework/GameAudioFixture.h"
#include "game/framework/Sound.h"

namespace {

class AudioControllerTest : public gameaudio::GameAudioTest {
protected:
    std::shared_ptr<vo::AudioController> makeController()
    {
        auto controller = std::make_shared<vo::AudioController>();
        controller->init();
        return controller;
    }

    // The path of the resource a channel is bound to; empty when none.
    static std::string boundPath(const vo::AudioController& a, int channel)
    {
        auto speaker = a.channel(channel);
        return speaker && speaker->getResource() ? speaker->getResource()->getPath().text() : "";
    }
};

TEST_F(AudioControllerTest, InitPublishesItselfAndPreloadsEverySound)
{
    auto a = makeController();
    EXPECT_EQ(a, vo::audio.lock());
    ASSERT_TRUE(a->getScene());
    for (int c = 0; c < vo::AudioController::kChannelCount; ++c)
        EXPECT_TRUE(a->channel(c)) << "channel " << c;
    for (int id = 1; id <= vo::AudioController::kSoundCount; ++id) {
        auto r = std::dynamic_pointer_cast<eng::SpeakerResource>(vo::resourceManager->getResource(
            vo::AudioController::soundPath(id), eng::SpeakerResource::staticType()));
        ASSERT_TRUE(r) << id;
        EXPECT_TRUE(r->data().buffer) << vo::AudioController::soundName(id) << " is missing or undecoded";
    }
    // The hangar track waits in the application's scene, bound and looping but not started.
    auto hangar = a->hangarMusic.lock();
    ASSERT_TRUE(hangar);
    ASSERT_TRUE(hangar->getResource());
    EXPECT_EQ("bgm/volandro__hangar.ogg", hangar->getResource()->getPath().text());
    EXPECT_TRUE(hangar->getLoop());
    EXPECT_FALSE(hangar->isPlaying());
}

TEST_F(AudioControllerTest, ASoundPlayedAgainRestartsOnItsOwnChannel)
{
    auto a = makeController();
    a->play(vo::Sound::Bullet, eng::Vector2f(10.0f, 20.0f), false);
    EXPECT_EQ(0, a->findChannel(vo::AudioController::soundPath(8)));
    EXPECT_EQ(1, a->getNextChannel());
    EXPECT_TRUE(a->isPlaying(vo::Sound::Bullet));
    a->play(vo::Sound::Bullet, eng::Vector2f(0.0f, 0.0f), false);
    EXPECT_EQ(0, a->findChannel(vo::AudioController::soundPath(8)));
    EXPECT_EQ(1, a->getNextChannel()) << "a restart must not move the round robin";
    EXPECT_EQ("", boundPath(*a, 1));
}

TEST_F(AudioControllerTest, ChannelsGoRoundRobinSkippingBusyOnesAndASeventeenthTakesOneOver)
{
    auto a = makeController();
    for (int id = 1; id <= 16; ++id)
        a->play(id, eng::Vector2f(0.0f, 0.0f), true); // looping: busy until stopped
    for (int c = 0; c < 16; ++c) {
        EXPECT_EQ(vo::AudioController::soundPath(c + 1).text(), boundPath(*a, c)) << "channel " << c;
        EXPECT_TRUE(a->channel(c)->isPlaying()) << "channel " << c;
    }
    EXPECT_EQ(16, a->getNextChannel());

    // One free channel among busy ones: the search passes the busy ones to reach it.
    a->stop(vo::Sound::Add3);
    EXPECT_FALSE(a->isPlaying(vo::Sound::Add3));
    a->play(vo::Sound::EnemyBullet2Far, eng::Vector2f(0.0f, 0.0f), true);
    EXPECT_EQ(4, a->findChannel(vo::AudioController::soundPath(17)));
    EXPECT_EQ(-1, a->findChannel(vo::AudioController::soundPath(5)));
    EXPECT_EQ(21, a->getNextChannel());

    // All sixteen busy: 32 busy channels are passed and the 33rd examined is taken anyway.
    a->play(vo::Sound::EnemyBulletFar, eng::Vector2f(0.0f, 0.0f), false);
    EXPECT_EQ(21 + 33, a->getNextChannel());
    const int taken = (21 + 32) & 15;
    EXPECT_EQ(taken, a->findChannel(vo::AudioController::soundPath(18)));
    EXPECT_EQ(vo::AudioController::soundPath(18).text(), boundPath(*a, taken));
}

TEST_F(AudioControllerTest, SoundsStartAtHalfTheEffectsVolumeWhichFollowsTheSaveRecord)
{
    vo::gameData->record()[kSfxVolume] = 60;
    auto a = makeController();
    EXPECT_FLOAT_EQ(0.6f, a->getVolume());
    a->play(vo::Sound::Bullet, eng::Vector2f(0.0f, 0.0f), false);
    auto speaker = a->channel(0);
    EXPECT_FLOAT_EQ(30.0f, speaker->audio().getVolume()) << "0.6 x 0.5 on the engine's 0..100 scale";
    EXPECT_FALSE(speaker->audio().isPositional());
    EXPECT_FALSE(speaker->getLoop());

    vo::gameData->record()[kSfxVolume] = 100;
    testing::internal::CaptureStdout();
    a->update();
    a->update(); // unchanged: says nothing
    EXPECT_EQ("volume changed: 1\n", testing::internal::GetCapturedStdout());
    EXPECT_FLOAT_EQ(30.0f, speaker->audio().getVolume()) << "a playing sound keeps its volume";
    a->play(vo::Sound::Cannon, eng::Vector2f(0.0f, 0.0f), true);
    auto next = a->channel(a->findChannel(vo::AudioController::soundPath(9)));
    EXPECT_FLOAT_EQ(50.0f, next->audio().getVolume());
    EXPECT_TRUE(next->getLoop());

    testing::internal::CaptureStdout();
    a->setVolume(40);
    EXPECT_EQ("volume changed: 0.4\n", testing::internal::GetCapturedStdout());
}

TEST_F(AudioControllerTest, NamesPathsAndSoundsNeverPlayed)
{
    auto a = makeController();
    EXPECT_FALSE(a->isPlaying(vo::Sound::Bullet));
    a->stop(vo::Sound::Bullet); // nothing to stop
    for (int id : {0, 53, -1})
        a->play(id, eng::Vector2f(0.0f, 0.0f), false); // no such sound: nothing plays
    EXPECT_EQ(0, a->getNextChannel());
    EXPECT_EQ("", boundPath(*a, 0));
    struct Case { int id; const char* name; } cases[] = {
        {0, "Invalid"}, {1, "sndacespawn"}, {29, "sndlaser"}, {52, "sndcombowarn"}, {53, "Invalid"}, {-1, "Invalid"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.name, vo::AudioController::soundName(c.id)) << c.id;
    EXPECT_EQ("sfx/sndcombowarn.wav", vo::AudioController::soundPath(52).text());
}

} // namespace
