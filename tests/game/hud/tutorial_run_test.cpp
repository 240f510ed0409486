// The whole program in a real window under a stepping clock, on a prepared save of a new
// player (intro seen, tutorial on), scripted as a player would follow the instructions: launch,
// turn both ways, fire until something goes down, pulse the thrust, take a hit and stop firing
// to repair, then wait out the farewell to "TRAINING COMPLETE!". Where a person would aim or
// dodge, the script helps: it lines a fighter up in front of the guns when no kill has come,
// and clears the sky while the plane repairs. The shutdown's save has the tutorial flag
// cleared, and the second start on it offers the title prompts and launches without a
// tutorial. Steps are written beside the path TUTORIAL_SCREENSHOT names, when set.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/File.h"
#include "engine/Random.h"
#include "engine/Window.h"
#include "engine/render/Camera.h"
#include "game/app/Volandros.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/Fighter.h"
#include "game/enemies/SpawnCoordinator.h"
#include "game/framework/EnemyKind.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/framework/Statistics.h"
#include "game/hud/BackController.h"
#include "game/hud/MissionText.h"
#include "game/hud/Text.h"
#include "game/hud/Tutorial.h"
#include "game/player/Player.h"
#include "support/ProgramRunTest.h"
#include "support/WindowPixels.h"

#include "../play/Trainee.h"

namespace {

class TutorialRunTest : public testenv::ProgramRunTest {
protected:
    vo::Room& room() const { return *app->getRoom(); }
    std::shared_ptr<vo::BackController> back() const { return app->getBackController(); }

    std::shared_ptr<vo::Player> plane() const
    {
        return std::dynamic_pointer_cast<vo::Player>(room().findFirst(vo::ObjectType::Player));
    }
    std::shared_ptr<vo::Tutorial> tutorial() const
    {
        return std::dynamic_pointer_cast<vo::Tutorial>(room().findFirst(vo::ObjectType::Tutorial));
    }

    // The program on its data root with a fixed seed in place of the start time's.
    void startSeeded()
    {
        startApp();
        const char* seed = std::getenv("TUTORIAL_SEED");
        vo::random = std::make_shared<eng::Random>(seed ? std::atoi(seed) : 30);
    }

    // A save record as a first start writes it, with the opening cutscene already seen and the
    // tutorial on.
    static void prepareSave()
    {
        std::array<uint8_t, vo::GameData::kRecordSize> bytes = vo::GameData().recordBytes();
        bytes[vo::GameData::kPlayTutorial] = 1;
        bytes[vo::GameData::kCutsceneIsPlayed] = 1;
        eng::File::createDirectory(eng::Path(vo::GameData::saveFolder()));
        testenv::writeFile(vo::GameData::savePath(), std::string(bytes.begin(), bytes.end()));
        vo::statistics.reset();
    }

    // The view as the window shows it now, written as TUTORIAL_SCREENSHOT-name.ppm when set.
    testpixels::Frame look(const std::string& name) const { return ProgramRunTest::look("TUTORIAL_SCREENSHOT", name); }

    // What the tutorial waits for, for a failure message.
    std::string state() const
    {
        std::string out;
        if (auto t = tutorial())
            out += "step " + std::to_string(t->tutorialStep) + " counter " + std::to_string(t->stepCounter) +
                   " damaged " + std::to_string(t->damaged) + " releases " + std::to_string(t->thrustReleases) +
                   " kills " + std::to_string(vo::statistics->getBlock().prevNumKills);
        if (auto p = plane())
            out += " health " + std::to_string(p->health) + " of " + std::to_string(p->getMaxHealth());
        int enemies = 0;
        for (int type : vo::enemyTypes())
            enemies += room().count(type);
        return out + " enemies " + std::to_string(enemies);
    }

    void expectCleanLog(const std::string& log) const
    {
        EXPECT_EQ(logProblems(log), "") << "log lines naming a problem";
    }
};

TEST_F(TutorialRunTest, AFirstRunPlaysTheSixStepsAndTheNextStartSkipsThem)
{
    prepareSave();
    startSeeded();
    ASSERT_TRUE(vo::window && app->getRoom()) << "needs a display";
    ASSERT_TRUE(vo::gameData);
    ASSERT_EQ(vo::gameData->playTutorial(), 1) << "the prepared save";

    // The submarine surfaces with the tutorial and without the title prompts.
    int frames = stepUntil([&] { return room().count(vo::ObjectType::UVromer) > 0 && tutorial(); }, 300);
    ASSERT_TRUE(tutorial()) << "no tutorial after " << frames << " frames";
    EXPECT_EQ(room().count(vo::ObjectType::Cutscenes), 0) << "the opening was seen";
    steps(40);
    EXPECT_EQ(tutorial()->tutorialStep, 0);
    EXPECT_EQ(tutorial()->getTexts()[5].lock()->getText(), "PRESS [UP] TO VROM");
    ASSERT_TRUE(back());
    EXPECT_FALSE(back()->arePromptsShown());
    EXPECT_EQ(vo::statistics->missionsDisabled, 1);
    look("step0");

    // Follow the instructions. A plane lost on the way starts the flight and the tutorial
    // again; every step must still be reached.
    std::set<int32_t> reached;
    std::array<int, vo::Tutorial::kStepCount> framesIn{};
    bool shotTaken = false;
    bool complete = false;
    testenv::Trainee trainee;
    int tutorials = 0;
    std::shared_ptr<vo::Tutorial> lastTutorial;
    for (frames = 0; frames < 6000 && !complete; ++frames) {
        std::shared_ptr<vo::Tutorial> t = tutorial();
        if (!t) {
            // Between a lost plane and the next flight, or the end.
            complete = testenv::trainingComplete(room());
            held->keys = {};
            steps(1);
            continue;
        }
        if (t != lastTutorial) {
            lastTutorial = t;
            ++tutorials;
        }
        reached.insert(t->tutorialStep);
        ++framesIn[static_cast<size_t>(t->tutorialStep)];
        held->keys = trainee.play(room(), *t, plane(), frames);
        if (t->tutorialStep == 2 && t->typingCounter == 30 && !shotTaken) {
            shotTaken = true;
            steps(1);
            // The instruction stands at the bottom middle; the frame without it differs there.
            const testpixels::Frame shown = look("step2");
            for (const auto& copy : t->getTexts())
                if (auto text = copy.lock())
                    text->setVisible(false);
            const testpixels::Frame hidden = look("step2-without-text");
            int changed = 0;
            for (int row = 340; row < 372; ++row)
                for (int x = 200; x < 400; ++x)
                    changed += !testpixels::near(shown.at(x, row), hidden.at(x, row));
            EXPECT_GT(changed, 200) << "the instruction shows at the bottom of the view";
            for (const auto& copy : t->getTexts())
                if (auto text = copy.lock())
                    text->setVisible(true);
            EXPECT_EQ(t->getTexts()[0].lock()->getText(), "PRESS [X] TO FIRE");
            continue;
        }
        steps(1);
        complete = !tutorial() && vo::gameData->playTutorial() == 0;
    }
    held->keys = {};
    ASSERT_TRUE(complete) << "not complete after " << frames << " frames; steps reached: " << reached.size()
                          << "; frames per step " << framesIn[0] << " " << framesIn[1] << " " << framesIn[2] << " "
                          << framesIn[3] << " " << framesIn[4] << " " << framesIn[5] << "; tutorials " << tutorials
                          << "; hits arranged " << trainee.hitsArranged << "; " << state();
    EXPECT_EQ(reached, (std::set<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(shotTaken);
    EXPECT_GT(framesIn[5], 180) << "the farewell lasts 180 steps";
    auto message = std::dynamic_pointer_cast<vo::MissionText>(room().findFirst(vo::ObjectType::MissionText));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->message, "TRAINING COMPLETE!");
    steps(30);
    look("complete");
    EXPECT_EQ(room().count(vo::ObjectType::Tutorial), 0);
    if (auto spawner = std::dynamic_pointer_cast<vo::SpawnCoordinator>(room().findFirst(vo::ObjectType::SpawnCoordinator)))
        EXPECT_GE(spawner->difficulty, 120.0f) << "the flight goes on from 120";

    // The shutdown writes the record with the flag cleared.
    app->end();
    app.reset();
    const std::string firstLog = testenv::readFile("eng_Log.txt");
    expectCleanLog(firstLog);
    const std::string saved = testenv::readFile(vo::GameData::savePath());
    ASSERT_EQ(saved.size(), vo::GameData::kRecordSize);
    EXPECT_EQ(saved[vo::GameData::kPlayTutorial], 0) << "the saved tutorial flag";

    // The second start: the title prompts, and a launch without a tutorial.
    startSeeded();
    ASSERT_TRUE(vo::gameData && app->getRoom());
    EXPECT_EQ(vo::gameData->playTutorial(), 0);
    frames = stepUntil([&] { return back() && back()->arePromptsShown(); }, 300);
    ASSERT_TRUE(back() && back()->arePromptsShown()) << "no title prompts after " << frames << " frames";
    held->keys = {SDLK_UP};
    frames = stepUntil([&] { return static_cast<bool>(plane()); }, 300);
    ASSERT_TRUE(plane()) << "no launch after " << frames << " frames";
    held->keys = {};
    steps(30);
    EXPECT_EQ(room().count(vo::ObjectType::Tutorial), 0);
    EXPECT_EQ(vo::statistics->missionsDisabled, 0);
    app->end();
    app.reset();
    expectCleanLog(testenv::readFile("eng_Log.txt"));
}

TEST_F(TutorialRunTest, ALostPlaneStartsTheFlightAgainWithANewTutorial)
{
    prepareSave();
    startSeeded();
    ASSERT_TRUE(vo::window && app->getRoom()) << "needs a display";
    stepUntil([&] { return static_cast<bool>(tutorial()); }, 300);
    held->keys = {SDLK_UP};
    stepUntil([&] { return plane() && tutorial() && tutorial()->tutorialStep == 1; }, 300);
    ASSERT_TRUE(plane() && tutorial());
    ASSERT_EQ(tutorial()->tutorialStep, 1);
    held->keys = {SDLK_LEFT};
    steps(20);
    std::weak_ptr<vo::Tutorial> first = tutorial();

    plane()->health = -10.0f;
    const int frames = stepUntil([&] { return tutorial() && tutorial() != first.lock(); }, 200);
    ASSERT_TRUE(tutorial() && tutorial() != first.lock()) << "no new tutorial after " << frames << " frames";
    EXPECT_EQ(tutorial()->tutorialStep, 0);
    EXPECT_EQ(room().count(vo::ObjectType::Tutorial), 1);
    EXPECT_EQ(room().count(vo::ObjectType::Screen), 0) << "no results projector";
    EXPECT_EQ(vo::gameData->playTutorial(), 1);
    steps(40);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(room().count(vo::ObjectType::Tutorial), 1);
    app->end();
    app.reset();
    expectCleanLog(testenv::readFile("eng_Log.txt"));
}

} // namespace
