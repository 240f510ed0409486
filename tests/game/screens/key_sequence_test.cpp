// The ten-press unlock sequence of the statistics page, fed one press per step: the whole
// sequence unlocks everything once, a wrong or pause press starts it over, fire out of place
// does nothing, and the position lasts across calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "game/framework/Statistics.h"
#include "game/screens/KeySequence.h"

namespace {

class KeySequenceTest : public screenstest::ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        vo::KeySequence::position = 0;
    }
    // Each key pressed in a step of its own; answers how many steps completed the sequence.
    int feed(const std::vector<int>& keys)
    {
        int completed = 0;
        for (int key : keys) {
            press(key);
            completed += vo::KeySequence::check(*controller);
            endStep();
        }
        return completed;
    }
    static std::vector<int> full()
    {
        const auto& t = vo::KeySequence::table();
        return std::vector<int>(t.begin(), t.end());
    }
};

TEST_F(KeySequenceTest, TheWholeSequenceUnlocksEverythingAndAnythingElseStartsItOver)
{
    const std::vector<int> sequence = full();
    ASSERT_EQ(sequence.size(), 10u);
    const int pause = 16;
    const int fire = sequence.back();

    struct Row {
        const char* name;
        std::vector<int> keys;
        int completions;
        int position;
    };
    std::vector<int> wrongMiddle = sequence;
    wrongMiddle.insert(wrongMiddle.begin() + 4, wrongMiddle[4] == 85 ? 86 : 85);
    std::vector<int> pausedMiddle = sequence;
    pausedMiddle.insert(pausedMiddle.begin() + 6, pause);
    std::vector<int> fireEarly(sequence.begin(), sequence.begin() + 5);
    fireEarly.push_back(fire);
    std::vector<int> twice = sequence;
    twice.insert(twice.end(), sequence.begin(), sequence.end());
    std::vector<int> retry(sequence.begin(), sequence.begin() + 3);
    retry.push_back(pause);
    retry.insert(retry.end(), sequence.begin(), sequence.end());
    const std::vector<int> nine(sequence.begin(), sequence.end() - 1);

    const Row rows[] = {
        {"the ten presses", sequence, 1, 0},
        {"nine of them", nine, 0, 9},
        {"a wrong direction in the middle", wrongMiddle, 0, 0},
        {"pause in the middle", pausedMiddle, 0, 0},
        {"fire before its place", fireEarly, 0, 0},
        {"twice over", twice, 2, 0},
        {"started over after pause", retry, 1, 0},
        {"an unbound key", {vo::PlayerController::keyFromName("K")}, 0, 0},
    };
    for (const Row& row : rows) {
        vo::KeySequence::position = 0;
        vo::statistics->getBlock().currentLevel = 1;
        EXPECT_EQ(feed(row.keys), row.completions) << row.name;
        EXPECT_EQ(vo::KeySequence::position, row.position) << row.name;
        EXPECT_EQ(vo::statistics->getBlock().currentLevel, row.completions ? 10 : 1) << row.name;
    }
    int logged = 0;
    for (const std::string& line : logLines())
        logged += line.find("Cheat activated") != std::string::npos;
    EXPECT_EQ(logged, 4);
}

} // namespace
