// Effect definitions: the defaults of "generic" and "explosions" entries, the insert-on-lookup
// rule, shared hashes, and bad values.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Core.h"
#include "engine/Log.h"
#include "game/framework/FxDefinitions.h"
#include "support/LoggedCoreTest.h"

namespace {

// Parses test text with jsoncpp. A parse failure fails the current test and prints the reader's
// errors, but whatever root the reader left is still returned, so the test goes on.
Json::Value parse(const std::string& text)
{
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(text);
    EXPECT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << errors;
    return root;
}

// Each test starts with both tables empty. read() adds into them, so several reads in one test
// accumulate, and the bad-values test relies on that.
class FxDefinitionsTest : public testenv::LoggedCoreTest {
protected:
    FxDefinitionsTest() : LoggedCoreTest(true) {}

    void read(const std::string& text)
    {
        // The file name passed here is the one the bad-value log lines quote, as the bad-values
        // test checks.
        vo::readFxDefinitions(parse(text), particles, explosions, "res/fxparticle.json");
    }

    vo::FxParticleTable particles;
    vo::FxExplosionTable explosions;
};

TEST_F(FxDefinitionsTest, AParticleWithOnlyASpriteNameGetsTheFileDefaults)
{
    // "smoke" gives only a sprite name, so its other fields show the defaults. "spark" sets each
    // kind of value, including the empty values [] and {}, which fall back to the default, and a
    // present 0, which does not.
    read(R"({"generic": {"smoke": {"spritename": "sprSmoke"},
                         "spark": {"spritename": "sprSpark", "depth": 0.3, "loop": true, "allowbelowsea": false,
                                   "imagespeed": 0.5, "ttl": 12.7, "ttlrand": [], "friction": {}, "scaley": 0}}})");
    ASSERT_EQ(particles.size(), 2u);
    const vo::FxParticleData& smoke = particles.at(eng::Hash("smoke"));
    EXPECT_EQ(smoke.spritename, "sprSmoke");
    // The file defaults seen here are ttl 500, imagespeed 1 and allowbelowsea true. Every field
    // listed below is zero or false.
    EXPECT_EQ(smoke.ttl, 500);
    EXPECT_FLOAT_EQ(smoke.imagespeed, 1.0f);
    EXPECT_TRUE(smoke.allowbelowsea);
    EXPECT_FALSE(smoke.loop);
    for (float zero : {smoke.depth, smoke.imagespeedrand, smoke.scaley, smoke.friction, smoke.vspeed, smoke.vspeedrand,
                       smoke.imageanglerand, smoke.initvelocity, smoke.initvelocityrand})
        EXPECT_EQ(zero, 0.0f);
    EXPECT_EQ(smoke.ttlrand, 0);

    const vo::FxParticleData& spark = particles.at(eng::Hash("spark"));
    EXPECT_EQ(spark.ttl, 12) << "a fractional int is cut toward zero";
    EXPECT_FLOAT_EQ(spark.depth, 0.3f);
    EXPECT_TRUE(spark.loop);
    EXPECT_FALSE(spark.allowbelowsea);
    EXPECT_FLOAT_EQ(spark.imagespeed, 0.5f);
    EXPECT_EQ(spark.ttlrand, 0) << "[] is empty: the default";
    EXPECT_FLOAT_EQ(spark.scaley, 0.0f) << "a present 0 is not empty";
    // A document without an "explosions" section adds no explosions.
    EXPECT_TRUE(explosions.empty());
}

TEST_F(FxDefinitionsTest, ExplosionFlagsAndTexts)
{
    // "listed" has "collisions": [] to show that an empty array reads as the default false. Its
    // numinitsubsprites of 3.9 becomes 3.
    read(R"({"explosions": {
        "small": {"spritename": "sprBoom", "shake": 2},
        "listed": {"collisions": [], "floatwater": true, "numinitsubsprites": 3.9, "splashspritename": "sprSplash"},
        "colliding": {"collisions": true, "initsubspritename": "sprSub", "depth": -0.25}}})");
    ASSERT_EQ(explosions.size(), 3u);
    const vo::FxExplosionData& small = explosions.at(eng::Hash("small"));
    EXPECT_FALSE(small.collisions);
    EXPECT_FLOAT_EQ(small.shake, 2.0f);
    // Text fields that are not given default to the empty string.
    EXPECT_EQ(small.initsubspritename, "");
    EXPECT_EQ(small.randspawnspritename, "");
    const vo::FxExplosionData& listed = explosions.at(eng::Hash("listed"));
    EXPECT_FALSE(listed.collisions) << "[] reads as the default";
    EXPECT_TRUE(listed.floatwater);
    EXPECT_EQ(listed.numinitsubsprites, 3);
    EXPECT_EQ(listed.splashspritename, "sprSplash");
    EXPECT_EQ(listed.spritename, "");
    const vo::FxExplosionData& colliding = explosions.at(eng::Hash("colliding"));
    EXPECT_TRUE(colliding.collisions);
    EXPECT_EQ(colliding.initsubspritename, "sprSub");
    EXPECT_FLOAT_EQ(colliding.depth, -0.25f);
}

// Looking up a name that is absent inserts a value-initialised entry and returns a reference to
// it, so each such lookup grows the table.
TEST_F(FxDefinitionsTest, LookingUpAnUnknownNameAddsAZeroEntry)
{
    read(R"({"generic": {"smoke": {"spritename": "sprSmoke"}}})");
    vo::FxParticleData& missing = vo::particleDefinition(particles, "nothing");
    // The table now holds the one entry that was read plus the one the lookup inserted.
    EXPECT_EQ(particles.size(), 2u);
    EXPECT_EQ(missing.spritename, "");
    EXPECT_EQ(missing.ttl, 0);
    // The inserted entry is zero throughout, unlike the defaults read gives (ttl 500, imagespeed
    // 1, allowbelowsea true).
    EXPECT_FLOAT_EQ(missing.imagespeed, 0.0f);
    EXPECT_FALSE(missing.allowbelowsea);
    EXPECT_FALSE(missing.loop);
    EXPECT_EQ(vo::particleDefinition(particles, "smoke").ttl, 500) << "a known name is found, not replaced";

    vo::FxExplosionData& boom = vo::explosionDefinition(explosions, "boom");
    // The explosion table was empty, so this lookup alone accounts for its one entry.
    EXPECT_EQ(explosions.size(), 1u);
    EXPECT_FALSE(boom.collisions);
    EXPECT_EQ(boom.numinitsubsprites, 0);
}

TEST_F(FxDefinitionsTest, NamesWithTheSameHashShareAnEntryAndTheLaterWins)
{
    // Two different names with one djb2 hash; member order is byte order.
    ASSERT_EQ(eng::Hash("hetairas"), eng::Hash("mentioner"));
    // "hetairas" sorts first, so "mentioner" is read last. Its values fill the one shared entry.
    read(R"({"generic": {"mentioner": {"spritename": "second", "ttl": 2}, "hetairas": {"spritename": "first"}}})");
    ASSERT_EQ(particles.size(), 1u);
    // Only one entry exists, so begin() is that entry.
    EXPECT_EQ(particles.begin()->second.spritename, "second");
    EXPECT_EQ(particles.begin()->second.ttl, 2);
}

TEST_F(FxDefinitionsTest, BadValuesAreLoggedWithTheFileAndTheOtherEntriesStillRead)
{
    // "b" holds text where a number belongs and "c" is not an object. Both are logged, while "a"
    // and "d" around them still load. "explosions" is an array, so it is logged as not an object
    // and skipped.
    read(R"({"generic": {"a": {"spritename": "ok"}, "b": {"ttl": "long"}, "c": 5, "d": {"spritename": "fine"}},
             "explosions": [1, 2]})");
    EXPECT_EQ(particles.at(eng::Hash("a")).spritename, "ok");
    EXPECT_EQ(particles.at(eng::Hash("d")).spritename, "fine");
    // at() finds an entry for "b", yet its ttl is 0 rather than the default 500.
    EXPECT_EQ(particles.at(eng::Hash("b")).ttl, 0) << "the bad entry keeps what it held";
    EXPECT_TRUE(explosions.empty());
    // captured holds the log output gathered by LoggedCoreTest.
    const std::string log = captured.str();
    EXPECT_NE(log.find("Bad value in res/fxparticle.json at \"generic\".\"b\""), std::string::npos) << log;
    EXPECT_NE(log.find("Bad value in res/fxparticle.json at \"generic\".\"c\""), std::string::npos) << log;
    EXPECT_NE(log.find("Bad value in res/fxparticle.json: \"explosions\" is not an object"), std::string::npos) << log;

    // Documents that are not objects, and a missing file, leave the tables as they are.
    captured.str("");
    // "{}" is an object with no sections, so it adds nothing either.
    for (const char* text : {"null", "[]", "7", "{}"})
        read(text);
    // nullptr stands for the missing file; the file name is left to its default argument.
    vo::readFxDefinitions(nullptr, particles, explosions);
    // The four entries are a, b, c and d from the first read, so both logged entries still got an
    // entry.
    EXPECT_EQ(particles.size(), 4u);
    EXPECT_EQ(explosions.size(), 0u);
}

} // namespace

namespace {

// The shipped file holds every entry the game asks for by name, and every entry an explosion
// names for its sub-sprites, splashes and spawns.
TEST_F(FxDefinitionsTest, TheShippedFileDefinesEveryNameTheGameUses)
{
    // The shipped file is read from the built data root, not from a temporary directory.
    std::ifstream in(testenv::builtDataDir() + "/res/fxparticle.json");
    ASSERT_TRUE(in) << "no res/fxparticle.json in the built data root";
    std::stringstream text;
    text << in.rdbuf();
    read(text.str());
    // Reading the shipped file must log no error lines; if it does, the whole capture is printed.
    EXPECT_EQ(0, countStarting("Error")) << capturedText();

    const char* const particleNames[] = {
        "splashS", "splashM", "splashB", "splashSub", "bullet_hit", "player_hit", "poof", "drip", "smoke",
        "smoke_long", "planepart", "watertrail", "repair", "fireFlash", "spreadfireFlash", "missilefireFlash",
        "plasmafireflash", "bigboostcircle", "boosthover_fade", "boostsplash", "spreadfade", "plasma_hit",
        "lasersplash", "missiletrail"};
    for (const char* name : particleNames) {
        // ASSERT stops the test before at() on the next line would throw for a missing name.
        ASSERT_EQ(1u, particles.count(eng::Hash(name))) << name;
        EXPECT_NE("", particles.at(eng::Hash(name)).spritename) << name;
    }
    const char* const explosionNames[] = {"explode_tiny", "explode_small", "explode_medium", "explode_big", "PartFX"};
    for (const char* name : explosionNames) {
        ASSERT_EQ(1u, explosions.count(eng::Hash(name))) << name;
        const vo::FxExplosionData& entry = explosions.at(eng::Hash(name));
        EXPECT_NE("", entry.spritename) << name;
        // A reference is checked only when the entry would use it, that is, when its count or
        // chance is above zero. Sub-sprites and splashes are looked up among particles, and random
        // and fade spawns among explosions.
        if (entry.numinitsubsprites > 0)
            EXPECT_EQ(1u, particles.count(eng::Hash(entry.initsubspritename))) << name;
        if (entry.splashchance > 0.0f)
            EXPECT_EQ(1u, particles.count(eng::Hash(entry.splashspritename))) << name;
        if (entry.randspawn > 0.0f)
            EXPECT_EQ(1u, explosions.count(eng::Hash(entry.randspawnspritename))) << name;
        if (entry.fadespawnchance > 0.0f)
            EXPECT_EQ(1u, explosions.count(eng::Hash(entry.fadespawnspritename))) << name;
        // A chain of spawns must die out: every spawn is smaller than its parent.
        EXPECT_LT(entry.randspawn + entry.fadespawnchance, 1.0f) << name;
    }
}

} // namespace
