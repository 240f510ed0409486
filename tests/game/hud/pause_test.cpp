// The back controller's tea break, level line and plane name in a bare room with a real plane,
// scene and menu atlas: the four pause inputs, fresh caption and panels each pause, quitting by
// holding fire for 61 steps, the presenter at the 450th paused step, the panels out of sight
// while missions are off, the level line's text, highlight and badge (also for a damaged level
// byte), and the plane's name rising and sinking.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/platform/StaticController.h"
#include "engine/render/MeshFormat.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Group.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/framework/InputBindings.h"
#include "game/hud/BackController.h"
#include "game/hud/Text.h"
#include "game/screens/Character.h"
#include "game/screens/MissionBlock.h"
#include "game/screens/MissionPanelFixture.h"

namespace {

// Stands for the launch submarine: the controller only counts it by type.
class PauseMarker : public vo::Object {
public:
    // The type comes from the static kNextType, so a test sets it before create to get an object
    // the controller counts as that type.
    PauseMarker() : Object(kNextType) {}
    static inline int kNextType = vo::ObjectType::Generic;
};

// Keyboard codes fed to onKeyDown and pad buttons that SetUp binds as the pause and cancel
// buttons.
constexpr int kKeyP = 16, kKeyEscape = 47;
constexpr int kPauseButton = 7, kCancelButton = 8;

class PauseTest : public paneltest::MissionPanelTest {
protected:
    void SetUp() override
    {
        MissionPanelTest::SetUp();
        if (HasFatalFailure())
            return;
        vo::resourceManager = std::make_shared<eng::ResourceManager>(core, eng::Path(testenv::builtDataDir() + "/"));
        ownScene = std::make_shared<eng::Scene>(256);
        ownScene->initialize(core);
        vo::scene = ownScene;
        ext::StaticController::current = vo::playerController;
        // The bindings are global, so they are saved here and restored in TearDown.
        savedBindings = vo::inputBindings;
        vo::inputBindings.pauseButton = kPauseButton;
        vo::inputBindings.cancelButton = kCancelButton;
        vo::paused = false;
        // One open mission for each category of part 0.
        auto& missions = vo::statistics->editBlock().missions;
        for (int c = 0; c < 3; ++c)
            missions[size_t(c)] = mission(c, 0, 0, 10 + c);
        const uint8_t parts[3] = {0, 0, 0};
        vo::statistics->chooseActiveMissions(parts);
        back = std::make_shared<vo::BackController>();
        back->init();
        // The controller's group stays in the scene; without a published scene the batches
        // gather and count their records but make nothing that needs a graphics context.
        vo::scene.reset();
    }
    void TearDown() override
    {
        // The controller goes first, before the globals, room and scene it works with are dropped.
        back.reset();
        vo::paused = false;
        vo::inputBindings = savedBindings;
        ext::StaticController::current.reset();
        vo::currentRoom.reset();
        room.reset();
        vo::scene.reset();
        ownScene.reset();
        vo::resourceManager.reset();
        MissionPanelTest::TearDown();
    }

    // One application step: the room unless paused, its after-step, the controller, the input.
    void step(int n = 1)
    {
        // The room update is skipped while paused, which freezes the world, but the after-step and
        // the controller still run every step; ending the frame and step each time keeps a press
        // from counting in more than one step, and clearing the menu batch leaves each step's
        // records on their own.
        for (int i = 0; i < n; ++i) {
            if (!vo::paused)
                room->update();
            room->afterStep();
            back->update();
            vo::playerController->endFrame();
            vo::playerController->endStep();
            vo::menuSpriteBatch->clear();
        }
    }
    void pressKey(int key)
    {
        vo::playerController->onKeyDown(key);
        step();
    }
    std::shared_ptr<vo::Player> fly()
    {
        std::shared_ptr<vo::Player> plane = launch();
        back->setPlayer(plane);
        return plane;
    }
    // Entries are weak, so a panel counts only while it still exists and is not marked destroyed.
    int livingPanels() const
    {
        int n = 0;
        for (const auto& entry : back->getPauseScreen().getPausePanels())
            if (auto panel = entry.lock())
                n += !panel->destroyed;
        return n;
    }
    int livingCaptions() const
    {
        int n = 0;
        for (const auto& entry : back->getPauseScreen().getPauseTexts())
            if (auto text = entry.lock())
                n += !text->destroyed;
        return n;
    }

    std::shared_ptr<vo::BackController> back;
    std::shared_ptr<eng::Scene> ownScene;
    vo::InputBindings savedBindings;
};

TEST_F(PauseTest, POrEscapeOrThePadButtonsPauseAndResumeWithFreshCaptionAndPanels)
{
    // With no plane handed to the controller yet, the pause key does nothing.
    pressKey(kKeyP);
    EXPECT_FALSE(vo::paused) << "no flight, no pause";
    EXPECT_EQ(livingCaptions(), 0);

    auto plane = fly();
    step();
    // Input i pauses and input (i + 1) % 4 resumes, so over the loop each of the four inputs both
    // pauses and resumes once.
    const std::function<void()> presses[] = {
        [this] { pressKey(kKeyP); },
        [this] { pressKey(kKeyEscape); },
        [this] {
            vo::playerController->onJoystickButtonDown(0, kPauseButton, kPauseButton);
            step();
        },
        [this] {
            vo::playerController->onJoystickButtonDown(0, kCancelButton, kCancelButton);
            step();
        },
    };
    std::shared_ptr<vo::Text> earlierCaption;
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("input " + std::to_string(i));
        presses[i]();
        ASSERT_TRUE(vo::paused);
        ASSERT_EQ(livingCaptions(), 5);
        ASSERT_EQ(livingPanels(), 3);
        const eng::Vector2f origin = room->getViewOrigin();
        // The centre caption at (300, 200) is drawn in colour 7 just in front; the other four sit
        // one pixel up, left, right and down in colour 1 behind it, as an outline.
        const std::array<eng::Vector2f, 5> at = {eng::Vector2f(300, 200), eng::Vector2f(300, 199),
                                                 eng::Vector2f(299, 200), eng::Vector2f(301, 200),
                                                 eng::Vector2f(300, 201)};
        for (size_t t = 0; t < 5; ++t) {
            auto caption = back->getPauseScreen().getPauseTexts()[t].lock();
            EXPECT_EQ(caption->getText(), "TEA BREAK");
            EXPECT_EQ(caption->getPosition(), origin + at[t]) << t;
            EXPECT_EQ(caption->getColor(), t == 0 ? 7 : 1) << t;
            EXPECT_EQ(caption->depth, t == 0 ? 0.51555f : 0.5155f) << t;
            EXPECT_EQ(caption->getAlignment(), 18);
            EXPECT_TRUE(caption->getShadow());
        }
        EXPECT_NE(back->getPauseScreen().getPauseTexts()[0].lock(), earlierCaption) << "each pause makes its own caption";
        earlierCaption = back->getPauseScreen().getPauseTexts()[0].lock();
        // The panels start at the view origin plus (167.9, 235.9) and stack 32 apart downward.
        const eng::Vector2f p = origin - eng::Vector2f(0.1f, 0.1f) + eng::Vector2f(168.0f, 236.0f);
        for (int slot = 0; slot < 3; ++slot) {
            auto panel = back->getPauseScreen().getPausePanels()[size_t(slot)].lock();
            EXPECT_EQ(panel->getMission(), vo::statistics->activeMission(slot));
            EXPECT_EQ(panel->getPosition(), p + eng::Vector2f(0.0f, 32.0f * float(slot)));
        }
        EXPECT_TRUE(back->levelTexts[0].lock()) << "the level line is made with the caption";

        // Paused steps draw the panels (skulls, bar, icon, frame) and the badge themselves, then
        // empty the menu batch.
        const eng::Vector2f frozen = plane->getPosition();
        step(5);
        EXPECT_EQ(plane->getPosition(), frozen);
        EXPECT_TRUE(vo::menuSpriteBatch->getRecords().empty());
        ASSERT_TRUE(vo::menuSpriteBatch->getMesh());
        // Four positions per sprite: three panels of four sprites each plus the badge make 13
        // sprites, so 52 positions.
        EXPECT_EQ(vo::menuSpriteBatch->getMesh()->positions().size(), 4u * (3u * 4u + 1u));

        presses[(i + 1) % 4]();
        EXPECT_FALSE(vo::paused);
        EXPECT_EQ(livingCaptions(), 0);
        EXPECT_EQ(livingPanels(), 0);
        step();
    }
    EXPECT_EQ(spriteProblems(), 0) << capturedText();
}

TEST_F(PauseTest, HoldingFireSixtyOneStepsEndsTheFlight)
{
    auto plane = fly();
    step();
    pressKey(kKeyP);
    ASSERT_TRUE(vo::paused);
    // Released before the end, the count starts again.
    hold({SDLK_x});
    step(50);
    hold({});
    step();
    EXPECT_EQ(back->getPauseScreen().quitHoldSteps, 0u);
    const float health = plane->health;
    hold({SDLK_x});
    // After the restart, 60 held steps still leave the pause and the health untouched; the 61st
    // ends the flight.
    step(60);
    EXPECT_TRUE(vo::paused) << "60 held steps are not enough";
    EXPECT_EQ(plane->health, health);
    // The speaker belongs to the controller's group, so its presence now and absence after
    // quitting shows the group left with the flight.
    ASSERT_TRUE(back->getComboWarningSpeaker());
    step();
    EXPECT_FALSE(vo::paused);
    EXPECT_EQ(plane->health, -10.0f);
    EXPECT_EQ(livingCaptions(), 0);
    EXPECT_EQ(livingPanels(), 0);
    // The pause step count is expected to read 450 after quitting, although far fewer paused steps
    // ran here.
    EXPECT_EQ(back->getPauseScreen().pauseSteps, 450);
    EXPECT_FALSE(back->getComboWarningSpeaker()) << "the controller's group left with the flight";
}

TEST_F(PauseTest, ThePresenterWalksInAtTheFourHundredFiftiethPausedStep)
{
    fly();
    step();
    pressKey(kKeyP);
    // The key press is the first paused step, so 448 more give 449 with no presenter yet; the next
    // step is the 450th and brings her in.
    step(448);
    EXPECT_EQ(back->getPauseScreen().pauseSteps, 449);
    EXPECT_FALSE(back->getPauseScreen().getPauseCharacter());
    EXPECT_EQ(room->count(vo::ObjectType::Character), 0);
    step();
    auto presenter = back->getPauseScreen().getPauseCharacter();
    ASSERT_TRUE(presenter);
    EXPECT_EQ(room->count(vo::ObjectType::Character), 1);
    EXPECT_EQ(presenter->requestedType, vo::Character::Lady);
    // The frozen room does not step it: the paused step does, and it walks in.
    step(60);
    EXPECT_TRUE(presenter->state == vo::Character::Entering || presenter->state == vo::Character::Idle)
        << presenter->state;
    EXPECT_LT(presenter->slide, 1.0f);

    // Resuming sends the presenter away while she is still walking in.
    pressKey(kKeyP);
    EXPECT_FALSE(vo::paused);
    EXPECT_EQ(presenter->state, vo::Character::Exiting) << "resuming sends the presenter away";
    // A second long pause calls the same presenter again.
    pressKey(kKeyP);
    // The key press plus 449 steps make 450 paused steps again; the presenter is not made twice,
    // so the room still holds one character.
    step(449);
    EXPECT_EQ(back->getPauseScreen().getPauseCharacter(), presenter);
    EXPECT_EQ(room->count(vo::ObjectType::Character), 1);
    EXPECT_TRUE(presenter->active);
}

TEST_F(PauseTest, WithMissionsOffThePanelsStandOutOfSight)
{
    // With missions disabled the three panels are still made, but at a fixed (0, 500) rather than
    // at a place taken from the view.
    vo::statistics->missionsDisabled = 1;
    fly();
    step();
    pressKey(kKeyEscape);
    ASSERT_EQ(livingPanels(), 3);
    for (const auto& entry : back->getPauseScreen().getPausePanels())
        EXPECT_EQ(entry.lock()->getPosition(), eng::Vector2f(0.0f, 500.0f));
}

TEST_F(PauseTest, TheLevelLineShowsProgressAndTheBadgeOfTheLevel)
{
    // Each case gives the level, the score, the expected line and how many of its characters are
    // lit.
    struct Case {
        int level;
        uint32_t score;
        const char* text;
        size_t lit;
    };
    // The lit counts match the line length times score over the level's target, rounded down
    // (2000/4000 of 19 characters is 9.5, so 9), and the whole line is lit once it reads MAX!.
    const Case cases[] = {
        {1, 0, "LEVEL 1 - 0/4000", 0},
        {1, 2000, "LEVEL 1 - 2000/4000", 9},
        {3, 29999, "LEVEL 3 - 29999/30000", 20},
        {10, 120999, "LEVEL 10 - 120999/121000", 23},
        {10, 121000, "LEVEL 10 - MAX!", 15},
        {10, 500000, "LEVEL 10 - MAX!", 15},
        {0, 0, "LEVEL 0 - MAX!", 14}, // a damaged level byte: no target to reach
    };
    for (const Case& c : cases) {
        const std::string line = vo::BackController::levelLineText(c.level, c.score);
        EXPECT_EQ(line, c.text);
        EXPECT_EQ(vo::BackController::levelLineLit(line.size(), c.level, c.score), c.lit) << c.text;
    }
    // The badge frame is the level minus one, held to the ten frames 0 to 9, so out-of-range bytes
    // such as -128 and 127 land on the first and last frames.
    for (auto [level, frame] : std::vector<std::pair<int, int>>{{1, 0}, {5, 4}, {10, 9}, {0, 0}, {-128, 0}, {127, 9}})
        EXPECT_EQ(vo::BackController::levelBadgeFrame(level, 10), frame) << level;

    // The title: the line is made once, the badge drawn from the next step on.
    vo::statistics->editBlock().currentLevel = 2;
    vo::statistics->editBlock().scoreToNextLevel = 8500;
    // A marker typed as the launch submarine puts the controller in its title state.
    PauseMarker::kNextType = vo::ObjectType::UVromer;
    room->create<PauseMarker>(0.0f, 0.0f);
    back->update();
    const eng::Vector2f origin = room->getViewOrigin();
    // Text 1 is the lit part, "LEVEL 2 - " (8500 of 17000 on a 20-character line gives 10
    // characters), drawn in colour 7 in front of text 0 in colour 3 at the same spot; the other
    // texts in colour 1 sit one pixel around them.
    const std::array<eng::Vector2f, 7> at = {eng::Vector2f(232, 345), eng::Vector2f(232, 345), eng::Vector2f(232, 344),
                                             eng::Vector2f(231, 345), eng::Vector2f(233, 345), eng::Vector2f(231, 347),
                                             eng::Vector2f(233, 347)};
    for (size_t i = 0; i < 7; ++i) {
        auto text = back->levelTexts[i].lock();
        ASSERT_TRUE(text) << i;
        EXPECT_EQ(text->getPosition(), origin + at[i]) << i;
        EXPECT_EQ(text->getText(), i == 1 ? "LEVEL 2 - " : "LEVEL 2 - 8500/17000") << i;
        EXPECT_EQ(text->getColor(), i == 0 ? 3 : i == 1 ? 7 : 1) << i;
        EXPECT_EQ(text->depth, i == 0 ? 0.5155f : i == 1 ? 0.516f : 0.515f) << i;
        EXPECT_EQ(bool(text->getShadow()), i == 1 || i == 3 || i == 4) << i;
    }
    auto badge = back->levelBadge.lock();
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->getPosition(), origin + eng::Vector2f(215.0f, 357.0f));
    EXPECT_TRUE(vo::menuSpriteBatch->getRecords().empty()) << "the badge is drawn from the next step";

    // One update must draw exactly one record; the lambda finds the badge frame whose atlas
    // coordinates match it and returns -1 if none does.
    const auto badgeFrameDrawn = [&]() {
        vo::menuSpriteBatch->clear();
        back->update();
        const auto& records = vo::menuSpriteBatch->getRecords();
        EXPECT_EQ(records.size(), 1u);
        const auto& frames = badge->getSprite()->frames;
        for (size_t f = 0; f < frames.size() && !records.empty(); ++f)
            if (frames[f].first == int(records[0].atlasX) && frames[f].second == int(records[0].atlasY))
                return int(f);
        return -1;
    };
    // Level 2 shows frame 1.
    EXPECT_EQ(badgeFrameDrawn(), 1);
    // The level is held as a signed byte, so out-of-range values such as 100 and -3 are tried here
    // too.
    for (auto [level, frame] : std::vector<std::pair<int8_t, int>>{{10, 9}, {0, 0}, {100, 9}, {-3, 0}}) {
        vo::statistics->editBlock().currentLevel = level;
        EXPECT_EQ(badgeFrameDrawn(), frame) << int(level);
    }
    EXPECT_EQ(spriteProblems(), 0) << capturedText();
}

TEST_F(PauseTest, ThePlaneNameRisesRestsAndSinks)
{
    vo::gameData->planeNames.push_back(vo::PlaneName{"Old Faithful", 0, 0, 0});
    // SetUp dropped the scene, and the plane's name is built as groups in it, so it is published
    // again here.
    vo::scene = ownScene;
    fly();
    back->update();
    auto group = back->getPlaneTextGroup();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->getDebugName(), "plane text");
    int children = 0;
    for (const auto& child : group->getChildren()) {
        auto inner = std::dynamic_pointer_cast<eng::Group>(child);
        if (!inner)
            continue;
        ++children;
        EXPECT_EQ(inner->getDebugName(), "plane text");
    }
    EXPECT_EQ(children, 7);

    // 30 below its rest, 10 units a step up, then resting 10 above the bottom edge.
    std::vector<float> heights;
    for (int i = 0; i < 5; ++i) {
        back->update();
        heights.push_back(eng::getPosition(group).y() - room->getViewOrigin().y());
    }
    EXPECT_EQ(heights, (std::vector<float>{420.0f, 410.0f, 400.0f, 390.0f, 390.0f}));
    // Horizontally the name is centred on the 600-wide view.
    EXPECT_EQ(eng::getPosition(group).x(), room->getViewOrigin().x() + 300.0f);
    // Once leaving is set, two updates take the name from its rest at 390 down to 400, with the
    // offset at 20.
    back->planeTextLeaving = true;
    back->update();
    back->update();
    EXPECT_EQ(eng::getPosition(group).y() - room->getViewOrigin().y(), 400.0f);
    EXPECT_EQ(back->planeTextOffset, 20);
}

} // namespace
