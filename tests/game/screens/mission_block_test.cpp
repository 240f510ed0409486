// Mission panels on the real menu atlas: the parts a binding builds and where they stand, the
// locked panel and a lock that comes and goes while shown, the completed panel's sound and frame
// cycle (new and while shown), and the skull counter's frame at its bounds, also for records a
// damaged save could hold.
#include <gtest/gtest.h>

#include <vector>

#include "game/framework/GameData.h"
#include "game/framework/Sound.h"
#include "game/hud/Text.h"
#include "game/screens/MissionBlock.h"
#include "game/screens/MissionPanelFixture.h"

namespace {

using paneltest::MissionPanelTest;


// Adds helpers over the panel fixture: binding a record to a new panel, writing the three unlock
// bytes the skull counter reads, and reading how often a sound played.
class MissionBlockTest : public MissionPanelTest {
protected:
    // Creates the block in the fixture's room at (x, y) and binds the record by address, so the
    // record must outlive the panel; later changes to the record's progress or done flag are what
    // the panel's next step sees, which the lock and completion tests depend on.
    std::shared_ptr<vo::MissionBlock> panel(vo::Mission& record, float x = 100.0f, float y = 50.0f)
    {
        auto made = room->create<vo::MissionBlock>(x, y);
        made->setMission(&record);
        return made;
    }
    // The block's own unlock bytes: weapon, body, engine.
    void setUnlockMask(uint8_t weapon, uint8_t body, uint8_t engine)
    {
        // Weapon goes in bits 0 to 7, body in 8 to 15 and engine in 16 to 23; for example (0x0f,
        // 0x01, 0x1f) packs to 0x1f010f.
        vo::statistics->editBlock().unlockChecksum = uint32_t(weapon) | uint32_t(body) << 8 | uint32_t(engine) << 16;
    }
    // The sound id indexes the fixture's per-sound play counter directly.
    unsigned plays(int id) const { return sounds->playCounts[static_cast<size_t>(id)]; }
};

TEST_F(MissionBlockTest, BindingBuildsTextBarIconAndSkullsBesideThePanel)
{
    // Level 3 and one open part in each category (0x01 in every byte) are the inputs of the skull
    // frame checked below.
    vo::statistics->editBlock().currentLevel = 3;
    setUnlockMask(0x01, 0x01, 0x01);
    vo::Mission record = mission(1, 3, 0, 20);
    record.progress = 5;
    auto shown = panel(record);
    EXPECT_EQ(shown->type, 50);
    EXPECT_EQ(shown->depth, 0.515f);
    EXPECT_EQ(shown->frame, 0);
    EXPECT_EQ(shown->iconFrame, 3) << "the part's index";

    auto text = shown->descriptionText.lock();
    ASSERT_TRUE(text);
    // The count in brackets is progress over target, taken from the record at binding time.
    EXPECT_EQ(text->getText(), "kill 20 fighters in total  (5/20)");
    EXPECT_EQ(text->getColor(), 7);
    EXPECT_EQ(text->getFontPath(), "gfx/fonts/fnts.fnt");
    // With the panel at (100, 50) the text sits at (+30, +2), the bar at (+26, +2), the icon at
    // (+12, +12) and the skulls at (+264, +23).
    EXPECT_EQ(text->getPosition(), eng::Vector2f(130.0f, 52.0f));

    ASSERT_TRUE(shown->progressBar && shown->icon && shown->skulls);
    EXPECT_EQ(shown->progressBar->getPosition(), eng::Vector2f(126.0f, 52.0f));
    // The bar width grows with progress over target: 5 of 20 is 0.25, so 1 + 117 * 0.25 wide and
    // 10 high.
    EXPECT_EQ(shown->progressBar->getScale(), eng::Vector2f(1.0f + 117.0f * 0.25f, 10.0f));
    EXPECT_EQ(shown->icon->getPosition(), eng::Vector2f(112.0f, 62.0f));
    EXPECT_EQ(shown->icon->getSprite(), vo::menuSpriteBatch->getSheet()->getSprite("customize_bodies_mis"));
    EXPECT_EQ(shown->skulls->getPosition(), eng::Vector2f(364.0f, 73.0f));
    // No body mission done, one body part open, level 3: 0 - 4 + 3 + 5.
    EXPECT_EQ(shown->skullFrame, 4);

    // Clears what the binding drew, so only the one step's draws are counted and matched with
    // their depths.
    takeDrawn();
    shown->step();
    const std::vector<vo::SpriteRecord> drawn = takeDrawn();
    ASSERT_EQ(drawn.size(), 4u) << "skulls, bar, icon, frame";
    const std::vector<float> depths = {0.9f, 0.51575f, 0.516f, 0.515f};
    for (size_t i = 0; i < drawn.size(); ++i)
        EXPECT_EQ(drawn[i].depth, depths[i]) << i;

    // Moving the panel carries every child along; text, bar, icon and skulls all follow the new
    // corner at (200, 80).
    shown->setPosition(200.0f, 80.0f);
    EXPECT_EQ(shown->progressBar->getPosition(), eng::Vector2f(226.0f, 82.0f));
    EXPECT_EQ(shown->icon->getPosition(), eng::Vector2f(212.0f, 92.0f));
    EXPECT_EQ(text->getPosition(), eng::Vector2f(230.0f, 83.0f));
    EXPECT_EQ(shown->skulls->getPosition(), eng::Vector2f(464.0f, 103.0f));
    EXPECT_EQ(spriteProblems(), 0) << capturedText();

    // Closing the panel takes its text along.
    shown->onDestroy();
    // The room is updated once before and once after the test drops its handle; the text is
    // checked through the shared pointer locked earlier, which keeps it readable after
    // destruction.
    room->update();
    shown.reset();
    room->update();
    EXPECT_TRUE(text->destroyed);
}

TEST_F(MissionBlockTest, ALockedPanelShowsTheLockAndALockWhileShownKeepsTheBar)
{
    // Turning the play-mode flag on before binding makes this record bind as locked: no bar, no
    // skulls, frame 4 and a lock text.
    vo::gameData->sfmt() = 1;
    vo::Mission locked = mission(2, 4, 0, 20);
    auto closed = panel(locked);
    EXPECT_EQ(closed->frame, 4);
    EXPECT_EQ(closed->iconFrame, 5);
    EXPECT_FALSE(closed->progressBar);
    EXPECT_FALSE(closed->skulls);
    ASSERT_TRUE(closed->icon);
    EXPECT_EQ(closed->icon->getPosition(), eng::Vector2f(112.0f, 61.0f));
    EXPECT_EQ(closed->icon->getSprite(), vo::menuSpriteBatch->getSheet()->getSprite("customize_weapons_mis"))
        << "the weapons icon whatever the category";
    EXPECT_EQ(closed->descriptionText.lock()->getText(), "beat all normal missions first");

    // Open while shown, then locked, then open again with more progress.
    vo::gameData->sfmt() = 0;
    vo::Mission record = mission(0, 2, 0, 20);
    record.progress = 5;
    auto shown = panel(record);
    ASSERT_TRUE(shown->skulls && shown->progressBar);
    // The lock is re-read on each step, so flipping the flag while shown takes effect at the next
    // step without rebinding.
    vo::gameData->sfmt() = 1;
    shown->step();
    EXPECT_FALSE(shown->skulls) << "the lock drops the skulls";
    ASSERT_TRUE(shown->progressBar) << "and keeps the bar";
    EXPECT_EQ(shown->frame, 4);
    record.progress = 10;
    vo::gameData->sfmt() = 0;
    shown->step();
    EXPECT_EQ(shown->frame, 0);
    EXPECT_EQ(shown->iconFrame, 2);
    // Reopening rescales the bar from the new progress: 10 of 20 gives 1 + 117 * 0.5.
    EXPECT_EQ(shown->progressBar->getScale().x(), 1.0f + 117.0f * 0.5f) << "rescaled";
    EXPECT_TRUE(shown->skulls);
    EXPECT_EQ(shown->descriptionText.lock()->getText(), "kill 20 fighters in total  (10/20)");
}

TEST_F(MissionBlockTest, ACompletedMissionPlaysItsSoundAndCyclesItsFrames)
{
    vo::Mission record = mission(0, 1, 0, 20);
    record.progress = 20;
    record.done = 1;
    // A record already done binds without a bar, on frame 4, with completionSeen set, so the sound
    // and frame cycle start from the binding.
    auto shown = panel(record);
    EXPECT_FALSE(shown->progressBar);
    EXPECT_EQ(shown->frame, 4);
    EXPECT_TRUE(shown->completionSeen);

    std::vector<int> frames;
    std::vector<int> changedAt;
    int last = shown->frame;
    frames.push_back(last);
    // Over 55 updates the sound plays once, at update 16; the frame goes 4, 1, 2, 3, 4 two updates
    // apart from update 18, rests on 4 for 30 updates (24 to 54), then starts again.
    for (int update = 1; update <= 55; ++update) {
        room->update();
        if (update == 15)
            EXPECT_EQ(plays(vo::Sound::MaxCombo), 0u);
        if (update == 16)
            EXPECT_EQ(plays(vo::Sound::MaxCombo), 1u) << "15 steps after the binding";
        if (shown->frame != last) {
            frames.push_back(last = shown->frame);
            changedAt.push_back(update);
        }
    }
    EXPECT_EQ(frames, (std::vector<int>{4, 1, 2, 3, 4, 1}));
    EXPECT_EQ(changedAt, (std::vector<int>{18, 20, 22, 24, 54})) << "every 2 steps, resting 30 on frame 4";
    EXPECT_EQ(plays(vo::Sound::MaxCombo), 1u);
    EXPECT_EQ(spriteProblems(), 0) << capturedText();
}

TEST_F(MissionBlockTest, AMissionCompletedWhileShownStartsItsAnimationAtOnce)
{
    vo::Mission record = mission(0, 1, 0, 2);
    record.progress = 1;
    auto shown = panel(record);
    ASSERT_TRUE(shown->progressBar);
    room->update();
    EXPECT_EQ(shown->frame, 0);

    vo::MissionEvent kill;
    kill.kill = 1;
    kill.category = 1;
    // One kill of category 1 takes progress from 1 to the target 2 and marks the record done; the
    // panel only notices at the next room update.
    record.onEvent(kill);
    ASSERT_TRUE(record.done);
    room->update();
    EXPECT_EQ(shown->frame, 4);
    EXPECT_TRUE(shown->completionSeen);
    EXPECT_FALSE(shown->progressBar) << "the bar goes with the completion";
    EXPECT_EQ(shown->descriptionText.lock()->getText(), "kill 2 fighters in total  (2/2)");
    // Two updates reach frame 1, the same two-step spacing as a panel bound already done.
    room->update();
    room->update();
    EXPECT_EQ(shown->frame, 1) << "the frame cycle runs";
}

TEST_F(MissionBlockTest, TheSkullCounterStaysOnItsFrames)
{
    // unlockedRun counts the set bits from bit 0 up to the first clear one, at most 5: 0x0b is
    // 1011 in binary, giving 2; 0x3e has bit 0 clear, giving 0; 0xff stops at 5.
    EXPECT_EQ(vo::MissionBlock::unlockedRun(0x00), 0);
    EXPECT_EQ(vo::MissionBlock::unlockedRun(0x01), 1);
    EXPECT_EQ(vo::MissionBlock::unlockedRun(0x0b), 2);
    EXPECT_EQ(vo::MissionBlock::unlockedRun(0x3e), 0);
    EXPECT_EQ(vo::MissionBlock::unlockedRun(0x1f), 5);
    EXPECT_EQ(vo::MissionBlock::unlockedRun(0xff), 5);

    struct Case {
        int completed, run, level;
        bool done;
        int frame;
    };
    const Case cases[] = {
        {0, 0, 1, false, 6},   {0, 1, 3, false, 4},   {3, 2, 5, false, 5},
        {0, 2, 3, false, 0},   {0, 2, 3, true, 5},    // done at 0 shows 5
        {0, 4, 1, false, 0},   {0, 4, 1, true, 0},    // -10 from a low level and four parts open
        {0, 4, -128, false, 0},                       // a damaged level byte
        {10, 0, 1, false, 15}, {90, 0, 127, false, 15}, {5, 1, 5, false, 11},
    };
    // Outside the done cases, each expected frame is completed - 4 * run + level + 5 held within 0
    // to 15 for the count of 16: {5, 1, 5} gives 5 - 4 + 5 + 5 = 11, {10, 0, 1} gives 16 and stays
    // at 15, {0, 4, 1} gives -10 and stays at 0.
    for (const Case& c : cases)
        EXPECT_EQ(vo::MissionBlock::skullFrameFor(c.completed, c.run, c.level, c.done, 16), c.frame)
            << c.completed << " done, " << c.run << " open, level " << c.level << (c.done ? ", done" : "");

    // On panels: a record of a category past the three (a damaged save) reads the engine byte;
    // a low level and four open parts give the first frame; every drawing stays on the sprite.
    setUnlockMask(0x0f, 0x01, 0x1f);
    // The weapon byte 0x0f opens four parts, so the weapon panel gets 0 - 16 + 1 + 5 = -10, held
    // at frame 0.
    vo::statistics->editBlock().currentLevel = 1;
    vo::Mission stray = mission(7, 0, 0, 5);
    vo::Mission weapon = mission(0, 0, 0, 5);
    auto strayPanel = panel(stray);
    auto weaponPanel = panel(weapon, 100.0f, 82.0f);
    EXPECT_FALSE(strayPanel->skulls) << "the engine byte has all five parts open";
    ASSERT_TRUE(weaponPanel->skulls);
    EXPECT_EQ(weaponPanel->skullFrame, 0);
    takeDrawn();
    strayPanel->step();
    weaponPanel->step();
    // Without its skulls the stray panel draws two sprites; the weapon panel draws all four.
    EXPECT_EQ(takeDrawn().size(), 2u + 4u);
    EXPECT_EQ(spriteProblems(), 0) << capturedText();

    // Counts past the target or below 0 keep the bar inside the panel.
    for (auto [progress, width] : std::vector<std::pair<int, float>>{{900, 118.0f}, {-40, 1.0f}}) {
        vo::Mission odd = mission(0, 0, 0, 5);
        odd.progress = progress;
        // The bar's ratio is held within 0 and 1: 900 of 5 gives the full 1 + 117 = 118, and -40
        // gives the bare 1.
        EXPECT_EQ(panel(odd)->progressBar->getScale().x(), width) << progress;
    }
}

} // namespace
