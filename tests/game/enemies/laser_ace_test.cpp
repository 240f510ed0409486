// The laser ace in a bare room: the beam's hit on the plane's centre by its distance from the
// line, the effects of every hit, the bursts near and far, the fading beams of the remains, and
// a death that does not hold off the game over.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AceFixture.h"
#include "game/enemies/AceLaser.h"
#include "game/enemies/LaserDeath.h"
#include "game/enemies/Missile.h"
#include "game/framework/GameData.h"
#include "game/framework/Music.h"
#include "game/framework/Sound.h"
#include "game/player/Player.h"
#include "game/world/CameraBehaviour.h"

namespace {

using acetest::AceTest;
namespace T = vo::ObjectType;


class LaserAceTest : public AceTest {
protected:
    // The run's camera and music, so that a hit's shake and damping show.
    std::shared_ptr<vo::Music> cameraAndMusic()
    {
        vo::gameCamera = room->create<vo::CameraBehaviour>(eng::Vector2f(0.0f, 0.0f));
        vo::gameCamera->shake = 0.0f;
        auto music = room->create<vo::Music>(eng::Vector2f(0.0f, 0.0f));
        music->setLayerVolumes(1.0f, 1.0f, 0.5f, 0.0f);
        return music;
    }

    std::vector<std::shared_ptr<vo::AceLaser>> beams() const { return objectsOf<vo::AceLaser>(T::AceLaser); }
};

TEST_F(LaserAceTest, TheBeamHitsThePlanesCentreWithinSixteenUnitsAheadOfItsOrigin)
{
    struct Case {
        const char* name;
        float along, beside;
        bool hits;
    } cases[] = {
        {"15 units beside the line", 200.0f, 15.0f, true},
        {"17 units beside the line", 200.0f, 17.0f, false},
        {"on the line far ahead (no length limit but 50000)", 9000.0f, 0.0f, true},
        {"behind the origin, on the line", -5.0f, 0.0f, false},
        {"behind the origin, 15 units beside", -200.0f, 15.0f, false},
    };
    for (const Case& c : cases) {
        freshRoom();
        auto plane = acePlane();
        auto music = cameraAndMusic();
        const float health = plane->health;
        const eng::Vector2f along(0.6f, -0.8f);
        const eng::Vector2f across(0.8f, 0.6f);
        const eng::Vector2f origin = plane->getPosition() - along * c.along - across * c.beside;
        auto beam = room->create<vo::AceLaser>(eng::Vector2f(0.0f, 0.0f));
        beam->traceBeam(plane, origin, along);
        EXPECT_FLOAT_EQ(plane->health, c.hits ? health - 0.75f : health) << c.name;
        EXPECT_EQ(vo::hitStopFrames, c.hits ? 1 : 0) << c.name;
        EXPECT_EQ(sounds->playCounts[vo::Sound::PlayerHit], c.hits ? 1u : 0u) << c.name;
        EXPECT_EQ(vo::gameCamera->shake, c.hits ? 3.0f : 0.0f) << c.name;
        EXPECT_FLOAT_EQ(music->getLayerVolumes()[2], c.hits ? 0.45f : 0.5f) << c.name << ": the lead layer";
        EXPECT_EQ(particlesNamed("bullet_hit"), c.hits ? 1 : 0) << c.name;
        // Placed at the far end along the line, stretched back over it.
        const eng::Vector2f end = origin + along * vo::AceLaser::kLength;
        EXPECT_NEAR((beam->getPosition() - end).norm(), 0.0f, 0.05f) << c.name;
        EXPECT_EQ(beam->getDirection(), along) << c.name;
        vo::gameCamera.reset();
    }
}

TEST_F(LaserAceTest, EveryLastingBeamOverThePlaneHitsItAndFadesAfterFourToEightTraces)
{
    auto plane = acePlane();
    cameraAndMusic();
    const float health = plane->health;
    const eng::Vector2f origin = plane->getPosition() + eng::Vector2f(-300.0f, 0.0f);
    for (int i = 0; i < 3; ++i) {
        auto beam = room->create<vo::AceLaser>(origin);
        beam->start(plane, origin, eng::Vector2f(1.0f, 0.0f));
        EXPECT_EQ(beam->life, 4.0f);
        EXPECT_TRUE(beam->fadeRate >= 0.5f && beam->fadeRate <= 1.0f) << beam->fadeRate;
    }
    // The plane is held where the beams cross it; the beams trace in their own step.
    plane->velocity = eng::Vector2f(0.0f, 0.0f);
    room->update();
    EXPECT_NEAR(plane->health, health - 3 * 0.75f, 0.2f) << "each beam, give or take the plane's own healing";
    EXPECT_EQ(vo::hitStopFrames, 3);
    EXPECT_EQ(sounds->playCounts[vo::Sound::PlayerHit], 3u);
    EXPECT_EQ(vo::gameCamera->shake, 9.0f);
    EXPECT_EQ(particlesNamed("bullet_hit"), 3);
    vo::gameCamera.reset();

    // Traced while life is above 0, one fade per trace (along a line far from the plane).
    freshRoom();
    auto keep = acePlane();
    auto lone = room->create<vo::AceLaser>(eng::Vector2f(0.0f, 0.0f));
    lone->start(keep, eng::Vector2f(5000.0f, -5000.0f), eng::Vector2f(0.0f, 1.0f));
    const float rate = lone->fadeRate;
    int traces = 0;
    std::weak_ptr<vo::AceLaser> watch = lone;
    lone.reset();
    for (int step = 0; step < 20 && !watch.expired(); ++step) {
        auto beam = watch.lock();
        const float before = beam->life;
        beam.reset();
        room->update();
        if (auto still = watch.lock())
            if (still->life < before)
                ++traces;
    }
    EXPECT_EQ(traces, static_cast<int>(std::ceil(4.0f / rate))) << "fade rate " << rate;
    EXPECT_TRUE(traces >= 4 && traces <= 8) << traces;
}

TEST_F(LaserAceTest, ANearTargetGetsAFullBurstAndAFarOneASingleBeamStep)
{
    struct Case {
        const char* name;
        float distance;
        uint8_t sfmt;
        int beams, missiles;
    } cases[] = {
        {"near", 300.0f, 0, 5, 0},
        {"near, SFMT", 300.0f, 1, 5, 4},
        {"700 away", 700.0f, 0, 1, 0},
        {"700 away, SFMT", 700.0f, 1, 1, 4},
    };
    for (const Case& c : cases) {
        freshRoom();
        vo::gameData->sfmt() = c.sfmt;
        auto aim = marker(eng::Vector2f(c.distance, -700.0f));
        auto made = ace<vo::LaserAce>(aim, eng::Vector2f(0.0f, -700.0f), eng::Vector2f(0.0f, 0.0f));
        made->burstLeft = 0;
        made->setAlarm(0, 0);
        int beamSteps = 0;
        for (int step = 0; step < 12; ++step) {
            // Room updates without the hit-stop, so that the beams' hits on the marker freeze
            // nothing.
            room->update();
            aim->setPosition(made->getPosition().x() + c.distance, made->getPosition().y());
            // A one-step beam lives from its alarm pass to the next step.
            for (auto& beam : beams())
                if (!beam->destroyed && beam->life < 0.0f)
                    ++beamSteps;
            if (step == 1)
                EXPECT_EQ(made->turnFactor, c.beams > 1 ? 0.1f : 1.0f) << c.name << ": slow while it fires";
        }
        EXPECT_EQ(beamSteps, c.beams) << c.name;
        EXPECT_EQ(made->burstLeft, c.beams > 1 ? 0 : -1) << c.name;
        EXPECT_EQ(room->count(T::Missile), c.missiles) << c.name;
        EXPECT_EQ(made->turnFactor, 1.0f) << c.name;
    }
    vo::gameData->sfmt() = 0;
}

TEST_F(LaserAceTest, ItsDeathLeavesRemainsThatFireBeamsAndDoesNotHoldOffTheGameOver)
{
    auto plane = acePlane();
    auto transition = pendingGameOver(3);
    auto made = ace<vo::LaserAce>(plane, eng::Vector2f(-400.0f, -700.0f), eng::Vector2f(4.0f, 0.0f));
    made->health = 0.0f;
    const int bigBefore = explosionsNamed("explode_big");
    room->update();
    EXPECT_EQ(room->count(T::LaserAce), 0);
    EXPECT_EQ(alarmOf(*transition, 0), 2) << "counted down, not held off";
    EXPECT_EQ(room->count(T::ScoreText), 1) << "still scored";
    EXPECT_EQ(room->count(T::DramaCamera), 0) << "no drama camera";
    EXPECT_EQ(explosionsNamed("explode_big") - bigBefore, 1) << "the remains' one";
    EXPECT_EQ(particlesNamed("planepart"), 3) << "only the big blast's: none of the base's debris";
    ASSERT_EQ(room->count(T::LaserDeath), 1);
    EXPECT_EQ(static_cast<int>(beams().size()), vo::LaserDeath::kBeams);
    for (auto& beam : beams())
        EXPECT_NEAR(beam->direction.norm(), 1.0f, 1e-5f);
    for (int i = 0; i < 4; ++i)
        room->update();
    EXPECT_EQ(room->count(T::LaserDeath), 0) << "gone after 3 steps";
    for (int i = 0; i < 10; ++i)
        room->update();
    EXPECT_EQ(room->count(T::AceLaser), 0) << "the beams faded";

    // With its target gone the remains are not started: they go at once instead of lingering.
    auto orphan = ace<vo::LaserAce>(nullptr, eng::Vector2f(-400.0f, -700.0f), eng::Vector2f(4.0f, 0.0f));
    orphan->health = 0.0f;
    orphan.reset();
    room->update();
    EXPECT_EQ(room->count(T::LaserAce), 0);
    room->update();
    EXPECT_EQ(room->count(T::LaserDeath), 0);
    EXPECT_EQ(room->count(T::AceLaser), 0);
}

} // namespace
