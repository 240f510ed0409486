// Every engine, body and weapon of the shipped res/player.json flies 600 steps with scripted
// input without an Error line, and dies when its health runs out. The fixture has no sprite
// sheet, so every sprite has 0 frames: the animation frames must stay finite all the same.
#include <cmath>
#include <vector>

#include "PlayerFixture.h"
#include "game/hud/BecomeGameOver.h"

namespace {

using playertest::PlayerTest;

std::vector<std::string> partKeys(const Json::Value& section)
{
    std::vector<std::string> keys;
    for (const std::string& key : section.getMemberNames())
        if (key != "original")
            keys.push_back(key);
    return keys;
}

TEST_F(PlayerTest, EveryPartCombinationFliesAndDies)
{
    const std::string path = testenv::builtDataDir() + "/res/player.json";
    if (!testenv::fileExists(path))
        GTEST_SKIP() << "no built " << path;
    ASSERT_TRUE(tree->parse(testenv::readFile(path), "res/player.json"));
    const Json::Value& root = tree->getRoot();
    const std::vector<std::string> bodies = partKeys(root["bodyparts"]);
    const std::vector<std::string> engines = partKeys(root["engines"]);
    const std::vector<std::string> weapons = partKeys(root["weapons"]);
    EXPECT_EQ(6u, bodies.size());
    EXPECT_EQ(6u, engines.size());
    EXPECT_EQ(6u, weapons.size());
    vo::gameData->partNames = {{bodies, engines, weapons}};
    // Only Critical and Error lines reach the captured stream from here on.
    eng::Log::setConsoleThreshold(1);
    captured.str("");

    int combinations = 0;
    for (size_t b = 0; b < bodies.size(); ++b) {
        for (size_t e = 0; e < engines.size(); ++e) {
            for (size_t w = 0; w < weapons.size(); ++w) {
                const std::string name = bodies[b] + "/" + engines[e] + "/" + weapons[w];
                vo::random = std::make_shared<eng::Random>(static_cast<int32_t>(combinations));
                auto plane = launch(static_cast<uint8_t>(b), static_cast<uint8_t>(e), static_cast<uint8_t>(w));
                float highest = 0.0f;
                bool finite = true;
                for (int i = 0; i < 600 && !plane->destroyed; ++i) {
                    // Climb, loop left, dive, loop right, fire now and then.
                    const int phase = (i / 40) % 4;
                    std::set<int> keys;
                    if (phase == 0 || phase == 2)
                        keys.insert(SDLK_UP);
                    keys.insert(phase < 2 ? SDLK_LEFT : SDLK_RIGHT);
                    if (i % 7 == 0)
                        keys.insert(SDLK_x);
                    hold(keys);
                    stepOnce();
                    highest = std::min(highest, plane->getPosition().y());
                    finite = finite && std::isfinite(plane->getPosition().x()) && std::isfinite(plane->getPosition().y()) &&
                             std::isfinite(plane->health) && std::isfinite(plane->engineFrame) &&
                             std::isfinite(plane->boostFrame);
                }
                EXPECT_TRUE(finite) << name;
                if (!plane->submarineMode)
                    EXPECT_LT(highest, -20.0f) << name << " never got airborne";
                if (!plane->destroyed) {
                    // The submarine repairs itself before its death check while its volley
                    // is ready; an unready one dies at 0.
                    plane->health = 0.0f;
                    plane->fireReady = false;
                    stepOnce();
                }
                EXPECT_TRUE(plane->destroyed) << name;
                EXPECT_EQ(1, countOf(vo::ObjectType::BecomeGameOver)) << name;
                room->beginClear();
                room->destroyAll();
                room->update();
                vo::hitStopFrames = 0;
                ++combinations;
            }
        }
    }
    EXPECT_EQ(216, combinations);
    EXPECT_EQ("", captured.str().substr(0, 2000));
}

} // namespace
