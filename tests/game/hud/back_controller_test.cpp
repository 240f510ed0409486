// The back controller in a bare room with a real plane and scene: the title prompts and when
// they show, the play-mode switch on the three fire inputs, the combo's timer and close-out,
// the score counter's climb, the combo warning, "MAX!" and "NEW HIGHSCORE" once a run.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Speaker.h"
#include "engine/platform/StaticController.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "game/framework/InputBindings.h"
#include "game/framework/Sound.h"
#include "game/hud/BackController.h"
#include "game/hud/ComboText.h"
#include "game/hud/MissionText.h"
#include "game/hud/Text.h"
#include "game/player/PlayerFixture.h"
#include "game/screens/MeasuringFonts.h"

namespace {

// Stands for the launch submarine, a screen, the options menu or an unlock message: the
// controller only counts them by type.
class Marker : public vo::Object {
public:
    Marker() : Object(kNextType) {}
    static inline int kNextType = vo::ObjectType::Generic;
};

constexpr int kFireKey = 40, kFireButton = 3, kFireAxis = 2;

class BackControllerTest : public playertest::PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        vo::resourceManager = std::make_shared<eng::ResourceManager>(core, eng::Path(testenv::builtDataDir() + "/"));
        vo::scene = std::make_shared<eng::Scene>(256);
        vo::scene->initialize(core);
        vo::statistics = std::make_shared<vo::Statistics>();
        vo::MissionText::stackOffset = 0.0f;
        input = std::make_shared<ext::StaticController>();
        ext::StaticController::current = input;
        savedBindings = vo::inputBindings;
        vo::inputBindings.fire = kFireKey;
        vo::inputBindings.fireButton = kFireButton;
        vo::inputBindings.fireAxis = kFireAxis;
        vo::paused = false;
        renew();
    }
    void TearDown() override
    {
        back.reset();
        vo::inputBindings = savedBindings;
        ext::StaticController::current.reset();
        input.reset();
        vo::currentRoom.reset();
        room.reset();
        vo::scene.reset();
        vo::resourceManager.reset();
        vo::MissionText::stackOffset = 0.0f;
        PlayerTest::TearDown();
    }

    // A new run's controller, as the game room makes it.
    void renew()
    {
        back.reset();
        back = std::make_shared<vo::BackController>();
        back->init();
    }

    std::shared_ptr<Marker> mark(int type)
    {
        Marker::kNextType = type;
        return room->create<Marker>(0.0f, 0.0f);
    }

    // One application step: the room, the hit-stop countdown, then the controller.
    void step(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            stepOnce();
            back->update();
        }
    }

    std::shared_ptr<vo::Player> fly()
    {
        std::shared_ptr<vo::Player> plane = launch();
        back->setPlayer(plane);
        return plane;
    }

    unsigned plays(int id) const { return sounds->playCounts[static_cast<size_t>(id)]; }

    std::shared_ptr<ext::StaticController> input;
    std::shared_ptr<vo::BackController> back;
    vo::InputBindings savedBindings;
};

TEST_F(BackControllerTest, PromptsStandAtTheViewsLowerRightAndShowOnlyWhileTheSubmarineWaits)
{
    EXPECT_EQ(vo::BackController::instance.lock(), back);
    EXPECT_EQ(back->getLaunchPrompt()->getText(), "PRESS [UP] LAUNCH");
    EXPECT_EQ(back->getHangarPrompt()->getText(), "PRESS [DOWN] HANGAR");
    EXPECT_EQ(back->getOptionsPrompt()->getText(), "PRESS [O] OPTIONS");
    EXPECT_EQ(back->getModeText()->getText(), " ") << "the second play mode is not unlocked";
    // Without a camera the view's origin is (-300, -200): x = 600 - 22, y0 = 400 - 67.
    const std::vector<std::pair<std::shared_ptr<vo::Text>, float>> rows = {{back->getModeText(), 0.0f},
                                                                           {back->getLaunchPrompt(), 15.0f},
                                                                           {back->getHangarPrompt(), 30.0f},
                                                                           {back->getOptionsPrompt(), 45.0f}};
    for (const auto& [prompt, dy] : rows) {
        EXPECT_EQ(prompt->getPosition(), eng::Vector2f(278.0f, 133.0f + dy)) << prompt->getText();
        EXPECT_EQ(prompt->getAlignment(), 20) << prompt->getText();
        EXPECT_EQ(prompt->getColor(), 1) << prompt->getText();
    }
    EXPECT_FALSE(back->arePromptsShown()) << "hidden until the first update";

    struct Case {
        const char* name;
        bool submarine, screen, tutorial, plane;
        bool shown;
    };
    const Case cases[] = {
        {"submarine waits", true, false, false, false, true},
        {"tutorial on", true, false, true, false, false},
        {"a screen is open", true, true, false, false, false},
        {"no submarine", false, false, false, false, false},
        {"in flight", true, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        room->destroyAll();
        room->update();
        renew();
        vo::gameData->playTutorial() = c.tutorial ? 1 : 0;
        if (c.submarine)
            mark(vo::ObjectType::UVromer);
        if (c.screen)
            mark(vo::ObjectType::Screen);
        if (c.plane)
            fly();
        step();
        EXPECT_EQ(back->arePromptsShown(), c.shown);
        EXPECT_EQ(back->isScoreShown(), c.plane);
    }
}

TEST_F(BackControllerTest, FireOnTheTitleSwitchesThePlayModeWhereItIsUnlocked)
{
    enum Input { Key, Button, Axis };
    struct Case {
        const char* name;
        Input input;
        bool unlocked;
        int blocker; // 0: none, else the type of the open menu
        bool switches;
    };
    const Case cases[] = {
        {"key", Key, true, 0, true},
        {"button", Button, true, 0, true},
        {"axis rising past -0.4", Axis, true, 0, true},
        {"key while locked", Key, false, 0, false},
        {"axis while locked", Axis, false, 0, false},
        {"key under the options menu", Key, true, vo::ObjectType::Options, false},
        {"button under an unlock message", Button, true, vo::ObjectType::MissionUnlockMsg, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        room->destroyAll();
        room->update();
        vo::gameData->playTutorial() = 0;
        vo::gameData->record()[7] = c.unlocked ? 1 : 0;
        vo::gameData->sfmt() = 0;
        renew();
        mark(vo::ObjectType::UVromer);
        if (c.blocker)
            mark(c.blocker);
        // The axis rests low (released trigger) and was remembered so at the last frame end.
        input->onJoystickAxis(0, kFireAxis, -0.9f);
        input->endFrame();
        step();
        EXPECT_EQ(back->getModeText()->getText(), c.unlocked ? "PRESS [X] SFMT" : " ");
        const unsigned swapsBefore = plays(vo::Sound::Swap);

        switch (c.input) {
        case Key: input->onKeyDown(kFireKey); break;
        case Button: input->onJoystickButtonDown(0, kFireButton, kFireButton); break;
        case Axis: input->onJoystickAxis(0, kFireAxis, -0.2f); break;
        }
        back->update();
        input->endFrame();
        EXPECT_EQ(vo::gameData->sfmt(), c.switches ? 1 : 0);
        EXPECT_EQ(plays(vo::Sound::Swap) - swapsBefore, c.switches ? 1u : 0u);
        EXPECT_EQ(back->getModeText()->getText(),
                  c.switches ? "PRESS [X] NORMAL" : (c.unlocked ? "PRESS [X] SFMT" : " "));

        // Held, the input does not switch again; a rested axis must fall and rise anew.
        back->update();
        EXPECT_EQ(vo::gameData->sfmt(), c.switches ? 1 : 0) << "one press, one switch";
        input->onKeyUp(kFireKey);
        input->onJoystickButtonUp(0, kFireButton, kFireButton);
        input->onJoystickAxis(0, kFireAxis, -0.9f);
        input->endFrame();
    }
}

TEST_F(BackControllerTest, AComboClosesOnTheStepItsTimerReachesZeroIntoTheScore)
{
    std::shared_ptr<vo::Player> plane = fly();
    step();
    back->addScore(100);
    back->addComboKill();
    EXPECT_EQ(back->runScore, 100);
    EXPECT_EQ(back->comboTimer, 150);
    EXPECT_EQ(back->getComboCount(), 1);

    struct Row {
        int steps; // after the kill
        int timer, count, banked, combos, popups, drops; // popups: alive now
        bool comboShown;
    };
    const Row table[] = {
        // The display is drawn before the close-out in a step, so it goes one step later.
        {1, 149, 1, 0, 0, 0, 0, true},  {149, 1, 1, 0, 0, 0, 0, true}, {150, 0, 0, 100, 1, 1, 1, true},
        {151, -1, 0, 100, 1, 1, 1, false}, {400, -250, 0, 100, 1, 0, 1, false},
    };
    int done = 0;
    for (const Row& r : table) {
        step(r.steps - done);
        done = r.steps;
        SCOPED_TRACE("step " + std::to_string(r.steps));
        ASSERT_FALSE(plane->destroyed);
        EXPECT_EQ(back->comboTimer, r.timer);
        EXPECT_EQ(back->getComboCount(), r.count);
        EXPECT_EQ(back->bankedScore, r.banked);
        EXPECT_EQ(vo::statistics->getBlock().prevNumCombos, r.combos);
        EXPECT_EQ(room->count(vo::ObjectType::ComboText), r.popups);
        EXPECT_EQ(plays(vo::Sound::ComboDrop), static_cast<unsigned>(r.drops));
        EXPECT_EQ(back->isComboShown(), r.comboShown);
        EXPECT_EQ(vo::statistics->getBlock().previousScore, 100) << "the run's score is recorded every flight step";
    }
    EXPECT_EQ(vo::statistics->getBlock().prevComboHighScore, 100);
    EXPECT_EQ(vo::statistics->getBlock().lifetimeComboHighScore, 100);
    EXPECT_EQ(back->comboScore, 0);

    // With recording off a combo still banks and pops up; the statistics stay.
    vo::statistics->recordingDisabled = 1;
    back->addScore(250);
    back->addComboKill();
    step(150);
    EXPECT_EQ(back->bankedScore, 350);
    EXPECT_EQ(plays(vo::Sound::ComboDrop), 2u);
    EXPECT_EQ(vo::statistics->getBlock().prevNumCombos, 1);
    EXPECT_EQ(vo::statistics->getBlock().prevComboHighScore, 100);
    EXPECT_EQ(vo::statistics->getBlock().previousScore, 100);
}

TEST_F(BackControllerTest, TheCounterClimbsOneElevenOrOneHundredElevenAStep)
{
    fly();
    std::vector<int> shown;
    back->bankedScore = 100;
    while (back->displayedScore != 100 && shown.size() < 200) {
        back->updateScoreText();
        shown.push_back(back->displayedScore);
    }
    const std::vector<int> expected = {11, 22, 33, 44, 55, 66, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89,
                                       90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(back->getScoreText()->getText(), "000100");

    // A jump of 10000: 111 a step while the gap is over 311, then 11 while over 31, then 1.
    back->displayedScore = 0;
    back->bankedScore = 10000;
    int previous = 0, steps = 0;
    std::vector<int> deltas;
    while (back->displayedScore != 10000 && steps < 1000) {
        back->updateScoreText();
        ++steps;
        const int delta = back->displayedScore - previous;
        const int gapBefore = 10000 - previous;
        const int want = gapBefore - 1 > 30 ? (gapBefore - 11 > 300 ? 111 : 11) : 1;
        EXPECT_EQ(delta, want) << "from " << previous;
        previous = back->displayedScore;
        if (deltas.empty() || deltas.back() != delta)
            deltas.push_back(delta);
    }
    EXPECT_EQ(deltas, (std::vector<int>{111, 11, 1}));
    EXPECT_EQ(back->displayedScore, 10000);

    struct Text {
        int value;
        const char* shown;
    };
    for (const Text& t : {Text{0, "000000"}, Text{123456, "123456"}, Text{999999, "999999"}, Text{1000000, "999999"},
                          Text{5000000, "999999"}}) {
        back->bankedScore = back->displayedScore = t.value;
        back->updateScoreText();
        EXPECT_EQ(back->getScoreText()->getText(), t.shown) << t.value;
    }
    // Down to the banked value at once (a new run's counter never lags above it).
    back->displayedScore = 500;
    back->bankedScore = 200;
    back->updateScoreText();
    EXPECT_EQ(back->displayedScore, 200);
}

TEST_F(BackControllerTest, TheWarningSoundsOncePerRunOutAt29)
{
    ASSERT_TRUE(back->getComboWarningSpeaker()) << "the warning is loaded at set-up";
    fly();
    back->addComboKill();
    std::vector<int> warnedAt;
    unsigned last = 0;
    for (int i = 0; i < 149; ++i) {
        step();
        if (back->comboWarningsPlayed != last) {
            last = back->comboWarningsPlayed;
            warnedAt.push_back(back->comboTimer);
        }
        if (back->comboTimer == 29) {
            EXPECT_TRUE(back->comboWarned);
            EXPECT_TRUE(back->getComboWarningSpeaker()->isPlaying());
        }
    }
    EXPECT_EQ(warnedAt, std::vector<int>{29});
    EXPECT_FALSE(back->comboWarned) << "cleared below 29";

    // A kill at the moment of the warning restarts the timer; the next run-out warns again.
    back->comboTimer = 31;
    step(2);
    EXPECT_EQ(back->comboWarningsPlayed, 2u);
    back->addComboKill();
    step(121);
    EXPECT_EQ(back->comboTimer, 29);
    EXPECT_EQ(back->comboWarningsPlayed, 3u);
    step(40);
    EXPECT_EQ(back->comboWarningsPlayed, 3u);
}

TEST_F(BackControllerTest, TheCountShowsMaxFromTheTwentiethKill)
{
    fly();
    for (int kill = 1; kill <= 22; ++kill) {
        back->addComboKill();
        step();
        SCOPED_TRACE("kill " + std::to_string(kill));
        const std::string count = kill >= 20 ? "MAX!" : "x" + std::to_string(kill);
        for (const auto& text : back->getComboTexts())
            if (text != back->getComboTexts()[6])
                EXPECT_EQ(text->getText(), count);
        EXPECT_EQ(plays(vo::Sound::MaxCombo), kill >= 20 ? static_cast<unsigned>(kill - 19) : 0u);
    }
    // Positions from the view's top right: the filled count and the combo's points.
    EXPECT_EQ(back->getComboTexts()[5]->getPosition(), eng::Vector2f(-300.0f + 600 - 85, -200.0f + 40));
    // The points stand 7 px above where they were first put, clear of the count's tallest glyphs.
    EXPECT_EQ(back->getComboTexts()[6]->getPosition(), eng::Vector2f(-300.0f + 600 - 85, -200.0f + 23));
    EXPECT_EQ(back->getComboTexts()[0]->getPosition(), eng::Vector2f(-300.0f + 600 - 85, -200.0f + 39));
    EXPECT_EQ(back->getComboTexts()[4]->getPosition(), eng::Vector2f(-300.0f + 600 - 84, -200.0f + 43));
}

// The combo's points sit above its big count: no glyph of the points may stand on the count or
// its outline, whatever the count and however many points the combo holds.
TEST_F(BackControllerTest, TheComboPointsClearTheCountAndItsOutline)
{
    // The game's fonts measure the texts; the room's own builder keeps making their meshes.
    const auto roomBuilder = vo::textBuilder;
    const auto measuring = screenstest::measuringBuilder(vo::resourceManager);
    fly();
    for (int kill = 1; kill <= 20; ++kill) {
        back->addComboKill();
        back->addScore(kill == 20 ? 999999 - 19 * 100 : 100);
        step();
        vo::textBuilder = measuring;
        const std::vector<vo::Rect> boxes = back->counterBoxes(eng::Vector2f(-300.0f, -200.0f));
        vo::textBuilder = roomBuilder;
        // The score counter first, then the count's five outline copies and its fill, then the points.
        ASSERT_EQ(boxes.size(), 8u) << "kill " << kill;
        const vo::Rect& points = boxes.back();
        for (size_t i = 1; i + 1 < boxes.size(); ++i)
            EXPECT_FALSE(points.intersects(boxes[i]))
                << "kill " << kill << ", count text " << i - 1 << ": points from y " << points.min().y() << " to "
                << points.max().y() << ", count from y " << boxes[i].min().y() << " to " << boxes[i].max().y();
    }
}

TEST_F(BackControllerTest, NewHighscoreShowsOnceARunAndAgainInTheNext)
{
    vo::statistics->editBlock().highScore = 50;
    auto closeCombo = [&](int points) {
        back->addScore(points);
        back->addComboKill();
        back->comboTimer = 1;
        step();
        EXPECT_EQ(back->getComboCount(), 0);
    };
    auto messages = [&] {
        int n = 0;
        for (const auto& ref : room->getObjectsOfType(vo::ObjectType::MissionText))
            if (auto message = std::dynamic_pointer_cast<vo::MissionText>(ref.lock()))
                n += message->message == "NEW HIGHSCORE";
        return n;
    };
    fly();
    closeCombo(30);
    EXPECT_EQ(messages(), 0) << "30 does not pass 50";
    closeCombo(30);
    EXPECT_EQ(messages(), 1);
    EXPECT_TRUE(back->highScoreShown);
    closeCombo(100);
    EXPECT_EQ(messages(), 1) << "once a run";

    // A new run: a fresh counter that can show the message again.
    renew();
    EXPECT_EQ(back->displayedScore, 0);
    EXPECT_EQ(back->runScore, 0);
    fly();
    closeCombo(60);
    EXPECT_EQ(messages(), 2);
}

TEST_F(BackControllerTest, ReplacedControllerTakesItsPromptsAndSpeakerAlong)
{
    std::weak_ptr<eng::Speaker> speaker = back->getComboWarningSpeaker();
    std::shared_ptr<vo::Text> prompt = back->getLaunchPrompt();
    ASSERT_FALSE(speaker.expired());
    renew();
    EXPECT_TRUE(prompt->destroyed);
    EXPECT_TRUE(speaker.expired()) << "the speaker leaves with the controller's group";
    EXPECT_EQ(vo::BackController::instance.lock(), back);
}

} // namespace
