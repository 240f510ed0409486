// The whole program in a real window under a stepping clock, scripted as a player would play:
// the title with its prompts, a launch, a fighter made the way the spawner makes it and shot
// down by the plane's bullets (its pop-up, a combo of one closing into the score 150 steps
// later), then enemy bullets beside the plane: one at 11 units misses, two at 10 hit. The
// title and the fight are written beside the path FIGHT_SCREENSHOT names, when set.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/Window.h"
#include "engine/render/Camera.h"
#include "game/app/Volandros.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/Fighter.h"
#include "game/framework/GameData.h"
#include "game/framework/Globals.h"
#include "game/framework/ObjectType.h"
#include "game/framework/Room.h"
#include "game/framework/Statistics.h"
#include "game/hud/BackController.h"
#include "game/hud/ScoreText.h"
#include "game/hud/Text.h"
#include "game/player/Player.h"
#include "support/FighterSeam.h"
#include "support/ProgramRunTest.h"
#include "support/WindowPixels.h"

namespace {

class FightRunTest : public testenv::ProgramRunTest {
protected:
    vo::Room& room() const { return *app->getRoom(); }
    std::shared_ptr<vo::BackController> back() const { return app->getBackController(); }

    std::shared_ptr<vo::Player> plane() const
    {
        return std::dynamic_pointer_cast<vo::Player>(room().findFirst(vo::ObjectType::Player));
    }

    std::shared_ptr<vo::ScoreText> newestPopup() const
    {
        std::shared_ptr<vo::ScoreText> last;
        for (const auto& entry : room().getObjectsOfType(vo::ObjectType::ScoreText))
            if (auto popup = std::dynamic_pointer_cast<vo::ScoreText>(entry.lock()))
                last = popup;
        return last;
    }

    // The view as the window shows it now, written as FIGHT_SCREENSHOT-name.ppm when set.
    testpixels::Frame look(const std::string& name) const { return ProgramRunTest::look("FIGHT_SCREENSHOT", name); }
};

TEST_F(FightRunTest, AFighterShotDownScoresItsComboAndEnemyBulletsHitByTheirDistance)
{
    startApp();
    ASSERT_TRUE(vo::window && app->getRoom()) << "needs a display";
    // No tutorial, so the title shows its prompts; the opening cutscene runs first.
    vo::gameData->playTutorial() = 0;
    int frames = runToTitle();
    ASSERT_TRUE(atTitle()) << "no title after " << frames << " frames";
    run(5);
    {
        // The prompts stand at the lower right, over the sea; the frame without them differs
        // there.
        const testpixels::Frame shown = look("title");
        for (const auto& prompt : {back()->getModeText(), back()->getLaunchPrompt(), back()->getHangarPrompt(),
                                   back()->getOptionsPrompt()})
            prompt->setVisible(false);
        const testpixels::Frame hidden = look("title-without-prompts");
        int changed = 0;
        for (int row = 320; row < 392; ++row)
            for (int x = 380; x < 580; ++x)
                changed += !testpixels::near(shown.at(x, row), hidden.at(x, row));
        EXPECT_GT(changed, 300) << "the prompts show over the water";
        run(1);
    }

    // Launch: Up held until the plane is out, then a climb away from the sea.
    launchPlane();
    ASSERT_TRUE(plane()) << "no launch";
    run(25);
    // This fight is the seam's fighter alone: the spawner's own stream (and whatever it has
    // sent so far) would add kills, pop-ups and combos of its own.
    for (int type : {vo::ObjectType::SpawnCoordinator, vo::ObjectType::Fighter, vo::ObjectType::Jet,
                     vo::ObjectType::Boat, vo::ObjectType::EBullet, vo::ObjectType::Missile})
        for (const auto& entry : room().getObjectsOfType(type))
            if (const auto object = entry.lock())
                object->destroy();
    steps(1);
    ASSERT_EQ(room().count(vo::ObjectType::Fighter), 0);

    // A fighter from the seam, held ahead of the plane while the plane fires into it.
    std::shared_ptr<vo::Fighter> fighter = testenv::spawnFighter();
    ASSERT_TRUE(fighter);
    EXPECT_EQ(fighter->target.lock(), plane());
    held->keys = {SDLK_x, SDLK_LEFT};
    std::shared_ptr<vo::ScoreText> popup;
    for (frames = 0; frames < 400 && !fighter->destroyed; ++frames) {
        const std::shared_ptr<vo::Player> p = plane();
        ASSERT_TRUE(p) << "the plane was lost";
        if (fighter->health > 0.0f) {
            const eng::Vector2f ahead = p->getPosition() + p->getDirection() * 48.0f;
            fighter->setPosition(ahead.x(), ahead.y());
            fighter->velocity = p->getVelocity();
        }
        steps(1);
    }
    ASSERT_TRUE(fighter->destroyed) << "the fighter was not shot down in " << frames << " frames";
    EXPECT_LE(fighter->health, 0.0f);
    // Still held here, yet scored in its removal pass.
    EXPECT_EQ(room().count(vo::ObjectType::Fighter), 0);
    popup = newestPopup();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->getLabel());
    EXPECT_EQ(popup->getLabel()->getText(), "10") << "first kill of a combo: 1 x the weight 10";
    EXPECT_EQ(back()->getComboCount(), 1);
    EXPECT_EQ(back()->comboTimer, vo::BackController::comboTime - 1) << "one back controller step since the kill";
    EXPECT_EQ(back()->runScore, 10);
    EXPECT_EQ(back()->bankedScore, 0) << "the counter waits for the combo";
    EXPECT_EQ(vo::statistics->getBlock().numEnemyKills[1], 1);
    fighter.reset();
    held->keys = {SDLK_LEFT};
    steps(5);
    EXPECT_TRUE(back()->isComboShown());
    EXPECT_EQ(back()->getComboTexts()[5]->getText(), "x1");
    EXPECT_TRUE(popup->isShown());
    look("fight");

    // The combo closes on its 150th step and the counter climbs to the score.
    steps(143);
    EXPECT_EQ(back()->getComboCount(), 1) << "open through step 149";
    steps(1);
    EXPECT_EQ(back()->getComboCount(), 0) << "closed on step 150";
    EXPECT_EQ(back()->bankedScore, 10);
    EXPECT_EQ(room().count(vo::ObjectType::ComboText), 1) << "the combo's own pop-up";
    steps(20);
    EXPECT_EQ(back()->getScoreText()->getText(), "000010");

    // Enemy bullets beside the plane, moving with it so that the offset holds at the collision
    // pass: 11 units misses, 10 units hits, two hits in one step.
    ASSERT_EQ(vo::hitStopFrames, 0);
    const std::shared_ptr<vo::Player> p = plane();
    ASSERT_TRUE(p);
    const vo::Rect bounds = p->getBounds();
    // Along the plane's wider extent the bullet's 7 x 7 bounds still overlap it at 11 units.
    const bool wide = bounds.size().x() >= bounds.size().y();
    const eng::Vector2f axis = wide ? eng::Vector2f(1.0f, 0.0f) : eng::Vector2f(0.0f, 1.0f);
    ASSERT_GT((wide ? bounds.max().x() : bounds.max().y()) + 3.5f, 11.0f) << "the plane's bounds are too small";
    const auto shoot = [&](float offset) {
        auto made = room().create<vo::EBullet>(0.0f, 0.0f);
        made->velocity = p->getVelocity();
        const eng::Vector2f at = p->getPosition() + axis * offset;
        made->setPosition(at.x(), at.y());
        return made;
    };
    const float health = p->health;
    auto miss = shoot(11.0f);
    steps(1);
    EXPECT_FALSE(miss->destroyed) << "121 is not below 116";
    EXPECT_GE(p->health, health) << "only the plane's own healing changed it";
    EXPECT_EQ(vo::hitStopFrames, 0);
    miss->destroy();
    steps(1);

    const float healthBefore = p->health;
    auto first = shoot(10.0f);
    auto second = shoot(10.0f);
    steps(1);
    EXPECT_TRUE(first->destroyed && second->destroyed);
    // 12 off, give or take the plane's healing of that step.
    EXPECT_NEAR(p->health, healthBefore - 12.0f, 0.5f);
    // Raised by 8 in the room's update; the same step's countdown takes the first unit, and
    // the following steps stay frozen while it lasts.
    EXPECT_EQ(vo::hitStopFrames, 7);
    int frozen = 0;
    for (int i = 0; i < 12; ++i) {
        const eng::Vector2f at = p->getPosition();
        steps(1);
        frozen += p->getPosition() == at;
    }
    EXPECT_EQ(frozen, 7) << "8 units raised in the hit step";
    look("after-hits");

    // A fight of several fighters for a look: they come in from beside the view and shoot.
    held->keys = {SDLK_x, SDLK_UP, SDLK_LEFT};
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(testenv::spawnFighter());
    steps(90);
    EXPECT_GT(room().count(vo::ObjectType::Fighter) + back()->getComboCount(), 0);
    look("fighters");

    app->end();
    app.reset();
    const std::string log = testenv::readFile("eng_Log.txt");
    EXPECT_EQ(logProblems(log), "") << "log lines naming a problem";
}

} // namespace
