// The story scenes: how long each one plays, the queue of scenes asked for in one go, the
// achievement each grants while it plays, the drawing order of its pieces, and that every piece
// it draws exists in the generated cutscene sheet.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ScreensFixture.h"
#include "game/screens/Cutscenes.h"

namespace {

using CutscenesTest = screenstest::ScreensTest;

TEST_F(CutscenesTest, EachSceneLastsItsLengthGrantsItsAchievementAndDrawsKnownPieces)
{
    struct Row {
        int scene;
        int steps;
        int achievement; // -1: none
    };
    // Worked: scene 1 lasts 202 steps and grants achievement 7; scene 0 grants none.
    const Row rows[] = {{0, 172, -1}, {1, 202, 7}, {2, 82, 4}, {3, 82, 5}, {4, 82, 6}, {5, 193, 0}, {6, 182, 1}};
    for (const Row& row : rows) {
        // A fresh Achievements instance for each row, so a grant from an earlier scene cannot show
        // up in a later row.
        vo::Achievements::replaceInstance(std::make_shared<vo::Achievements>());
        auto cutscenes = room->create<vo::Cutscenes>(0.0f, 0.0f);
        cutscenes->play(row.scene);
        int steps = 0;
        // The 1000-step cap ends a scene that never finishes, and the step count check below then
        // fails.
        while (room->count(vo::ObjectType::Cutscenes) > 0 && steps < 1000) {
            step();
            ++steps;
            // Achievements are read after the first step: exactly the row's one, or none.
            if (steps == 1) {
                std::vector<int> granted;
                for (int id = 0; id < vo::Achievements::kCount; ++id)
                    if (achieved(id))
                        granted.push_back(id);
                EXPECT_EQ(granted, row.achievement < 0 ? std::vector<int>{} : std::vector<int>{row.achievement})
                    << "scene " << row.scene;
            }
        }
        // The count includes the step on which the object went.
        EXPECT_EQ(steps, row.steps) << "scene " << row.scene;
        step(); // the backdrop, marked by the destroy event, goes in the next removal pass
        EXPECT_EQ(room->count(vo::ObjectType::Generic), 0) << "scene " << row.scene << ": the backdrop went with it";
    }
    EXPECT_EQ(undefinedSprites(), "");
}

TEST_F(CutscenesTest, ScenesAskedForInOneGoPlayInOrderAndTheObjectGoesAfterTheLast)
{
    auto cutscenes = room->create<vo::Cutscenes>(0.0f, 0.0f);
    EXPECT_FALSE(cutscenes->isPlaying());
    step(3);
    EXPECT_TRUE(vo::cutsceneSpriteBatch->getRecords().empty()) << "nothing is drawn before play";
    cutscenes->play(2);
    // A play call while a scene runs queues the scene instead of replacing the current one.
    cutscenes->play(5);
    EXPECT_EQ(cutscenes->current(), 2);
    EXPECT_EQ(cutscenes->queued(), (std::deque<int>{5}));
    // Scene 2 lasts 82 steps: after 81 it still runs, and the 82nd step switches to the queued
    // scene. The three steps before play do not count.
    step(81);
    EXPECT_EQ(cutscenes->current(), 2);
    step();
    EXPECT_EQ(cutscenes->current(), 5);
    EXPECT_TRUE(cutscenes->queued().empty());
    EXPECT_FALSE(cutscenes->destroyed);
    EXPECT_EQ(room->count(vo::ObjectType::Generic), 1) << "one backdrop at a time";
    // The queued scene starts inside the step that ended the first, so its counter is one
    // step ahead.
    step(191);
    EXPECT_EQ(room->count(vo::ObjectType::Cutscenes), 1);
    step();
    EXPECT_EQ(room->count(vo::ObjectType::Cutscenes), 0);
    cutscenes.reset();
    EXPECT_EQ(countLines("Info: Cutscene created"), 1) << capturedText();
    EXPECT_EQ(countLines("Info: destroyed Cutscene"), 1) << "said once per cutscene\n" << capturedText();
}

TEST_F(CutscenesTest, PiecesLieInDrawingOrderWithTheBorderOnTop)
{
    auto cutscenes = room->create<vo::Cutscenes>(0.0f, 0.0f);
    cutscenes->play(2);
    // Two steps, because the batch is refilled each step and the depths must start again at the
    // same value.
    for (int s = 0; s < 2; ++s) {
        step();
        const std::vector<vo::SpriteRecord>& records = vo::cutsceneSpriteBatch->getRecords();
        // Water line, two cloud layers, explosion, boat, border.
        ASSERT_EQ(records.size(), 6u);
        EXPECT_FLOAT_EQ(records.front().depth, 0.6005f) << "the layer count restarts every step";
        for (size_t i = 1; i < records.size(); ++i)
            EXPECT_GT(records[i].depth, records[i - 1].depth) << "piece " << i;
        EXPECT_EQ(records[0].scaleX, 100000.0f) << "the water line spans the view";
    }
    // The backdrop goes to the menu batch, not the cutscene batch: one record centred 300, 200
    // from the view origin and 600 wide.
    const std::vector<vo::SpriteRecord>& backdrop = vo::menuSpriteBatch->getRecords();
    ASSERT_EQ(backdrop.size(), 1u);
    const eng::Vector2f origin = room->getViewOrigin();
    EXPECT_EQ(backdrop[0].x, origin.x() + 300.0f);
    EXPECT_EQ(backdrop[0].y, origin.y() + 200.0f);
    EXPECT_EQ(backdrop[0].scaleX, 600.0f);
    EXPECT_EQ(cutscenes->getBackdropFrame(), 5);
}

TEST_F(CutscenesTest, TheBlimpSceneFlashesAndASceneOutsideTheSetIsDropped)
{
    auto cutscenes = room->create<vo::Cutscenes>(0.0f, 0.0f);
    cutscenes->play(5);
    std::vector<int> frames;
    // 193 steps is scene 5's whole length; only changes of frame are recorded, so repeats
    // collapse.
    for (int s = 0; s < 193; ++s) {
        step();
        if (frames.empty() || frames.back() != cutscenes->getBackdropFrame())
            frames.push_back(cutscenes->getBackdropFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{5, 2, 7, 5}));

    auto idle = room->create<vo::Cutscenes>(0.0f, 0.0f);
    // Only scenes 0 to 6 exist; an unknown scene is logged, and an idle object with nothing to
    // play destroys itself.
    idle->play(7);
    EXPECT_TRUE(logged("Error: Cutscene 7 does not exist"));
    EXPECT_TRUE(idle->destroyed) << "nothing to play: it does not hold the projector";
    auto busy = room->create<vo::Cutscenes>(0.0f, 0.0f);
    busy->play(3);
    // A bad scene asked of a busy object is neither queued nor stops the scene that is playing.
    busy->play(-1);
    EXPECT_FALSE(busy->destroyed);
    EXPECT_TRUE(busy->queued().empty());
}

} // namespace
