// What the plane owes the play modes and the effects: every plane reloads the enemy records of
// the saved mode, the SFMT mode's sound and achievement, the splash sounds of the particles,
// and the drips' random draws after their set-up.
#include "CombatFixture.h"
#include "engine/Random.h"
#include "engine/resources/ResourceManager.h"
#include "game/framework/Achievements.h"
#include "game/framework/Sound.h"

namespace {

using namespace combattest;

class PlayerModes : public CombatTest {
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        testenv::writeFile(dataRoot + "res/enemies.json", R"({"fighter": {"health": 12}})");
        testenv::writeFile(dataRoot + "res/enemies_sfmt.json", R"({"fighter": {"health": 20}})");
        vo::resourceManager = std::make_shared<eng::ResourceManager>(core, eng::Path(dataRoot));
        vo::resourceManager->addAllocator(std::make_shared<vo::JsonPropertyTreeResourceAllocator>(),
                                          vo::kJsonPropertyTreeType);
    }

    void TearDown() override
    {
        vo::resourceManager->releaseAll();
        vo::resourceManager.reset();
        CombatTest::TearDown();
    }
};

TEST_F(PlayerModes, EveryPlaneReadsTheRecordsOfTheSavedMode)
{
    struct Row {
        uint8_t sfmt;
        float health;
        unsigned sound;
    };
    for (const Row& row : {Row{1, 20.0f, 1}, Row{0, 12.0f, 0}, Row{1, 20.0f, 1}}) {
        freshRoom();
        vo::gameData->sfmt() = row.sfmt;
        launch();
        EXPECT_FLOAT_EQ(row.health, app->fighterData.health) << "mode " << int(row.sfmt);
        EXPECT_EQ(row.sound, sounds->playCounts[vo::Sound::Sfmt]) << "mode " << int(row.sfmt);
    }
}

TEST_F(PlayerModes, SurvivingAlarm6InTheSfmtModeUnlocksItsAchievement)
{
    auto& unlocked = vo::Achievements::instance()->unlocked;
    unlocked[8] = false;
    vo::gameData->sfmt() = 0;
    auto plane = launch();
    plane->onAlarm(6);
    EXPECT_FALSE(unlocked[8]) << "not in the normal mode";
    vo::gameData->sfmt() = 1;
    plane->onAlarm(6);
    EXPECT_TRUE(unlocked[8]);
    EXPECT_EQ(1, countCaptured("Unlocked achievement: What does sfmt stand for?"));
    plane->onAlarm(6);
    EXPECT_EQ(1, countCaptured("Unlocked achievement: What does sfmt stand for?")) << "once a run of the program";
    vo::Achievements::instance()->unlock(12);
    EXPECT_EQ(1, countCaptured("Incorrect achievement unlocked"));
}

TEST_F(PlayerModes, TheMediumAndBigSplashesPlayTheirSounds)
{
    struct Row {
        const char* name;
        int sound;
    };
    for (const Row& row : {Row{"splashM", 45}, Row{"splashB", 44}, Row{"splashS", 0}}) {
        sounds->playCounts = {};
        vo::createParticle(eng::Vector2f(0.0f, 0.0f), row.name);
        for (int id : {44, 45})
            EXPECT_EQ(id == row.sound ? 1u : 0u, sounds->playCounts[static_cast<size_t>(id)]) << row.name << " " << id;
    }
}

TEST_F(PlayerModes, ADripTakesItsOffsetFromTheDrawsAfterItsSetUp)
{
    // The drip entry draws two units in its set-up (image speed and lifetime), then the plane
    // draws the two offsets.
    auto plane = launch();
    plane->setPosition(0.0f, -300.0f); // high enough for no sea trail
    plane->velocity = eng::Vector2f(0.0f, -12.0f);
    plane->dripCounter = 25;
    vo::random = std::make_shared<eng::Random>(77);
    eng::Random replay(77);
    room->update();
    // Nothing else draws before the drip's roll in this step.
    const uint32_t roll = replay.next();
    ASSERT_LT(static_cast<int>(roll % 20u), 24) << "the seed gives a drip";
    replay.nextUnit();
    replay.nextUnit();
    const float r1 = replay.nextSigned();
    const float r2 = replay.nextSigned();
    const eng::Vector2f p(0.0f, -312.0f);
    int drips = 0;
    for (const auto& particle : objectsOf<vo::FxParticle>(vo::ObjectType::Generic)) {
        if (particle->definition.spritename != "p_drip")
            continue;
        ++drips;
        const eng::Vector2f expected = p + eng::Vector2f(5.0f * r2, 5.0f * r1) + particle->velocity;
        EXPECT_NEAR(expected.x(), particle->getPosition().x(), 1e-4f);
        EXPECT_NEAR(expected.y(), particle->getPosition().y(), 1e-4f);
    }
    EXPECT_EQ(1, drips);
}

} // namespace
